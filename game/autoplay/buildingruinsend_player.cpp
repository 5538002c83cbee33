// Plays the crusher yard as a child would: taps a block, waits while the crane carries it to
// the crusher and it breaks, then gives every metal or ship part ("Part") a short tap so it
// flies to the iron box, and does that for all four blocks. It reads the scene only to see where
// things are and whether a cycle is done; everything it does goes through finger input.
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/buildingruinsend/scene3_end_manager.h"
#include "game/levels/buildingruinsend/scene3_part_controller.h"

namespace {

using engine::autoplay::Pilot;
using game::Scene3EndManager;
using game::Scene3PartController;

constexpr const char* kBlocks[] = {"Piece1", "Piece2", "Piece3", "Piece4"};
constexpr double kCraneToBreak = 7.1;  // crane steps 1 to 6 and the second until the parts are loose

bool onScreen(Pilot& p, const engine::GameObject& obj) {
    auto s = p.screenPointOf(obj);
    const engine::Vec2 size = p.screenSize();
    return s && s->x > 20 && s->x < size.x - 20 && s->y > 20 && s->y < size.y - 20;
}

// A waiting part of the block the finger can reach now, or null.
engine::GameObject* nextPart(Pilot& p, engine::GameObject& block) {
    for (auto& child : block.children()) {
        if (child->name() != Scene3PartController::kWaitingName) continue;
        auto* part = child->getComponent<Scene3PartController>();
        if (part && !part->isDraging && onScreen(p, *child)) return child.get();
    }
    return nullptr;
}

engine::Routine playCrusherYard(Pilot& p) {
    Scene3EndManager* m = engine::FindObjectOfType<Scene3EndManager>();
    if (!m) {
        p.fail("buildingruinsend: no Scene3EndManager");
        co_return;
    }
    engine::Handle<Scene3EndManager> manager(m);
    for (const char* name : kBlocks) {
        co_await p.waitFor([&manager] { return manager && manager->tapEnabled; }, 15,
                           std::string("taps on the blocks before '") + name + "'");
        engine::GameObject* block = p.find(name);
        if (!block) {
            p.fail(std::string("buildingruinsend: no block '") + name + "'");
            co_return;
        }
        engine::Handle<engine::GameObject> blockH(block);
        co_await p.tap(*block);
        co_await engine::WaitForSeconds(kCraneToBreak);
        while (blockH && manager && manager->AnyPartLeft()) {
            if (engine::GameObject* part = nextPart(p, *blockH))
                co_await p.tap(*part);
            else
                co_await engine::WaitForSeconds(0.2);
        }
    }
    co_await p.waitForLog("Game Over", 6);
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"scene", "buildingruinsendrecycle"}});
        },
        4, "the load of \"buildingruinsendrecycle\"");
}

const engine::autoplay::PlayerRegistrar reg("buildingruinsend", 150, playCrusherYard);

}  // namespace
