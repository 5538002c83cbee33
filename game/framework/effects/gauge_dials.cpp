/*
 * Starts one endless back-and-forth rotation per live dial, relative to the dial's own pose;
 * handles that no longer resolve are skipped, and no tween is kept here for stopping later.
 */
#include "game/framework/effects/gauge_dials.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace game {

void SwingGaugeDials(const std::vector<engine::Handle<engine::GameObject>>& dials) {
    for (auto& h : dials)
        if (auto* dial = h.get())
            engine::tween::rotate(*dial, {0, 0, engine::Random::range(70.0f, 110.0f)},
                                  engine::Random::range(2.0f, 3.5f), engine::RotateMode::Beyond360,
                                  engine::Space::Self)
                .relative()
                .ease(engine::Ease::OutBack)
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

}  // namespace game
