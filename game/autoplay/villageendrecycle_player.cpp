// Plays the waste-to-energy plant as a child would: a finger pressed on the garbage bag (still on
// the belt or waiting at the furnace) drags it over the furnace's mouth and holds it there a
// moment before lifting; then the fire button is held for two seconds; the second bag the same
// way. It reads the scene only to see where things are and whether they are done; everything it
// does goes through finger input.
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/render/camera.h"
#include "game/levels/villageendrecycle/village_end_recycle_manager.h"

namespace {

using engine::autoplay::Pilot;
using game::VillageEndRecycleManager;

constexpr int kTries = 3;

std::optional<engine::Vec2> screenOf(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vec3 s = cam->worldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
}

engine::Routine playFurnace(Pilot& p) {
    co_await engine::WaitForSeconds(1.0);
    auto* found = engine::FindObjectOfType<VillageEndRecycleManager>();
    if (!found) {
        p.fail("villageendrecycle: no VillageEndRecycleManager");
        co_return;
    }
    engine::Handle<VillageEndRecycleManager> mgr(found);
    for (size_t bagIndex = 0; bagIndex < 2; ++bagIndex) {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (!mgr) co_return;
            engine::GameObject* bag = mgr->garbages[bagIndex].get();
            if (!bag || !bag->compareTag(VillageEndRecycleManager::kInteractive)) break;
            const engine::Vec4 box = mgr->releaseBoxSize;
            auto from = p.screenPointOf(*bag);
            auto to = screenOf({(box.x + box.z) / 2, (box.y + box.w) / 2, 0});
            if (!from || !to) {
                p.fail("the bag or the furnace's mouth is not on the screen");
                co_return;
            }
            p.down(*from);
            co_await engine::WaitForSeconds(0.1);
            const int steps = 40;
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / steps;
                p.move({from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t});
                co_await engine::WaitForSeconds(0);
            }
            co_await engine::WaitForSeconds(0.3);  // the bag closes in on the finger
            p.up();
            co_await engine::WaitForSeconds(1.5);
        }
        engine::GameObject* bag = mgr ? mgr->garbages[bagIndex].get() : nullptr;
        if (bag && bag->compareTag(VillageEndRecycleManager::kInteractive)) {
            p.fail("bag " + std::to_string(bagIndex + 1) + " never went into the furnace");
            co_return;
        }
        co_await engine::WaitForSeconds(0.6);
        auto button = p.screenPointOf(VillageEndRecycleManager::kFireButtonName);
        if (!button) {
            p.fail("the fire button is not on the screen");
            co_return;
        }
        co_await p.hold(*button, 2.0);
        if (bagIndex == 0) {
            co_await p.waitFor([&mgr] { return !mgr || mgr->setIndex() == 1; }, 12, "the second bag");
            co_await engine::WaitForSeconds(2.5);  // it rides to the furnace
        }
    }
    co_await p.waitForLog("Game Over", 30);
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"scene", "title"}});
        },
        4, "the load of \"title\"");
}

const engine::autoplay::PlayerRegistrar reg("villageendrecycle", 120, playFurnace);

}  // namespace
