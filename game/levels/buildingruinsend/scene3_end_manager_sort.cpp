// Sorting the parts of a broken block: a finger drags a part, a short press sends it flying to
// the magnet over the iron box, a release inside the box drops it there, anywhere else throws it
// back onto the belt.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/buildingruinsend/scene3_end_manager.h"
#include "game/levels/buildingruinsend/scene3_part_controller.h"
#include "game/levels/common/finger_world.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Space;

// As triggers the colliders no longer block or push other bodies, yet they still report the magnet
// zones the part passes through.
void setTrigger(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->isTrigger = on;
}

void setOrder(engine::GameObject& obj, int order) {
    if (auto* s = obj.getComponent<engine::SpriteRenderer>()) s->sortingOrder = order;
}
}  // namespace

// For example, x 12 becomes 20, x 35 becomes 32 and x 25 stays; the height is 3.3 whatever the
// part's own was.
engine::Vec3 Scene3EndManager::ThrowBackPoint(engine::Vec3 from) {
    return {std::clamp(from.x, kThrowMinX, kThrowMaxX), kThrowY, 0};
}

// Tests the object's origin, not its outline, and the borders count as outside: with the default
// range (32, -3) is in and (30.42, -3) is not.
bool Scene3EndManager::InIronBox(const engine::GameObject& obj) const {
    const engine::Vec3 p = obj.transform().position();
    return p.x > ironBoxRange.x && p.x < ironBoxRange.z && p.y > ironBoxRange.y && p.y < ironBoxRange.w;
}

// Adds the handler at most once, since a repeated request returns early. With no input the flag
// still changes.
void Scene3EndManager::SetDragHandler(bool on) {
    if (on == m_dragHandlerOn) return;
    m_dragHandlerOn = on;
    UserInput* input = userInput.get();
    if (!input || !input->fingerDown) return;
    if (on)
        input->fingerDown->onFingerDown.add(this, &Scene3EndManager::OnDragPart);
    else
        input->fingerDown->onFingerDown.remove(this, &Scene3EndManager::OnDragPart);
}

void Scene3EndManager::OnDragPart(const engine::FingerEvent& e) {
    engine::GameObject* obj = e.object();
    if (!obj || obj->name() != Scene3PartController::kWaitingName) return;
    auto* part = obj->getComponent<Scene3PartController>();
    // The flag stays set through the throw back and the flight to the magnet, so a part in the air
    // can't be caught again and a second finger can't start another drag on it.
    if (!part || part->isDraging) return;

    App::Audio().PlayDetached("click", 1, 1);
    // The first drag shows that the hint is no longer needed, so the relay goes and the zone stops
    // offering it in later rounds.
    if (m_slideHintOffered) {
        m_slideHintOffered = false;
        if (auto* zone = slideGuideTrigger.get())
            if (auto* relay = zone->getComponent<Collider2DEvent>()) engine::Destroy(relay);
    }
    if (m_fingerGuideMgr) m_fingerGuideMgr->HideGuide(kSlidePartHint);
    part->BeginDrag();
    pressTime = engine::Time::time();
    // Each drag has a routine of its own with its finger and press time, so different parts can be
    // dragged at once. The pressTime member only holds the latest press.
    StartRoutine(IE_DragPart(engine::Handle<Scene3PartController>(part), e.finger, pressTime));
}

engine::Routine Scene3EndManager::IE_DragPart(engine::Handle<Scene3PartController> part, int finger,
                                              double pressedAt) {
    if (!part) co_return;
    // An upward pull from the magnet zone must not go on working on a part that now follows the
    // finger.
    part->StopAttraction();
    setTrigger(part->gameObject(), true);
    setOrder(part->gameObject(), kDraggedOrder);
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        if (!part) co_return;
        auto w = FingerWorldPoint(finger);
        // No point for this finger means the drag is over; what happens next depends on how long
        // it lasted and where the part is.
        if (!w) break;
        engine::Transform& t = part->transform();
        const engine::Vec3 p = t.position();
        // Closes 80% of the gap in each physics step: a gap of 10 shrinks to 2, then 0.4, then
        // 0.08. The part keeps its own z, so its depth doesn't change.
        t.setPosition(engine::lerp(p, engine::Vec3{w->x, w->y, p.z}, kFollowLerp));
    }
    part->RestoreScale();
    // The press time of this drag, not of the latest press: a second finger's press must not
    // turn a long drag into a short tap.
    if (engine::Time::time() - pressedAt < kShortPress)
        SendPartToBox(part->gameObject());
    else if (InIronBox(part->gameObject()))
        DropIntoBox(part);
    else
        ThrowBack(part);
}

void Scene3EndManager::DropIntoBox(engine::Handle<Scene3PartController> part) {
    // Renamed before the part has settled, so it counts as sorted and can't be dragged again from
    // this moment.
    part->gameObject().setName(Scene3PartController::kCollectedName);
    float settle = 0;
    // A part let go low in the box is first raised: from y -4 it moves to -1 in half a second,
    // still kinematic and a trigger so nothing stops it. Higher up there is no lift and no added
    // delay.
    if (part->transform().position().y < -2.5f) {
        engine::tween::moveY(part->gameObject(), -1, 0.5f, Space::World);
        settle = 0.5f;
    }
    // The handle is captured by value and tested again, as the part may be destroyed during the
    // delay. EndDrag comes last because it hands the part back to physics, by then at rest and
    // without its special material.
    App::Tool().DelayCall(*this, settle, [part] {
        Scene3PartController* p = part.get();
        if (!p) return;
        if (auto* b = p->body.get()) {
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
        }
        p->ClearPhysicsMaterial();
        p->StopAttraction();
        p->EndDrag();
    });
}

// The part keeps its waiting name and stays kinematic for the 0.8 s of flight. On arrival the pull
// that the drag had stopped is started and EndDrag makes the part solid again.
void Scene3EndManager::ThrowBack(engine::Handle<Scene3PartController> part) {
    App::Audio().PlayDetached("whoosh", 1, 1);
    engine::tween::move(part->gameObject(), ThrowBackPoint(part->transform().position()), 0.8f, Space::World)
        .ease(engine::Ease::InSine)
        .onComplete(*this, [part] {
            if (Scene3PartController* p = part.get()) {
                p->StartAttraction();
                p->EndDrag();
            }
        });
}

void Scene3EndManager::SendPartToBox(engine::GameObject& part) {
    StartRoutine(
        IE_PartToMagnet(engine::Handle<Scene3PartController>(part.getComponent<Scene3PartController>())));
}

// Flies an arc of 1 s: x runs evenly to 32 while y rises to 3 in the first half, slowing towards
// the top, and drops to 1.4 in the second, gaining speed. The handle is tested after each wait
// because the part can vanish on the way.
engine::Routine Scene3EndManager::IE_PartToMagnet(engine::Handle<Scene3PartController> part) {
    constexpr float kFlight = 1;
    if (!part) co_return;
    setTrigger(part->gameObject(), true);
    if (auto* b = part->body.get()) b->setKinematic(true);
    co_await engine::NextFrame{};
    if (!part) co_return;
    engine::tween::moveY(part->gameObject(), kMagnetTopY, kFlight / 2, Space::World)
        .ease(engine::Ease::OutQuad);
    engine::tween::moveX(part->gameObject(), kMagnetX, kFlight, Space::World).ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(kFlight / 2);
    if (!part) co_return;
    engine::tween::moveY(part->gameObject(), kMagnetDropY, kFlight / 2, Space::World)
        .ease(engine::Ease::InQuad);
    co_await engine::WaitForSeconds(kFlight / 2);
    if (!part) co_return;
    // The flight may have crossed the magnet zone, whose trigger starts the pull; left running, it
    // would keep pushing the part up after it is let go.
    part->StopAttraction();
    if (auto* b = part->body.get()) {
        // Lifts any lock on movement or rotation, so the part can fall and tumble freely into the
        // box.
        b->constraints = engine::RigidbodyConstraints2D::None;
        b->setKinematic(false);
        b->setVelocity({0, 0});
        b->setAngularVelocity(0);
    }
    part->ClearPhysicsMaterial();
    setTrigger(part->gameObject(), false);
    setOrder(part->gameObject(), Scene3PartController::kRestingOrder);
    // Named only on arrival, so a part in flight still counts as waiting and holds the round open,
    // unless the stop zone has already renamed it.
    part->gameObject().setName(Scene3PartController::kCollectedName);
}

void Scene3EndManager::ReturnStrayParts() {
    engine::GameObject* block = currentPiece.get();
    if (!block) return;
    for (auto& child : block->children()) {
        if (child->name() != Scene3PartController::kWaitingName) continue;
        auto* part = child->getComponent<Scene3PartController>();
        if (!part || part->isDraging) continue;
        const engine::Vec3 p = child->transform().position();
        // There is no upper limit, as a part that is high up comes down again. One at (10, -12) is
        // below -9 and goes to (20, 3.3).
        if (p.x >= kYardMinX && p.x <= kYardMaxX && p.y >= kYardMinY) continue;
        child->transform().setPosition(ThrowBackPoint(p));
        if (auto* b = part->body.get()) {
            // Without this the part would carry the speed of its fall into its new place over the
            // belt.
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
        }
    }
}

}  // namespace game
