/*
 * Moves a bin's pieces into the load object. Pour starts a routine that sinks the old top piece,
 * then reparents the bin's pieces to the load one by one; all but the last destroy themselves when
 * their tween ends, and the last stays as the piece that a later pour finds through TopPiece.
 * Raising the sorting and removing the colliders are separate steps, which the truck's arm
 * sequence calls before and after the pour.
 */
#include "game/vehicles/rubbish_box.h"

#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

engine::GameObject* RubbishBox::TopPiece() const {
    if (!target) return nullptr;
    const engine::Transform& t = target->transform();
    // A piece marked for destruction may still be listed as a child, so it is passed over for the
    // next live one.
    for (size_t i = 0; i < t.childCount(); ++i)
        if (engine::GameObject* c = t.child(i); c && !c->isPendingDestroy()) return c;
    return nullptr;
}

void RubbishBox::Pour() { StartRoutine("IE_PourParts", IE_PourParts()); }

void RubbishBox::PlayDrop() {
    if (dropAudioName.empty()) return;
    if (auto* a = VehicleCommon::Audio()) a->Play(dropAudioName, false, 1, 1);
}

void RubbishBox::RaisePartsSorting() {
    for (auto& p : parts)
        if (p)
            if (auto* r = p->getComponent<engine::SpriteRenderer>()) r->sortingOrder = kRaisedSorting;
}

void RubbishBox::RemoveBoxColliders() {
    for (auto* c : gameObject().getComponents<engine::BoxCollider>()) engine::Destroy(c);
}

namespace {
// Each moved piece removes itself when its move ends (never "whatever is first in the load now":
// two ends in one frame, or a foreign child of the load, would remove the wrong one).
void RemoveWhenDone(const engine::TweenHandle& t, engine::GameObject& piece) {
    engine::Handle<engine::GameObject> h(&piece);
    t.onComplete(piece, [h] {
        if (h) engine::Destroy(h.get());
    });
}
}  // namespace

engine::Routine RubbishBox::IE_PourParts() {
    using engine::Space;
    // The lookup must come before the first reparenting: in an empty load, a new piece would
    // otherwise be taken for the old one.
    if (engine::GameObject* top = TopPiece()) {
        engine::tween::scale(*top, 0.5f, kSinkTime);
        RemoveWhenDone(engine::tween::moveY(*top, -1, kSinkTime, Space::Self), *top);
    }
    if (isRedBox) PlayDrop();
    // The list is copied: the pieces leave the bin while the pour runs.
    const std::vector<engine::Handle<engine::GameObject>> pieces = parts;
    // With three pieces the moves start at 0, 0.1 and 0.2 s and the last one settles at 1.2 s.
    // Unless the box is red, its sound then comes at 1.0 s with the default delay of 0.8.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(kPieceGap);
        engine::GameObject* piece = pieces[i].get();
        // A piece that is gone is skipped, though its gap has already been waited.
        if (!piece || !target) continue;
        piece->transform().setParent(target.get(), true);
        if (i + 1 < pieces.size()) {
            RemoveWhenDone(engine::tween::move(*piece, {0, -1, 0}, kPieceTime, Space::Self), *piece);
            continue;
        }
        engine::tween::move(*piece, lastPieceLocalPos, kPieceTime, Space::Self);
        engine::tween::rotate(*piece, lastPieceLocalRot, kPieceTime, engine::RotateMode::Fast, Space::Self);
        if (!isRedBox && App::Exists())
            App::Tool().DelayCall(*this, delayPlayAudioTime, [this] { PlayDrop(); });
    }
    // Reached as soon as the last piece starts its move, not when it settles.
    if (gameObject().name() == kBoatName) RemoveBoxColliders();
}

namespace {
const engine::Registrar<RubbishBox> reg("RubbishBox", [](auto& t) {
    t.field("parts", &RubbishBox::parts)
        .field("target", &RubbishBox::target)
        .field("lastPieceLocalPos", &RubbishBox::lastPieceLocalPos)
        .field("lastPieceLocalRot", &RubbishBox::lastPieceLocalRot)
        .field("dropAudioName", &RubbishBox::dropAudioName)
        .field("delayPlayAudioTime", &RubbishBox::delayPlayAudioTime)
        .field("isRedBox", &RubbishBox::isRedBox);
    t.required("target");
    t.method("Pour", &RubbishBox::Pour)
        .method("RaisePartsSorting", &RubbishBox::RaisePartsSorting)
        .method("RemoveBoxColliders", &RubbishBox::RemoveBoxColliders);
});
}  // namespace

}  // namespace game
