/*
 * Moves a piece by physics while it is free and by code while it is held or flying. Collision
 * callbacks write the belt's velocity into the rigidbody; Press takes gravity and the polygon
 * collider away so that the drag and the tweens can set the position. Each Press needs a Release,
 * whose tweens end in RestorePhysics, the one place that undoes the press. Trigger callbacks keep
 * the flag by which Release chooses between the box and the drop.
 */
#include "game/levels/businesszoneend/scene2_rubbish.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

// At speed 2 the outer belts and the sweeper give (2, 0), and the middle belt gives (-1, 0), or
// (2, 0) for paper. Any other surface, such as another piece, leaves the velocity alone.
engine::Vec2 Scene2Rubbish::BeltVelocity(const std::string& surface, RubbishType type, float speed,
                                         engine::Vec2 current) {
    if (surface == kUpperBelt || surface == kSweeperSurface || surface == kLowerBelt) return {speed, 0};
    // The middle belt runs the other way for what the child sorts; paper rides on to its bin.
    if (surface == kMiddleBelt)
        return type == RubbishType::Paper ? engine::Vec2{speed, 0} : engine::Vec2{-speed / 2, 0};
    return current;
}

const char* Scene2Rubbish::BoxFor(RubbishType type) {
    switch (type) {
        case RubbishType::Food:
            return kFoodBox;
        case RubbishType::Plastic:
            return kPlasticBox;
        case RubbishType::Paper:
            return nullptr;
    }
    return nullptr;
}

void Scene2Rubbish::Start() {
    rig = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
}

engine::PolygonCollider2D* Scene2Rubbish::polygon() const {
    return getComponent<engine::PolygonCollider2D>();
}

void Scene2Rubbish::LiftSorting(int by) {
    if (auto* s = getComponent<engine::SpriteRenderer>()) s->sortingOrder += by;
}

void Scene2Rubbish::Swell() {
    // Stores the final size at once, not when the tween ends, so a press in mid-swell already
    // works from it. Only x is read, and the tween applies that one number as the scale.
    baseScale = transform().localScale().x + 0.1f;
    engine::tween::scale(gameObject(), baseScale, 1);
}

void Scene2Rubbish::ApplyBeltVelocity(const std::string& surface) {
    // Done before the `rig` test, so the pair is ignored even when there is no body to move.
    if (surface == kMiddleBelt && ignoreCollision)
        if (auto* own = polygon()) engine::Physics2D::IgnoreCollision(*ignoreCollision, *own);
    if (!rig) return;
    rig->setVelocity(BeltVelocity(surface, m_rubbishType, moveSpeed, rig->velocity()));
}

void Scene2Rubbish::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other) return;
    ApplyBeltVelocity(other->name());
    const float now = static_cast<float>(engine::Time::time());
    // Hits at 10, 11 and 11.6 s sound at 10 and 11.6: a hit that comes too soon does not restart
    // the gap.
    if (now - lastHitTime > kHitSoundGap) {
        if (!hitAudioName.empty()) App::Audio().Play(hitAudioName, false, 1, 1);
        lastHitTime = now;
    }
}

// Repeats the velocity for as long as contact lasts, so friction or a shove cannot stop a piece on
// a belt.
void Scene2Rubbish::OnCollisionStay2D(const engine::Collision2D& c) {
    if (engine::GameObject* other = c.gameObject()) ApplyBeltVelocity(other->name());
}

bool Scene2Rubbish::IsOwnBox(const engine::Collider2D& other) const {
    const char* box = BoxFor(m_rubbishType);
    // The null test must come first: paper has no box, and comparing a string with a null pointer
    // is undefined.
    return box && other.gameObject().name() == box;
}

void Scene2Rubbish::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsOwnBox(other)) inTheCorrectBox = true;
}

void Scene2Rubbish::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsOwnBox(other)) inTheCorrectBox = false;
}

void Scene2Rubbish::Press() {
    // Ends a swell or shrink still running, which would otherwise compete with the new scale
    // tween.
    engine::tween::kill(gameObject(), engine::Channel::Scale);
    // Scales from `baseScale`, not the current size, so repeated presses do not add up: 1.1 always
    // goes to 1.21.
    engine::tween::scale(gameObject(), baseScale * 1.1f, 0.5f);
    if (auto* own = polygon()) own->setEnabled(false);
    LiftSorting(kPressedLift);
    if (rig) {
        rig->gravityScale = 0;
        rig->setVelocity({0, 0});
        rig->setAngularVelocity(0);
    }
    isPressed = true;
}

void Scene2Rubbish::ScaleBack() {
    engine::tween::kill(gameObject(), engine::Channel::Scale);
    engine::tween::scale(gameObject(), baseScale, 0.5f);
}

void Scene2Rubbish::Release() {
    engine::Handle<Scene2Rubbish> self(this);
    const engine::Vec3 at = transform().position();
    if (inTheCorrectBox) {
        isPressed = true;  // on its way in: not to be picked again
        const engine::Vec3 target = m_rubbishType == RubbishType::Food ? kFoodTarget : kPlasticTarget;
        // Time is distance over speed, so 10 units take 2 s.
        const float d = (target - at).length();
        engine::tween::move(gameObject(), target, d / kSortSpeed).onComplete(*this, [self] {
            if (self) self->OnSorted();
        });
        return;
    }
    App::Audio().PlayDetached("whoosh", 1, 1);
    // From y -5 the fall takes 5 / 6, about 0.83 s. The absolute value keeps the time positive for
    // a piece let go below -10, which then rises. `isPressed` stays true until landing, so it
    // cannot be caught on the way.
    engine::tween::moveY(gameObject(), kDropY, std::fabs(at.y - kDropY) / kDropSpeed)
        .onComplete(*this, [self] {
            if (self) self->OnDropped();
        });
}

void Scene2Rubbish::RestorePhysics() {
    if (rig) {
        rig->gravityScale = 1;
        rig->setVelocity({0, 0});
        rig->setAngularVelocity(0);
    }
    // Must mirror the lift in Press, or the sorting order would creep with every pick.
    LiftSorting(-kPressedLift);
    if (auto* own = polygon()) own->setEnabled(true);
    isPressed = false;
}

void Scene2Rubbish::OnSorted() {
    RestorePhysics();
    // Renamed only on arrival, so a piece still flying into its box counts as unsorted for the
    // manager.
    gameObject().setName(kSortedName);
}

void Scene2Rubbish::OnDropped() { RestorePhysics(); }

namespace {
const engine::Registrar<Scene2Rubbish> reg("Scene2Rubbish", [](auto& t) {
    t.field("hitAudioName", &Scene2Rubbish::hitAudioName)
        .field("m_rubbishType", &Scene2Rubbish::m_rubbishType)
        .field("moveSpeed", &Scene2Rubbish::moveSpeed)
        .field("ignoreCollision", &Scene2Rubbish::ignoreCollision);
});
}  // namespace

}  // namespace game
