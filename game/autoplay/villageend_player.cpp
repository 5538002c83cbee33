// Plays the recycling plant as a child would: once the truck has tipped its piles and the piles
// listen, a tap on one of them; when the camera has reached the conveyor, a slow sweep of a held
// finger along the belt so the magnet crane picks up metal, then a lift; once the camera is back
// in the yard, the next pile, three times. It reads the scene only to see where things are and
// whether they are done; everything it does goes through finger input.
#include <cmath>
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "game/autoplay/tracked_steer.h"
#include "game/levels/villageend/scene4_end_manager.h"

namespace {

using engine::autoplay::Pilot;
using game::Scene4EndManager;

constexpr float kSweepLeftX = 16.5f;
constexpr float kSweepRightX = 27;
constexpr float kAboveBelt = 1.4f;  // the crane hangs 1.5 below the finger: just over the parts
constexpr double kSweepSeconds = 3;
const engine::Vec3 kParkAbove{24, -7, 0};  // lifted high, so parts ride on beneath it

// A delivered pile that still listens to taps, or null.
engine::GameObject* pileToTap(const Scene4EndManager& mgr) {
    for (const auto& h : mgr.lajidui) {
        engine::GameObject* pile = h.get();
        if (!pile || !pile->activeInHierarchy()) continue;
        for (auto& child : pile->children())
            if (game::autoplay::Tappable(*child)) return child.get();
    }
    return nullptr;
}

std::optional<engine::Vec2> screenOf(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vec3 s = cam->worldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
}

// A point `kAboveBelt` over the belt's top line at world x.
std::optional<engine::Vec3> overBelt(Pilot& p, float x) {
    engine::GameObject* belt = p.find("传送带");
    if (!belt) return std::nullopt;
    const engine::Vec3 c = belt->transform().position();
    const float slope = std::tan(belt->transform().signedAngleZ() * 3.14159265f / 180);
    return engine::Vec3{x, c.y + (x - c.x) * slope + kAboveBelt, 0};
}

bool cameraAt(engine::Vec3 where) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 p = cam->transform().position();
    return std::fabs(p.x - where.x) < 0.05f && std::fabs(p.y - where.y) < 0.05f;
}

engine::Routine playPlant(Pilot& p) {
    co_await engine::WaitForSeconds(0.5);
    auto* found = engine::FindObjectOfType<Scene4EndManager>();
    if (!found) {
        p.fail("villageend: no Scene4EndManager");
        co_return;
    }
    engine::Handle<Scene4EndManager> mgr(found);
    Scene4EndManager* m = found;
    co_await p.waitFor([&mgr] { return mgr && mgr->tapListening(); }, 20, "the piles to listen to taps");
    for (int cycle = 0; cycle < Scene4EndManager::kPiles; ++cycle) {
        if (!mgr) co_return;
        engine::GameObject* target = pileToTap(*m);
        if (!target) {
            p.fail("no rubbish pile left to tap in cycle " + std::to_string(cycle + 1));
            co_return;
        }
        const auto* box = target->getComponent<engine::BoxCollider>();
        auto where = screenOf(target->transform().position() + (box ? box->center : engine::Vec3{}));
        if (!where) {
            p.fail("the pile is not on the screen");
            co_return;
        }
        co_await p.tapAt(*where);
        co_await p.waitFor([&mgr] { return !mgr || !mgr->tapListening(); }, 2, "the pile to be taken");
        // The camera reaches the conveyor 17 s after the tap; the magnet listens from 12 s.
        co_await p.waitFor([] { return cameraAt(Scene4EndManager::kCameraAtBelt); }, 20,
                           "the camera at the conveyor");
        // A held finger over the belt's upper part sweeps down along it, then lifts the crane
        // high above the belt before letting go, so later parts ride on beneath it.
        auto a = overBelt(p, kSweepLeftX);
        auto b = overBelt(p, kSweepRightX);
        auto from = a ? screenOf(*a) : std::nullopt;
        auto to = b ? screenOf(*b) : std::nullopt;
        auto park = screenOf(kParkAbove);
        if (!from || !to || !park) {
            p.fail("the conveyor is not on the screen");
            co_return;
        }
        p.down(*from);
        co_await engine::WaitForSeconds(0.3);
        const int steps = static_cast<int>(kSweepSeconds * 60);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            p.move({from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t});
            co_await engine::WaitForSeconds(0);
        }
        p.move(*park);
        co_await engine::WaitForSeconds(0.8);
        p.up();
        if (cycle + 1 < Scene4EndManager::kPiles) {
            co_await p.waitFor(
                [&mgr] { return !mgr || (mgr->tapListening() && cameraAt(Scene4EndManager::kCameraHome)); },
                45, "the next pile to be chosen");
        }
    }
    co_await p.waitForLog("Game Over", 45);
}

const engine::autoplay::PlayerRegistrar reg("villageend", 180, playPlant);

}  // namespace
