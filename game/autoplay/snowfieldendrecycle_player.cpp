// Plays the snowfield's paper-pulping game as a child would: once the paddle's hint shows it
// circles a finger clockwise around the paddle for a little over three turns, aims the water
// shooter along the belt while the sheets are rinsed, then waits for the spool wheel's hint, presses on the
// wheel and cranks it clockwise in small steps until the game says "GameOver", and watches for the
// celebration and the load of the title. It reads the scene only to see where things are and which hint shows
// (a shown hint is a copy named by its index).
#include <cmath>
#include <optional>

#include "engine/autoplay/pilot.h"

namespace {

using engine::Vec2;
using engine::autoplay::Pilot;

constexpr float kPi = 3.14159265f;
constexpr float kStirRadius = 150;
constexpr float kStirStep = 10;
constexpr float kStirDegrees = 1110;  // a little over three turns
constexpr float kCrankRadius = 110;
constexpr float kCrankStep = 4;
constexpr int kMostCrankSteps = 800;
constexpr float kAimAlong = 300;  // screen pixels the cannon is dragged along the belt

Vec2 onCircle(Vec2 centre, float radius, float deg) {
    return {centre.x + radius * std::cos(deg * kPi / 180), centre.y + radius * std::sin(deg * kPi / 180)};
}

engine::Routine playPulping(Pilot& p) {
    Pilot* pilot = &p;
    co_await p.waitFor([pilot] { return pilot->find("0") != nullptr; }, 12, "the paddle's hint");
    const std::optional<Vec2> paddle = p.screenPointOf("StirFan");
    if (!paddle) {
        p.fail("the paddle is not on the screen");
        co_return;
    }
    float a = 90;  // clockwise on screen: the angle falls
    p.down(onCircle(*paddle, kStirRadius, a));
    co_await engine::NextFrame{};
    for (float done = 0; done < kStirDegrees; done += kStirStep) {
        a -= kStirStep;
        p.move(onCircle(*paddle, kStirRadius, a));
        co_await engine::NextFrame{};
    }
    p.up();
    co_await engine::NextFrame{};

    // Rinsing: the water shooter's hint shows; the cannon is aimed along the belt for a moment.
    co_await p.waitFor([pilot] { return pilot->find("1") != nullptr; }, 12, "the water shooter's hint");
    if (const std::optional<Vec2> shooter = p.screenPointOf("Shooter")) {
        co_await p.drag(*shooter, *shooter + Vec2{kAimAlong, -kAimAlong / 4}, 1.5);
    } else {
        p.fail("the water shooter is not on the screen");
        co_return;
    }
    co_await p.waitFor([pilot] { return pilot->find("2") != nullptr; }, 30, "the spool wheel's hint");
    const std::optional<Vec2> wheel = p.screenPointOf("RollWheel");
    if (!wheel) {
        p.fail("the spool wheel is not on the screen");
        co_return;
    }
    p.down(*wheel);
    co_await engine::NextFrame{};
    a = 90;
    p.move(onCircle(*wheel, kCrankRadius, a));
    co_await engine::NextFrame{};
    for (int i = 0; i < kMostCrankSteps && !p.logged("GameOver"); ++i) {
        a -= kCrankStep;
        p.move(onCircle(*wheel, kCrankRadius, a));
        co_await engine::NextFrame{};
    }
    p.up();
    co_await p.waitForLog("GameOver", 2);
    co_await p.waitFor(
        [pilot] {
            return pilot->traced("scene_load_request", {{"scene", "title"}});
        },
        3, "the load of \"title\"");
}

const engine::autoplay::PlayerRegistrar reg("snowfieldendrecycle", 120, playPulping);

}  // namespace
