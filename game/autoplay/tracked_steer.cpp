/*
 * Keeps a finger pressed on the side the vehicle should drive to, and renews the press when the
 * vehicle takes input but moves otherwise. Steer::step carries its idle timer and repress flag
 * from one call to the next.
 */
#include "game/autoplay/tracked_steer.h"

#include "engine/core/time.h"
#include "engine/physics/pick_volumes.h"

namespace game::autoplay {

using L = BaseLvdaiCheController::LvdaiControlState;

bool Tappable(const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    auto* c = o.getComponent<engine::BoxCollider>();
    return c && c->enabled();
}

engine::Vec2 HoldPoint(engine::autoplay::Pilot& p, bool right) {
    const engine::Vec2 s = p.screenSize();
    return {right ? s.x * 0.88f : s.x * 0.1f, s.y * 0.93f};
}

void Steer::step(bool right) {
    if (repress) {
        p.down(HoldPoint(p, right));
        repress = false;
        idleSince = -1;
        return;
    }
    const L want = right ? L::RightMove : L::LeftMove;
    if (vehicle && vehicle->inputSubscribed && vehicle->GetMoveState() != want) {
        if (idleSince < 0) idleSince = engine::Time::time();
        if (engine::Time::time() - idleSince > 0.25) {
            p.releaseAll();
            // The lift and the new press fall in two successive calls, so the finger is up in
            // between.
            repress = true;
        } else if (!p.isDown()) {
            p.down(HoldPoint(p, right));
        }
        return;
    }
    idleSince = -1;
    if (!p.isDown()) p.down(HoldPoint(p, right));
}

}  // namespace game::autoplay
