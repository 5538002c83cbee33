// The placeholder figure of a skeleton, posed for what its tracks play now: each part's shapes
// moved by the motion its data gives for the animation of each track (tracks add up; the
// highest track that says so decides whether a part shows). Pure geometry in skeleton units,
// shared by the renderer and by tests.
#pragma once
#include <vector>

#include "engine/anim/skeleton_state.h"

namespace engine {

struct PosedShape {
    std::vector<Vec2> outline;  // skeleton-local points, convex
    Color color;                // the shape's colour times the skeleton's
};

// Fills `out` (reusing its storage) with the visible shapes in draw order.
void posePlaceholder(const SkeletonData& data, const SkeletonState& state, Color tint,
                     std::vector<PosedShape>& out);

}  // namespace engine
