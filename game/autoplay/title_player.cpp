// The title: waits for the start button to slide in (1.5 s of intro, then a 2 s slide) and taps
// it. A tap that comes a frame too early is not seen, so it taps again until "choose" is asked for.
#include "engine/autoplay/pilot.h"

namespace {

using engine::autoplay::Pilot;

constexpr const char* kButton = "StartButton";

bool chooseRequested(Pilot& p) { return p.traced("scene_load_request", {{"scene", "choose"}}); }

engine::Routine playTitle(Pilot& p) {
    co_await p.waitFor(
        [&p] {
            engine::GameObject* b = p.find(kButton);
            return b && b->transform().localPosition().y > -0.01f;
        },
        6, "the start button to slide in");
    for (int attempt = 0; attempt < 5 && !chooseRequested(p); ++attempt) {
        co_await engine::WaitForSeconds(0.2);
        co_await p.tap(kButton);
    }
    co_await p.waitFor([&p] { return chooseRequested(p); }, 1, "the load of \"choose\"");
}

const engine::autoplay::PlayerRegistrar kTitle("title", 15, playTitle);

}  // namespace
