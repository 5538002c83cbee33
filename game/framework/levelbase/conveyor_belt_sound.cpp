/*
 * Starts and stops the conveyor sound through two functions linked only by the sound names.
 */
#include "game/framework/levelbase/conveyor_belt_sound.h"

#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

engine::Routine ConveyorBeltSound() {
    App::Audio().Play("conveyor_belt_start", false, 1, 1);
    co_await engine::WaitForSeconds(1.3);
    App::Audio().Play("conveyor_belt_loop", true, 1, 1);
}

// The caller must stop the ConveyorBeltSound routine as well: during its 1.3 s wait it would
// otherwise still start the loop after this call.
void StopConveyorBeltSound() {
    MgrAudio& audio = App::Audio();
    audio.StopLater("conveyor_belt_start", 0, false);
    audio.StopLater("conveyor_belt_loop", 0, false);
    audio.Play("conveyor_belt_end", false, 1, 1);
}

}  // namespace game
