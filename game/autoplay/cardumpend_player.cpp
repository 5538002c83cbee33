// Plays the scrap-car press as a child would: one tap on the car in the middle of the tower,
// then, once the big claw has set it on the table, taps on its parts (wheels, lights, cover,
// then the engine once it has risen), one at a time while the small claw is free, and finally a
// tap on the press button. It reads the scene only to see where things are and whether they
// are done; everything it does goes through finger input.
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/physics/collider2d.h"

namespace {

using engine::autoplay::Pilot;

constexpr const char* kFrame = "Car06";
constexpr const char* kCar = "ScrapCar06";
constexpr double kClawTrip = 6.2;       // the small claw's trip takes 6 s
constexpr double kCoverToEngine = 7.3;  // the engine rises 7 s after the cover is tapped

engine::GameObject* partOf(Pilot& p, const char* name) {
    engine::GameObject* car = p.find(kCar);
    return car ? car->transform().find(name) : nullptr;
}

bool tappable(engine::GameObject* part) {
    auto* c = part ? part->getComponent<engine::Collider2D>() : nullptr;
    return c && c->enabled();
}

engine::Routine playPress(Pilot& p) {
    // The tower rolls in and listens from 3 s.
    co_await engine::WaitForSeconds(3.2);
    co_await p.tap(kFrame);
    co_await p.waitFor(
        [&p] {
            return p.traced("sound_play", {{"clip", "car_select"}});
        },
        2, "the car to be chosen");
    // The big claw carries the car to the table (10.25 s); its parts become tappable then.
    co_await p.waitFor([&p] { return tappable(partOf(p, "轮子")); }, 12,
                       "the car's parts to become tappable");
    co_await engine::WaitForSeconds(0.3);
    const std::pair<const char*, double> steps[] = {
        {"轮子", 0.4}, {"轮子", 0.4}, {"灯R", kClawTrip}, {"灯L", kClawTrip}, {"引擎盖", kCoverToEngine},
        {"引擎", 0.2}};
    for (auto [name, wait] : steps) {
        engine::GameObject* part = partOf(p, name);
        if (!tappable(part)) {
            p.fail(std::string("the car's part '") + name + "' is not there to tap");
            co_return;
        }
        co_await p.tap(*part);
        co_await engine::WaitForSeconds(wait);
    }
    // The bare car goes to the press; the button slides in and listens about 15.5 s later.
    co_await p.waitFor(
        [&p] {
            engine::GameObject* btn = p.find("PressCarBtn");
            return btn && btn->transform().localPosition().x < 0.5f;
        },
        20, "the press button to slide in");
    co_await engine::WaitForSeconds(1.2);
    co_await p.tap("PressCarBtn");
    co_await p.waitForLog("GameOver", 4);
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"scene", "cardumpendrecycle"}});
        },
        4, "the load of \"cardumpendrecycle\"");
}

const engine::autoplay::PlayerRegistrar reg("cardumpend", 90, playPress);

}  // namespace
