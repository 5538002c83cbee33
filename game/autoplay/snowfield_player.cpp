// The automated player of the snow-plough drive ("snowfield"): holds a finger to the right of the
// plough and presses again every few seconds (the plough does not see a finger that was already down
// when its steering came back), so it pushes the piles and the stuck car by itself; when the car
// wash has zoomed in and waits, it taps the roller once the hint shows, then holds right again
// until the end trigger.
#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/snowfield/scene5_car_wash.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chanxueche_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::Scene5Xichejian;

constexpr float kPressAgain = 3;   // seconds a press is held before the finger lifts and goes down again
constexpr double kWashBound = 20;  // longest the wash may keep the steering after the tap

engine::Routine playSnowfield(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* mgr = engine::FindObjectOfType<game::Scene5Manager>();
    if (!mgr || !mgr->m_chanxueche || !mgr->m_chanxueche->m_car || !mgr->m_xiche) {
        p.fail("snowfield: no level manager, plough or car wash");
        co_return;
    }
    engine::Handle<game::Scene5Manager> mgrH(mgr);
    engine::Handle<game::Car> car = mgr->m_chanxueche->m_car;
    engine::Handle<Scene5Xichejian> wash = mgr->m_xiche;
    while (mgrH && !mgrH->ended()) {
        if (wash && wash->phase() == Scene5Xichejian::Phase::Waiting) {
            p.releaseAll();
            co_await engine::WaitForSeconds(Scene5Xichejian::kHintAfter + 0.2f);  // the hint shows
            co_await p.tap(Scene5Xichejian::kRollerName);
            const engine::RoutineHandle back = p.waitFor(
                [wash, car] {
                    return !wash ||
                           (wash->phase() == Scene5Xichejian::Phase::Done && car && car->touchSubscribed);
                },
                kWashBound, "snowfield: the car wash did not give the steering back");
            co_await back;
            continue;
        }
        p.down(game::autoplay::HoldPoint(p, true));
        co_await engine::WaitForSeconds(kPressAgain);
        p.releaseAll();
        co_await engine::WaitForSeconds(0.1f);
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("snowfield", 600, playSnowfield);

}  // namespace
