// The automated player of the ruins drive ("buildingruins"): holds a finger to the right of the
// hammer vehicle, lifts it and taps the lift lever when the vehicle has come up to it, waits for the
// ride down, and when the vehicle makes no progress taps the nearest breakable thing ahead that is
// within reach; it lets every strike and ride run until the vehicle has its input back.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chuiche_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::ChuicheController;

constexpr std::array<std::string_view, 7> kTargets{"BrokenLight", "Diaosulong", "BrokenHouse", "Baoshidui",
                                                   "Zhuzi",       "Zhuzi2",     "Tower"};
constexpr float kLeverReach = 6;       // the lever is tapped once the vehicle is this near its stop
constexpr float kTargetAhead = 12;     // a stalled vehicle taps a target at most this far ahead
constexpr double kStallSeconds = 3;    // no progress for this long: something is in the way
constexpr double kReactionBound = 20;  // longest a strike or a ride may hold the vehicle

engine::GameObject* targetAhead(Pilot& p, const engine::Vec3& at) {
    engine::GameObject* best = nullptr;
    float bestDx = kTargetAhead;
    for (std::string_view name : kTargets) {
        engine::GameObject* o = p.find(name);
        if (!o || !game::autoplay::Tappable(*o)) continue;
        const engine::Vec3 t = o->transform().position();
        const float dx = t.x - at.x;
        if (dx > -2 && dx <= bestDx && t.y - at.y <= game::Scene3Manager::kMaxTapAbove) best = o, bestDx = dx;
    }
    return best;
}

engine::Routine playBuildingruins(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* car = engine::FindObjectOfType<ChuicheController>();
    auto* mgr = engine::FindObjectOfType<game::Scene3Manager>();
    if (!car || !mgr) {
        p.fail("buildingruins: no hammer vehicle or level manager");
        co_return;
    }
    engine::Handle<ChuicheController> carH(car);
    engine::Handle<game::Scene3Manager> mgrH(mgr);
    const auto inputOn = [carH] { return carH && carH->inputSubscribed; };
    const auto pos = [carH] { return carH ? carH->transform().position() : engine::Vec3{}; };
    game::autoplay::Steer steer{p, engine::Handle<game::BaseLvdaiCheController>(carH.get())};
    const auto waitInput = [&p, inputOn](bool on, double bound, std::string what) {
        return p.waitFor([inputOn, on] { return inputOn() == on; }, bound, std::move(what));
    };
    bool rodeDown = false;
    float lastX = pos().x;
    double lastProgress = engine::Time::time();

    while (mgrH && !mgrH->ended()) {
        if (!inputOn()) {  // a strike, a ride or a bump has the vehicle
            p.releaseAll();
            const engine::RoutineHandle back =
                waitInput(true, kReactionBound, "buildingruins: the input did not come back");
            co_await back;
            lastProgress = engine::Time::time();
            continue;
        }
        engine::GameObject* tap = nullptr;
        engine::GameObject* lever = p.find("Jiguan");
        if (!rodeDown && lever && game::autoplay::Tappable(*lever) &&
            std::fabs(pos().x - game::Scene3Manager::kLeverX) <= kLeverReach &&
            lever->transform().position().y - pos().y <= game::Scene3Manager::kMaxTapAbove) {
            tap = lever;
            rodeDown = true;
        } else if (engine::Time::time() - lastProgress > kStallSeconds) {
            tap = targetAhead(p, pos());
            lastProgress = engine::Time::time();
        }
        if (tap) {
            const std::string name = tap->name();
            p.releaseAll();
            co_await engine::WaitForSeconds(0.3f);  // the lifted finger's brake
            co_await p.tap(*tap);
            const engine::RoutineHandle reacted =
                waitInput(false, 2, "buildingruins: no reaction to the tap on '" + name + "'");
            co_await reacted;
            continue;
        }
        if (pos().x > lastX + 0.5f) {
            lastX = pos().x;
            lastProgress = engine::Time::time();
        }
        steer.step(true);
        co_await engine::NextFrame{};
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("buildingruins", 600, playBuildingruins);

}  // namespace
