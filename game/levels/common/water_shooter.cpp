/*
 * Moves the cannon and switches its drop rate between the aimed and resting values. DragTo and
 * ReturnShooter both write the position, so a drag first kills the glide home. Neither starts the
 * particles; StartShooting does that.
 */
#include "game/levels/common/water_shooter.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/data/registry.h"
#include "engine/tween/tweens.h"

namespace game {

void WaterShooter::DragTo(engine::Vec3 p) {
    engine::tween::kill(kReturnId);
    if (engine::GameObject* s = shooter.get()) {
        // The range needs x no greater than z and y no greater than w, as std::clamp requires.
        // Each call covers a tenth of the remaining distance: from 0 towards 5 the cannon goes to
        // 0.5, then 0.95.
        const engine::Vec3 target{std::clamp(p.x, shooterDragRange.x, shooterDragRange.z),
                                  std::clamp(p.y, shooterDragRange.y, shooterDragRange.w), 0};
        s->transform().setPosition(engine::lerp(s->transform().position(), target, kFollow));
    }
    if (auto* drops = waterDropParticle.get()) drops->rateOverTime = emissionRate.y;
}

void WaterShooter::ReturnShooter() {
    if (engine::GameObject* s = shooter.get())
        engine::tween::move(*s, kHome, kReturnTime, engine::Space::Self).id(kReturnId);
    if (auto* drops = waterDropParticle.get()) drops->rateOverTime = emissionRate.x;
}

void WaterShooter::StartShooting() {
    if (auto* jet = cursorChangeLinear.get()) jet->speed = kJetSpeed;
    if (auto* drops = waterDropParticle.get()) drops->Play();
}

namespace {
using W = WaterShooter;
const engine::Registrar<W> reg("WaterShooter", [](auto& t) {
    t.field("shooter", &W::shooter)
        .field("cursorChangeLinear", &W::cursorChangeLinear)
        .field("waterDropParticle", &W::waterDropParticle)
        .field("emissionRate", &W::emissionRate)
        .field("shooterDragRange", &W::shooterDragRange)
        .field("shooterSpeed", &W::shooterSpeed);
    t.required("shooter");
});
}  // namespace

}  // namespace game
