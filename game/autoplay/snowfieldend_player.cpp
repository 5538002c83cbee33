// Plays the snowfield's end scene as a child would. For now the scene hands over by itself: the
// player watches for the load of the recycling scene.
#include "engine/autoplay/pilot.h"

namespace {

using engine::autoplay::Pilot;

engine::Routine playSnowfieldEnd(Pilot& p) {
    Pilot* pilot = &p;
    co_await p.waitFor([pilot] { return pilot->traced("scene_load_request", {{"scene", "snowfieldendrecycle"}}); },
                       10, "the load of \"snowfieldendrecycle\"");
}

const engine::autoplay::PlayerRegistrar reg("snowfieldend", 120, playSnowfieldEnd);

}  // namespace
