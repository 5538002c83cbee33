// The choice screen: waits for the stations to rise and taps the station of the wanted level
// (the pilot's option "level", "cardump" by default).
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"

namespace {

using engine::autoplay::Pilot;

engine::Routine playChoose(Pilot& p) {
    std::string level = p.option("level");
    if (level.empty()) level = "cardump";
    if (!engine::Runtime::current().scenes().exists(level)) {
        p.fail("the level \"" + level + "\" has no scene to load");
        co_return;
    }
    co_await engine::WaitForSeconds(2.6);
    co_await p.tap(level);
    // Captures by reference only: the strings live in this routine's frame for the whole wait.
    const std::string what = "the load of \"" + level + "\"";
    co_await p.waitFor([&p, &level] { return p.traced("scene_load_request", {{"scene", level}}); }, 1, what);
}

const engine::autoplay::PlayerRegistrar kChoose("choose", 10, playChoose);

}  // namespace
