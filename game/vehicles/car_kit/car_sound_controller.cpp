/*
 * Steps the pitch of the audio source on the same object once per physics step. Start sets it to
 * StartingPitch at full volume; FixedUpdate then reads the current pitch back from the source, so
 * the source itself holds the state between steps. The direction comes from the class-wide flags
 * of M, which the driving script or the touch panel writes.
 */
#include "game/vehicles/car_kit/car_sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "game/vehicles/car_kit/move.h"
#include "game/vehicles/car_kit/move2d.h"

namespace game {

template <class M>
float CarKitSound<M>::NextPitch(float pitch, bool driving, float dt) const {
    // The limit is tested before the step is added, so the pitch can end up to one step past it.
    // With dt 0.02 and the defaults it gains 0.02 per step and takes about 0.8 s from 1 to 1.8.
    if (driving) return pitch < MaxPitch ? pitch + dt / TimeToIncrease : pitch;
    return pitch > static_cast<float>(StartingPitch) ? pitch - dt / TimeToDecrease : pitch;
}

template <class M>
void CarKitSound<M>::Start() {
    if (auto* s = gameObject().template getComponent<engine::AudioSource>()) {
        s->setPitch(static_cast<float>(StartingPitch));
        s->setVolume(1);
    }
}

template <class M>
void CarKitSound<M>::FixedUpdate() {
    if (auto* s = gameObject().template getComponent<engine::AudioSource>())
        s->setPitch(NextPitch(s->pitch(), M::CarMoveLeft || M::CarMoveRight, engine::Time::fixedDeltaTime()));
}

// The member bodies live in this source file, so both variants must be instantiated here to link.
template class CarKitSound<Move>;
template class CarKitSound<Move2D>;

namespace {
template <class S>
void SoundFields(engine::TypeBuilder<S>& t) {
    t.field("StartingPitch", &S::StartingPitch)
        .field("MaxPitch", &S::MaxPitch)
        .field("TimeToIncrease", &S::TimeToIncrease)
        .field("TimeToDecrease", &S::TimeToDecrease);
}
const engine::Registrar<CarSoundController> reg("CarSoundController", [](auto& t) { SoundFields(t); });
const engine::Registrar<CarSoundController2D> reg2D("CarSoundController2D", [](auto& t) { SoundFields(t); });
}  // namespace

}  // namespace game
