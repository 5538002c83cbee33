/*
 * Trigger callbacks keep the inside flag, Update turns that flag and the steering into a force,
 * and FixedUpdate applies the stored force on physics steps.
 */
#include "game/framework/scenery/invisible_wall.h"

#include <cmath>

#include "engine/data/registry.h"
#include "game/framework/seams/vehicle_hooks.h"

namespace game {

// Matches by object name, so a collider on another object with the same name counts as well.
// Without a body nothing matches.
bool InvisibleWall::IsTarget(const engine::Collider2D& other) const {
    return targetRig && other.gameObject().name() == targetRig->gameObject().name();
}

void InvisibleWall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsTarget(other)) targetInside = true;
}

void InvisibleWall::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsTarget(other)) targetInside = false;
}

void InvisibleWall::Update() {
    // A body destroyed while inside never leaves: it simply gets no more force.
    if (!targetInside || !targetRig) {
        m_Force = {};
        return;
    }
    // The exact comparison accepts 1 and -1; a factor of 0.99 gives no push.
    const bool fullSteer = std::fabs(VehicleHooks::steerFactor()) == 1.0f;
    m_Force = fullSteer ? engine::Vec2{force.x, force.y} : engine::Vec2{};
}

void InvisibleWall::FixedUpdate() {
    if (!targetRig || (m_Force.x == 0 && m_Force.y == 0)) return;
    targetRig->AddForce(m_Force);
}

namespace {
const engine::Registrar<InvisibleWall> reg("InvisibleWall", [](auto& t) {
    t.field("force", &InvisibleWall::force).field("targetRig", &InvisibleWall::targetRig);
});
}

}  // namespace game
