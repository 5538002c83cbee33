// Plays the steel works as a child would: carries every steel part from the heap into the pot
// with a finger, taps the lid, waits through the melt and the casting, then presses the cut
// button each time the press has stopped, and once sprays the sticks by dragging the water tap.
// It reads the scene only to see where things are and what is ready; everything it does goes
// through finger input.
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/buildingruinsendrecycle/building_ruin_recycle_manager.h"
#include "game/levels/buildingruinsendrecycle/steel_part.h"

namespace {

using engine::autoplay::Pilot;
using game::BuildingRuinRecycleManager;
using game::SteelPart;

constexpr int kCarrySteps = 20;

SteelPart* nextPart(Pilot& p, BuildingRuinRecycleManager& m) {
    for (auto& h : m.steelParts)
        if (SteelPart* part = h.get(); part && part->gameObject().compareTag("Interactive") &&
                                       !part->isPressed && p.screenPointOf(part->gameObject()))
            return part;
    return nullptr;
}

bool anyPartLeft(const BuildingRuinRecycleManager& m) {
    for (auto& h : m.steelParts)
        if (h && h->gameObject().compareTag("Interactive")) return true;
    return false;
}

engine::Routine playSteelWorks(Pilot& p) {
    BuildingRuinRecycleManager* found = engine::FindObjectOfType<BuildingRuinRecycleManager>();
    if (!found) {
        p.fail("buildingruinsendrecycle: no BuildingRuinRecycleManager");
        co_return;
    }
    engine::Handle<BuildingRuinRecycleManager> m(found);
    co_await engine::WaitForSeconds(1.5);

    for (int tries = 0; m && anyPartLeft(*m) && tries < 20; ++tries) {
        SteelPart* part = nextPart(p, *m);
        auto pot = p.screenPointOf("Pot");
        if (!part || !pot) {
            co_await engine::WaitForSeconds(0.3);
            continue;
        }
        // Down on the part, along to the pot over a few physics steps, a short hold, up.
        const engine::Vec2 from = *p.screenPointOf(part->gameObject());
        p.down(from);
        for (int i = 1; i <= kCarrySteps; ++i) {
            co_await engine::WaitForFixedUpdate{};
            p.move(from + (*pot - from) * (static_cast<float>(i) / kCarrySteps));
        }
        co_await engine::WaitForSeconds(0.2);
        p.up();
        co_await engine::WaitForSeconds(0.3);
    }
    co_await p.waitFor([&m] { return m && m->lidInputArmed(); }, 5, "the lid to listen after the last part");
    co_await p.tap("PotLid");
    co_await p.waitFor([&m] { return m && m->cutButtonArmed(); }, 30,
                       "the cut button after the melt and casting");

    bool sprayed = false;
    while (m && !p.logged("Game Over")) {
        if (m->cutButtonArmed() && m->m_fingerGuideMgr && m->m_fingerGuideMgr->LiveGuide(2)) {
            co_await p.tap("CutButton");
            co_await engine::WaitForSeconds(1.3);
            if (!sprayed) {
                sprayed = true;
                auto tap = p.screenPointOf("水龙头");
                auto belt = p.screenPointOf("Belt");
                if (tap && belt) co_await p.drag(*tap, *belt, 1.0);
            }
        } else {
            co_await engine::WaitForSeconds(0.2);
        }
    }
    co_await p.waitForLog("Game Over", 1);
    Pilot* pilot = &p;
    co_await p.waitFor(
        [pilot] {
            return pilot->traced("analytics", {{"name", "EndExpBuildingRuins"}});
        },
        8, "the end analytics event");
}

const engine::autoplay::PlayerRegistrar reg("buildingruinsendrecycle", 150, playSteelWorks);

}  // namespace
