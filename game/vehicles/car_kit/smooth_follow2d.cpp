/*
 * Places the object relative to its target after the frame's updates, so it uses where the target
 * ended up in this frame.
 */
#include "game/vehicles/car_kit/smooth_follow2d.h"

#include "engine/data/registry.h"

namespace game {

void SmoothFollow2D::LateUpdate() {
    if (!target) return;
    const engine::Vec3 forward = transform().rotation() * engine::Vec3{0, 0, 1};
    // With no rotation, a target at (3, 1, 0) and distance 10 put it at (3, 1, -10). Its own
    // rotation is never changed here.
    transform().setPosition(target->transform().position() - forward * distance);
}

namespace {
const engine::Registrar<SmoothFollow2D> reg("SmoothFollow2D", [](auto& t) {
    t.field("target", &SmoothFollow2D::target).field("distance", &SmoothFollow2D::distance);
});
}  // namespace

}  // namespace game
