// Plays the snowfield's paper-pulping game as a child would. For now the scene celebrates by
// itself: the player watches for the celebration and the load of the title.
#include "engine/autoplay/pilot.h"

namespace {

using engine::autoplay::Pilot;

engine::Routine playSnowfieldRecycle(Pilot& p) {
    Pilot* pilot = &p;
    co_await p.waitFor(
        [pilot] {
            return pilot->traced("scene_load_request", {{"scene", "title"}});
        },
        10, "the load of \"title\"");
}

const engine::autoplay::PlayerRegistrar reg("snowfieldendrecycle", 120, playSnowfieldRecycle);

}  // namespace
