// The ambient sound zones of the fairground: the rabbit ride and the Ferris wheel, polled once a
// second from the sweeper's position.
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

// The bounds are exclusive, and the two zones overlap between x 271 and 293: at x 280 both sounds
// run, at x 295 only the rabbit's.
bool Scene2Manager::InRabbitZone(engine::Vec3 p) { return p.x > 271 && p.x < 298 && p.y > -15; }
bool Scene2Manager::InFerrisZone(engine::Vec3 p) { return p.x > 265 && p.x < 293 && p.y > -15; }

engine::Routine Scene2Manager::IE_FerrisWheelPass() {
    for (;;) {
        // Without a sweeper both zone tests come out false, so sounds already running are ended
        // the normal way.
        const engine::Vec3 p = m_saodiche ? m_saodiche->transform().position() : engine::Vec3{};
        const bool rabbit = m_saodiche && InRabbitZone(p);
        // The flag turns the once-a-second poll into enter and leave events; without it every poll
        // inside the zone would start another sound routine.
        if (rabbit && !m_rabbitSoundOn) {
            StartRoutine("IE_RabbitSound", IE_RabbitSound());
            m_rabbitSoundOn = true;
        } else if (!rabbit && m_rabbitSoundOn) {
            StopRoutine("IE_RabbitSound");
            m_rabbitSoundOn = false;
        }
        const bool ferris = m_saodiche && InFerrisZone(p);
        if (ferris && !m_ferrisSoundOn) {
            StartRoutine("IE_FerrisWheelSound", IE_FerrisWheelSound());
            m_ferrisSoundOn = true;
        } else if (!ferris && m_ferrisSoundOn) {
            StopRoutine("IE_FerrisWheelSound");
            co_await engine::WaitForFixedUpdate{};
            MgrAudio& audio = App::Audio();
            // The sweeper may leave during the lead-in or during the loop, so both clips are
            // stopped before the closing sound.
            audio.StopLater("Ferris_in", 0, false);
            audio.StopLater("Ferris", 0, false);
            audio.Play("Ferris_out", false, 1, 1);
            m_ferrisSoundOn = false;
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine Scene2Manager::IE_RabbitSound() {
    for (;;) {
        App::Audio().Play("rabbit", false, 1, 1);
        co_await engine::WaitForSeconds(0.8f);
    }
}

engine::Routine Scene2Manager::IE_FerrisWheelSound() {
    // Coming back soon after leaving cuts off a closing sound that may still play.
    App::Audio().StopLater("Ferris_out", 0, false);
    App::Audio().Play("Ferris_in", false, 1, 1);
    // The loop follows 0.565 seconds after the lead-in starts. It then outlives this routine, so
    // stopping the routine alone would not silence it.
    co_await engine::WaitForSeconds(0.565f);
    App::Audio().Play("Ferris", true, 1, 1);
}

}  // namespace game
