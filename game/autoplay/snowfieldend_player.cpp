// Plays the snowfield's end scene as a child would: once the plough has pushed the snowball to the
// machine it taps the snowball, and once sorting has begun it taps each piece of rubbish that is
// in sight and not yet sorted (a tap sends a piece into its own box, also a plastic piece held in
// the check box) until the scene says "GameOver" and asks for the recycling scene. It reads the
// scene only to see where things are and whether they are sorted.
#include <vector>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/snowfieldend/scene5_rubbish.h"

namespace {

using engine::autoplay::Pilot;

constexpr double kSnowballListens = 6.5;  // the tap is heard from about 4.6 s
constexpr double kSortingStarts = 7.5;    // sorting begins 7 s after the tap
constexpr double kFlight = 2.2;           // a tapped piece's flight into its box

bool onScreen(Pilot& p, const engine::GameObject& obj) {
    auto at = p.screenPointOf(obj);
    const engine::Vec2 size = p.screenSize();
    return at && at->x > 10 && at->y > 10 && at->x < size.x - 10 && at->y < size.y - 10;
}

// A piece in sight that is neither sorted nor on its way.
engine::GameObject* nextPiece(Pilot& p) {
    for (auto* piece : engine::Runtime::current().findObjectsOfType<game::Scene5Rubbish>(false)) {
        engine::GameObject& obj = piece->gameObject();
        if (obj.name() == game::Scene5Rubbish::kName && !piece->isCollected && onScreen(p, obj)) return &obj;
    }
    return nullptr;
}

engine::Routine playSnowfieldEnd(Pilot& p) {
    Pilot* pilot = &p;
    co_await engine::WaitForSeconds(kSnowballListens);
    co_await p.tap("雪球");
    co_await p.waitFor(
        [pilot] {
            return pilot->traced("sound_play", {{"clip", "catch_snow_ser"}});
        },
        2, "the hands to take the snowball");
    co_await engine::WaitForSeconds(kSortingStarts);
    double waited = 0;
    while (!p.logged("GameOver")) {
        if (engine::GameObject* piece = nextPiece(p)) {
            co_await p.tap(*piece);
            co_await engine::WaitForSeconds(kFlight);
            waited = 0;
            continue;
        }
        co_await engine::WaitForSeconds(0.25);
        waited += 0.25;
        if (waited > 20) {
            p.fail("no piece of rubbish to sort came along for 20 s, and the game is not over");
            co_return;
        }
    }
    co_await p.waitFor(
        [pilot] {
            return pilot->traced("scene_load_request", {{"scene", "snowfieldendrecycle"}});
        },
        4, "the load of \"snowfieldendrecycle\"");
}

const engine::autoplay::PlayerRegistrar reg("snowfieldend", 120, playSnowfieldEnd);

}  // namespace
