// The first scene plays by itself: the player only waits for its hand-over to "logo".
#include "engine/autoplay/pilot.h"

namespace {

using engine::autoplay::Pilot;

engine::Routine playSplash(Pilot& p) {
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"scene", "logo"}});
        },
        6, "the load of \"logo\"");
}

const engine::autoplay::PlayerRegistrar kSplash("splash", 10, playSplash);

}  // namespace
