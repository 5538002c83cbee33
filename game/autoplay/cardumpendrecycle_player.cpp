// Plays the tyre recycling game as a child would: each tyre dragged from the conveyor into the
// mixer with one finger (a miss sends it home and it is dragged again), then, once the pieces
// lie in the water, one tap on the lid. It reads the scene only to see where things are and
// whether they are done; everything it does goes through finger input.
#include "engine/autoplay/pilot.h"
#include "engine/render/camera.h"

namespace {

using engine::autoplay::Pilot;

constexpr const char* kTyres[] = {"轮胎1", "轮胎2", "轮胎3"};
constexpr double kCoolDown = 3.2;  // a tyre can be picked 3 s after the last one went in
constexpr int kTriesPerTyre = 3;

// A point over the mixer's funnel, projected now (the camera may have moved).
std::optional<engine::Vec2> overMixer(Pilot& p) {
    engine::GameObject* mixer = p.find("搅拌器");
    engine::Camera* cam = engine::Camera::main();
    if (!mixer || !cam) return std::nullopt;
    const engine::Vec3 s = cam->worldToScreenPoint(mixer->transform().position() + engine::Vec3{0, 0.9f, 0});
    return engine::Vec2{s.x, s.y};
}

bool allPiecesWet(Pilot& p) {
    for (const char* name : kTyres) {
        engine::GameObject* tyre = p.find(name);
        if (!tyre) continue;
        for (auto& piece : tyre->children())
            if (piece->activeInHierarchy() && !piece->compareTag("WheelInWater")) return false;
    }
    return true;
}

engine::Routine playRecycle(Pilot& p) {
    // The tyres ride in; the drag handlers are on at about 5 s.
    co_await engine::WaitForSeconds(6);
    for (const char* name : kTyres) {
        for (int attempt = 0; attempt < kTriesPerTyre; ++attempt) {
            engine::GameObject* tyre = p.find(name);
            if (!tyre) {
                p.fail(std::string("no tyre '") + name + "' in the scene");
                co_return;
            }
            if (!tyre->compareTag("Interactive")) break;
            auto from = p.screenPointOf(*tyre);
            auto to = overMixer(p);
            if (!from || !to) {
                p.fail(std::string("tyre '") + name + "' or the mixer is not on the screen");
                co_return;
            }
            co_await p.drag(*from, *to, 0.5);
            // In the mixer: the next pick waits for the cool-down; sent home: it flies back in 1 s.
            co_await engine::WaitForSeconds(kCoolDown);
        }
        if (engine::GameObject* tyre = p.find(name); tyre && tyre->compareTag("Interactive")) {
            p.fail(std::string("tyre '") + name + "' never went into the mixer");
            co_return;
        }
    }

    Pilot* pilot = &p;
    co_await p.waitFor([pilot] { return allPiecesWet(*pilot); }, 40, "every piece in the water");
    // The lid listens about 1 s after the last piece is wet; its hint shows 2 s later.
    co_await engine::WaitForSeconds(3);
    co_await p.tap("Lid");
    co_await p.waitForLog("Game Over", 30);
    // The celebration and its analytics event come 2 s later; "title" is loaded 4 s after that.
    co_await p.waitFor([pilot] { return pilot->traced("analytics"); }, 5, "the end analytics event");
}

const engine::autoplay::PlayerRegistrar reg("cardumpendrecycle", 120, playRecycle);

}  // namespace
