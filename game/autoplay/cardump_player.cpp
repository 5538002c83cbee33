// The automated player of the scrap-yard drive ("cardump"): holds a finger to the right of the
// forklift, lifts it and taps what blocks the way when it comes within reach, lets the set pieces
// run while they hold the forklift, and drives a lifted broken car onto the tow truck and backs off
// (the tow protocol). The lifts take the forklift down and up on their own when it drives onto them.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/chache_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::ChacheController;
using L = game::BaseLvdaiCheController::LvdaiControlState;

// What blocks the road, in no particular order (the nearest one ahead is taken).
constexpr std::array<std::string_view, 8> kBlockers{"luntai",  "Car1",    "Door1",   "Door2",
                                                    "luntai3", "Xiangzi", "luntai2", "Car2"};
constexpr float kReach = 9.5f;         // a blocker this far ahead of the forklift is tapped
constexpr double kReactionBound = 30;  // longest a reaction may hold the forklift
constexpr double kTowLegBound = 25;    // longest drive of one leg of the tow protocol
constexpr unsigned kLookEvery = 4;     // frames between two looks for a blocker ahead

engine::GameObject* blockerAhead(Pilot& p, float forkX) {
    engine::GameObject* best = nullptr;
    float bestDx = kReach;
    for (std::string_view name : kBlockers) {
        engine::GameObject* o = p.find(name);
        if (!o || !game::autoplay::Tappable(*o)) continue;
        const float dx = o->transform().position().x - forkX;
        if (dx > -1 && dx <= bestDx) best = o, bestDx = dx;
    }
    return best;
}

engine::Routine playCardump(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* fork = engine::FindObjectOfType<ChacheController>();
    auto* mgr = engine::FindObjectOfType<game::Scene1Manager>();
    if (!fork || !mgr) {
        p.fail("cardump: no forklift or level manager");
        co_return;
    }
    engine::Handle<ChacheController> forkH(fork);
    engine::Handle<game::Scene1Manager> mgrH(mgr);
    const auto inputOn = [forkH] { return forkH && forkH->inputSubscribed; };
    const auto x = [forkH] { return forkH ? forkH->transform().position().x : 0.0f; };
    game::autoplay::Steer steer{p, engine::Handle<game::BaseLvdaiCheController>(forkH.get())};
    unsigned lookTick = 0;

    const auto waitInput = [&p, inputOn](bool on, double bound, std::string what) {
        return p.waitFor([inputOn, on] { return inputOn() == on; }, bound, std::move(what));
    };

    while (mgrH && !mgrH->ended()) {
        if (!inputOn()) {  // a bounce, a lift or a set piece has the forklift
            p.releaseAll();
            const engine::RoutineHandle back =
                waitInput(true, kReactionBound, "cardump: the forklift's input did not come back");
            co_await back;
            continue;
        }
        // Looking ahead a few times per second is quick enough for a child, and spares the search.
        engine::GameObject* blocker = ++lookTick % kLookEvery == 0 ? blockerAhead(p, x()) : nullptr;
        if (blocker) {
            const std::string name = blocker->name();
            p.releaseAll();
            co_await engine::WaitForSeconds(0.3f);  // the lifted finger's brake
            co_await p.tap(*blocker);
            // (Each wait is made before it is awaited: no temporaries live across a suspension.)
            const engine::RoutineHandle reacted =
                waitInput(false, 2, "cardump: no reaction to the tap on '" + name + "'");
            co_await reacted;
            const engine::RoutineHandle done =
                waitInput(true, kReactionBound, "cardump: '" + name + "' kept the forklift");
            co_await done;
            if (name == "Car1" || name == "Car2") {
                // Tow protocol: drive the car onto the truck, then back off until the truck leaves.
                for (bool right : {true, false}) {
                    const double t0 = engine::Time::time();
                    while (inputOn()) {
                        if (engine::Time::time() - t0 > kTowLegBound) {
                            p.fail(right ? "cardump: the tow leg onto the truck took too long"
                                         : "cardump: the tow leg back took too long");
                            co_return;
                        }
                        steer.step(right);
                        co_await engine::NextFrame{};
                    }
                    p.releaseAll();
                    const engine::RoutineHandle released =
                        waitInput(true, 5, "cardump: the tow truck kept the forklift");
                    co_await released;
                }
            }
            continue;
        }
        steer.step(true);
        co_await engine::NextFrame{};
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("cardump", 600, playCardump);

}  // namespace
