// A bare Box2D world rebuilt from the game's live one: every body with its state and mass, every
// fixture with the game's layer matrix folded into Box2D's own filter bits, every joint the engine
// makes; no contact listener, no filter callback, no destruction listener. Stepping it alone gives
// the solver's own cost for the game's world at that moment.
#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>

namespace engine {
class PhysicsSystem;
}

namespace bench {

struct BareWorld {
    std::unique_ptr<b2World> world;
    int bodies = 0, fixtures = 0, joints = 0;
    // Why the copy filters differently from the game (empty when it filters the same pairs).
    std::string inexact;
    void step(float dt) const;  // with the game's iteration counts
};

BareWorld rebuildBare(engine::PhysicsSystem& physics);

}  // namespace bench
