// The automated player of the street-sweeper drive ("businesszone"): holds a finger to the right of
// the sweeper and lifts it to tap what is to be cleaned as it comes within reach — the dirt spots
// before their stop walls, the cobweb and the advertising board when their hints pulse, the bus
// when its hint points at it, the pine cone (once to make it fall, once to collect it) — and lets
// each cleaning job run until the sweeper's input is back. The bridge, the elevator and the end
// run by themselves.
#include <array>
#include <string>
#include <string_view>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/vehicles/saodiche_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::SaodicheController;

struct Target {
    std::string_view name;
    float reach;  // tapped once it is this far ahead of the sweeper (or less)
};
// Everything the street offers to clean; the nearest one within its reach ahead is taken.
constexpr std::array<Target, 10> kTargets{{{"shuizi1", 4.0f},
                                           {"Kele", 4.0f},
                                           {"Bingqilin", 4.0f},
                                           {"Zhizhuwang", 4.5f},
                                           {"Luoye", 4.0f},
                                           {"Xiangguo", 6.0f},
                                           {"BadApple", 4.0f},
                                           {"Bus", 7.0f},
                                           {"Guanggaopai", 4.5f},
                                           {"shuizi", 4.0f}}};
constexpr double kJobBound = 30;    // longest a cleaning job (the bus wash: 13.5 s) may hold the sweeper
constexpr unsigned kLookEvery = 4;  // frames between two looks for a target ahead

engine::GameObject* targetAhead(Pilot& p, float x) {
    engine::GameObject* best = nullptr;
    float bestDx = 1e9f;
    for (const Target& t : kTargets) {
        engine::GameObject* o = p.find(t.name);
        if (!o || !game::autoplay::Tappable(*o)) continue;
        const float dx = o->transform().position().x - x;
        if (dx > -1.5f && dx <= t.reach && dx < bestDx) best = o, bestDx = dx;
    }
    return best;
}

// The pine cone is on its way down: it has left its tree but lies neither on the street nor in the
// intake yet. A child waits for it to land.
bool coneFalling(Pilot& p, float x) {
    engine::GameObject* cone = p.find("Xiangguo");
    if (!cone || game::autoplay::Tappable(*cone)) return false;
    const auto* c = cone->getComponent<game::Scene2Xiangguo>();
    const float dx = cone->transform().position().x - x;
    return c && c->onGround && cone->transform().parent() == nullptr && dx > -3 && dx < 8;
}

engine::Routine playBusinesszone(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* sweeper = engine::FindObjectOfType<SaodicheController>();
    auto* mgr = engine::FindObjectOfType<game::Scene2Manager>();
    if (!sweeper || !mgr) {
        p.fail("businesszone: no sweeper or level manager");
        co_return;
    }
    engine::Handle<SaodicheController> sweeperH(sweeper);
    engine::Handle<game::Scene2Manager> mgrH(mgr);
    const auto inputOn = [sweeperH] { return sweeperH && sweeperH->inputSubscribed; };
    const auto x = [sweeperH] { return sweeperH ? sweeperH->transform().position().x : 0.0f; };
    game::autoplay::Steer steer{p, engine::Handle<game::BaseLvdaiCheController>(sweeper)};
    unsigned lookTick = 0;

    const auto waitInput = [&p, inputOn](bool on, double bound, std::string what) {
        return p.waitFor([inputOn, on] { return inputOn() == on; }, bound, std::move(what));
    };

    while (mgrH && !mgrH->ended()) {
        if (!inputOn()) {  // a bounce, the elevator or a job has the sweeper
            p.releaseAll();
            const engine::RoutineHandle back =
                waitInput(true, kJobBound, "businesszone: the sweeper's input did not come back");
            co_await back;
            continue;
        }
        engine::GameObject* target = ++lookTick % kLookEvery == 0 ? targetAhead(p, x()) : nullptr;
        if (target) {
            const std::string name = target->name();
            p.releaseAll();
            co_await engine::WaitForSeconds(0.3f);  // the lifted finger's brake
            engine::Handle<engine::GameObject> tapped(*target);
            co_await p.tap(*target);
            // A job takes the input; the hanging cone only drops (its collider goes off while it
            // falls and the input is back at once). (Each wait is made before it is awaited: no
            // temporaries live across a suspension.)
            const engine::RoutineHandle reacted = p.waitFor(
                [inputOn, tapped] { return !inputOn() || !tapped || !game::autoplay::Tappable(*tapped); }, 2,
                "businesszone: no reaction to the tap on '" + name + "'");
            co_await reacted;
            const engine::RoutineHandle done =
                waitInput(true, kJobBound, "businesszone: '" + name + "' kept the sweeper");
            co_await done;
            continue;
        }
        if (lookTick % kLookEvery == 0 && coneFalling(p, x())) {
            p.releaseAll();
            const engine::RoutineHandle landed = p.waitFor(
                [&p] { return !p.find("Xiangguo") || game::autoplay::Tappable(*p.find("Xiangguo")); }, 4,
                "businesszone: the pine cone did not land");
            co_await landed;
            continue;
        }
        steer.step(true);
        co_await engine::NextFrame{};
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("businesszone", 600, playBusinesszone);

}  // namespace
