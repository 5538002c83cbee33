/*
 * Drives scenery sounds through the shared audio manager, from visibility changes, collisions and
 * animation events. The river's two visibility callbacks work as a pair: one starts a routine that
 * moves from intro to loop, the other must cancel that routine before it plays the outro.
 */
#include "game/framework/scenery/small_audio.h"

#include <sstream>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

// ---- river ----

void RiverAudioController::OnBecameVisible() { StartRoutine("IE_RiverIn", IE_RiverIn()); }

// Stops an outro left from the last exit, then checks the intro once a frame and starts the loop
// when it is no longer playing.
engine::Routine RiverAudioController::IE_RiverIn() {
    App::Audio().StopLater("river_out", 0, false);
    App::Audio().Play("river_in", false, 1, 1);
    while (App::Audio().IsPlaying("river_in")) co_await engine::NextFrame{};
    App::Audio().Play("river", true, 1, 1);
}

void RiverAudioController::OnBecameInvisible() {
    // The routine has to go first: it waits for "river_in" to end, so stopping that clip with the
    // routine still alive would let it start the loop while the river is out of view.
    StopRoutine("IE_RiverIn");
    App::Audio().StopLater("river_in", 0, false);
    App::Audio().StopLater("river", 0, false);
    App::Audio().Play("river_out", false, 1, 1);
}

// ---- tyres in water ----

void LuntaiAudio::OnCollisionEnter2D(const engine::Collision2D& c) {
    const engine::GameObject* other = c.gameObject();
    if (!other || other->name() != kForklift) return;
    const float now = static_cast<float>(engine::Time::time());
    // Leaves more than one second between splashes. After one at 10.0, contacts at 10.6 and 11.0
    // are ignored and one at 11.1 plays; ignored contacts don't move LastTime, so steady contact
    // can't hold the sound off.
    if (now - LastTime <= 1) return;
    App::Audio().PlayRandom({"tyre_walk_water1", "tyre_walk_water2", "tyre_walk_water3", "tyre_walk_water4"},
                            false);
    LastTime = now;
}

// ---- animation sound events ----

void AE_Audio::Start() { Renderer = getComponent<engine::Renderer>(); }

// An object without a renderer counts as not visible, which silences the handlers that check this.
bool AE_Audio::Visible() const { return Renderer && Renderer->isVisible(); }

void AE_Audio::PlayAnimationSound(const std::string& name) { App::Audio().Play(name, false, 1, 1); }
void AE_Audio::PlayAnimationSoundDetached(const std::string& name) { App::Audio().PlayDetached(name, 1, 1); }
void AE_Audio::PlayAnimationSoundIfVisible(const std::string& name) {
    if (Visible()) App::Audio().Play(name, false, 1, 1);
}
void AE_Audio::PlayAnimationSoundDetachedIfVisible(const std::string& name) {
    if (Visible()) App::Audio().PlayDetached(name, 1, 1);
}
void AE_Audio::StopAnimationSound(const std::string& name) { App::Audio().Stop(name); }
void AE_Audio::PlayAnimationSoundLoop(const std::string& name) { App::Audio().Play(name, true, 1, 1); }

// Splits on spaces alone. For "a  b" getline yields "a", an empty string and "b", and the empty
// one is dropped.
std::vector<std::string> AE_Audio::SplitNames(const std::string& names) {
    std::vector<std::string> out;
    std::istringstream in(names);
    for (std::string n; std::getline(in, n, ' ');)
        if (!n.empty()) out.push_back(n);
    return out;
}

void AE_Audio::PlayRandomAnimationSound(const std::string& names) {
    if (!Visible()) return;
    const std::vector<std::string> list = SplitNames(names);
    // An empty or all-space list leaves nothing to choose from.
    if (list.empty()) return;
    App::Audio().PlayDetached(engine::Random::choice(list), 1, 1);
}

namespace {
const engine::Registrar<RiverAudioController> regRiver("RiverAudioController");
const engine::Registrar<LuntaiAudio> regLuntai("LuntaiAudio");
// Animation events reach the handlers through these strings, so changing one breaks the animations
// that use it.
const engine::Registrar<AE_Audio> regAe("AE_Audio", [](auto& t) {
    t.method("PlayAnimationSound", &AE_Audio::PlayAnimationSound);
    t.method("PlayAnimationSoundDetached", &AE_Audio::PlayAnimationSoundDetached);
    t.method("PlayAnimationSoundIfVisible", &AE_Audio::PlayAnimationSoundIfVisible);
    t.method("PlayAnimationSoundDetachedIfVisible", &AE_Audio::PlayAnimationSoundDetachedIfVisible);
    t.method("StopAnimationSound", &AE_Audio::StopAnimationSound);
    t.method("PlayAnimationSoundLoop", &AE_Audio::PlayAnimationSoundLoop);
    t.method("PlayRandomAnimationSound", &AE_Audio::PlayRandomAnimationSound);
});
}  // namespace

}  // namespace game
