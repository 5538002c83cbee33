// The start movie: one tap in the middle of the screen once skipping is allowed (0.5 s), as an
// impatient child would; the movie then hands over to its next scene.
#include "engine/autoplay/pilot.h"

namespace {

using engine::autoplay::Pilot;

engine::Routine playLogo(Pilot& p) {
    co_await engine::WaitForSeconds(0.8);
    co_await p.tapAt(p.screenSize() * 0.5f);
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"type", "StreamFadeAsync"}});
        },
        7, "the start movie to hand over");
}

const engine::autoplay::PlayerRegistrar kLogo("logo", 10, playLogo);

}  // namespace
