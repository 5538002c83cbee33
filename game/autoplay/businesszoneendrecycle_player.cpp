// Plays the bottle recycling game as a child would: once the bottles have broken and the push
// button listens, it holds the push button until enough pieces are in the pot, then holds the fire
// button for two seconds, and once the machine has filled its injectors it taps the injectors one
// after another, each again once its shot is over, until the game ends. It reads the scene only to
// see where things are and whether a stage has begun; everything it does goes through finger input.
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/businesszoneendrecycle/business_zone_recycyle_manager.h"
#include "game/levels/businesszoneendrecycle/model_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::BusinessZoneRecycyleManager;

constexpr double kShotCycle = 3.4;  // a shot, its bottle's fall and the outflow fading, with room
constexpr int kMaxRounds = 8;

engine::Routine playBottles(Pilot& p) {
    auto* found = engine::FindObjectOfType<BusinessZoneRecycyleManager>();
    if (!found) {
        p.fail("no BusinessZoneRecycyleManager in the bottle game");
        co_return;
    }
    engine::Handle<BusinessZoneRecycyleManager> m(found);
    co_await p.waitFor([m] { return !m || m->pushHandlersOn(); }, 20, "the push button to listen");

    const auto push = p.screenPointOf("PushBtn");
    if (!push) {
        p.fail("the push button is not on the screen");
        co_return;
    }
    p.down(*push);
    co_await p.waitFor([m] { return !m || m->fireHandlersOn(); }, 60, "enough pieces in the pot");
    p.up();

    co_await p.waitFor([m] { return !m || m->heatStarted(); }, 5, "the pot to be ready for the fire");
    co_await engine::WaitForSeconds(0.2);
    const auto fire = p.screenPointOf("FireBtn");
    if (!fire) {
        p.fail("the fire button is not on the screen");
        co_return;
    }
    co_await p.hold(*fire, 2);

    co_await p.waitFor([m] { return !m || m->injectorHandlersOn(); }, 30, "the injectors to be filled");
    for (int round = 0; round < kMaxRounds && !p.logged("Game Over"); ++round) {
        for (const char* injector : {"0", "1", "2"}) {
            if (p.logged("Game Over")) break;
            co_await p.tap(injector);
            co_await engine::WaitForSeconds(0.3);
        }
        co_await engine::WaitForSeconds(kShotCycle);
    }
    co_await p.waitForLog("Game Over", 5);
    co_await p.waitFor(
        [&p] {
            return p.traced("analytics", {{"name", "EndExpBusinessZone"}});
        },
        5, "the end analytics event");
}

const engine::autoplay::PlayerRegistrar reg("businesszoneendrecycle", 150, playBottles);

}  // namespace
