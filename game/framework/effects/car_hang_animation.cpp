/*
 * Runs a timed crane sequence as a routine started on becoming visible: lower, take the car over,
 * raise.
 */
#include "game/framework/effects/car_hang_animation.h"

#include "engine/data/registry.h"
#include "engine/tween/tweens.h"

namespace game {

void CarHangAnimation::OnBecameVisible() { StartRoutine(IE_Hang()); }

// Raising starts 4.5 s in and ends at 6.5 s; the routine does not wait for it. Handles are tested
// again after each wait, as objects may have gone meanwhile.
engine::Routine CarHangAnimation::IE_Hang() {
    co_await engine::WaitForSeconds(kFirstWait);
    if (rope) engine::tween::scaleY(*rope, ropeScaleY, kLowerTime);
    if (hook) engine::tween::moveY(*hook, hookMoveY, kLowerTime, engine::Space::Self);
    co_await engine::WaitForSeconds(kLowerTime);
    // The car joins the rope's parent, not the rope, whose changing y scale would stretch it.
    if (car && rope) car->transform().setParent(rope->transform().parent(), true);
    co_await engine::WaitForSeconds(kGrabWait);
    if (rope) engine::tween::scaleY(*rope, 1, kRaiseTime);
    if (hook) engine::tween::moveY(*hook, -1, kRaiseTime, engine::Space::Self);
}

namespace {
const engine::Registrar<CarHangAnimation> reg("CarHangAnimation", [](auto& t) {
    t.field("rope", &CarHangAnimation::rope)
        .field("hook", &CarHangAnimation::hook)
        .field("car", &CarHangAnimation::car)
        .field("ropeScaleY", &CarHangAnimation::ropeScaleY)
        .field("hookMoveY", &CarHangAnimation::hookMoveY);
});
}  // namespace

}  // namespace game
