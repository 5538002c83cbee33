// The automated player of the garbage-truck drive ("village"): holds a finger to the right of the
// truck and presses again every few seconds (the truck does not see a finger that was already down
// when its steering came back), and taps the purple dinosaur's box once it can be tapped.
#include <cmath>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/lajiche_controller.h"

namespace {

using engine::autoplay::Pilot;

constexpr float kPressAgain = 3;     // seconds a press is held before the finger lifts and goes down again
constexpr float kDinoBoxReach = 14;  // the box is tapped once the truck is this near

engine::Routine playVillage(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* mgr = engine::FindObjectOfType<game::Scene4Manager>();
    if (!mgr || !mgr->m_lajiche) {
        p.fail("village: no level manager or truck");
        co_return;
    }
    engine::Handle<game::Scene4Manager> mgrH(mgr);
    bool dinoTapped = false;
    while (mgrH && !mgrH->ended()) {
        engine::GameObject* box = p.find("DinoRubbishBox");
        const float truckX = mgrH->m_lajiche ? mgrH->m_lajiche->transform().position().x : 0;
        if (!dinoTapped && box && game::autoplay::Tappable(*box) &&
            std::fabs(box->transform().position().x - truckX) < kDinoBoxReach) {
            dinoTapped = true;
            p.releaseAll();
            co_await engine::WaitForSeconds(0.3f);
            co_await p.tap(*box);
            co_await engine::WaitForSeconds(6.5f);  // the truck empties the box
            continue;
        }
        p.down(game::autoplay::HoldPoint(p, true));
        co_await engine::WaitForSeconds(kPressAgain);
        p.releaseAll();
        co_await engine::WaitForSeconds(0.1f);
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("village", 600, playVillage);

}  // namespace
