// The automated player of the garbage-truck drive ("village"): holds a finger to the right of the
// truck and presses again every few seconds (the truck does not see a finger that was already down
// when its steering came back), taps the roadside bin, the treasure box and the purple dinosaur's
// box once each as the truck comes near them, and when the truck makes no progress for a while
// lifts, presses again and taps the nearest tap target ahead.
#include <array>
#include <cmath>
#include <string_view>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/lajiche_controller.h"

namespace {

using engine::autoplay::Pilot;

constexpr float kPressAgain = 3;    // seconds a press is held before the finger lifts and goes down again
constexpr float kReach = 14;        // a box is tapped once the truck is this near
constexpr float kStallSeconds = 3;  // no progress for this long: something is in the way
constexpr float kStallReach = 30;   // then the nearest box this near is tapped
constexpr float kEmptyBin = 6.5f;   // the truck drives to a tapped bin and empties it
constexpr float kOpenBox = 2;       // the treasure box opens where it stands

// The boxes a child taps on the way, in the order they come; the shack's button is left to its zone.
constexpr std::array<std::string_view, 3> kBoxes{"垃圾桶1", "TreasureBox", "DinoRubbishBox"};

engine::GameObject* nearestAhead(Pilot& p, float truckX, float reach, const std::array<bool, 3>& tapped) {
    engine::GameObject* best = nullptr;
    float bestDx = reach;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        engine::GameObject* o = tapped[i] ? nullptr : p.find(kBoxes[i]);
        if (!o || !game::autoplay::Tappable(*o)) continue;
        const float dx = std::fabs(o->transform().position().x - truckX);
        if (dx < bestDx) best = o, bestDx = dx;
    }
    return best;
}

engine::Routine playVillage(Pilot& p) {
    co_await engine::WaitForSeconds(0.5f);
    auto* mgr = engine::FindObjectOfType<game::Scene4Manager>();
    if (!mgr || !mgr->m_lajiche) {
        p.fail("village: no level manager or truck");
        co_return;
    }
    engine::Handle<game::Scene4Manager> mgrH(mgr);
    std::array<bool, 3> tapped{};
    float lastX = mgr->m_lajiche->transform().position().x;
    double lastProgress = engine::Time::time();
    while (mgrH && !mgrH->ended()) {
        const float truckX = mgrH->m_lajiche ? mgrH->m_lajiche->transform().position().x : 0;
        // Progress is only asked of a truck the finger steers (not while it empties a bin or brakes).
        const bool steerable =
            mgrH->m_lajiche && mgrH->m_lajiche->car && mgrH->m_lajiche->car->touchSubscribed;
        if (truckX > lastX + 0.5f || !steerable) lastX = truckX, lastProgress = engine::Time::time();
        const bool stalled = engine::Time::time() - lastProgress > kStallSeconds;
        // A stalled truck taps whatever is nearest; otherwise a box comes up within reach.
        engine::GameObject* box = nearestAhead(p, truckX, stalled ? kStallReach : kReach, tapped);
        if (box) {
            for (size_t i = 0; i < kBoxes.size(); ++i)
                if (box->name() == kBoxes[i]) tapped[i] = true;
            p.releaseAll();
            co_await engine::WaitForSeconds(0.3f);
            co_await p.tap(*box);
            co_await engine::WaitForSeconds(box->name() == "TreasureBox" ? kOpenBox : kEmptyBin);
            lastProgress = engine::Time::time();
            continue;
        }
        if (stalled) lastProgress = engine::Time::time();  // nothing left to tap: press again below
        p.down(game::autoplay::HoldPoint(p, true));
        co_await engine::WaitForSeconds(kPressAgain);
        p.releaseAll();
        co_await engine::WaitForSeconds(0.1f);
    }
    p.releaseAll();
}

const engine::autoplay::PlayerRegistrar kPlayer("village", 600, playVillage);

}  // namespace
