// The pose of a skeleton for what its tracks play now: each bone's local values and its
// transform in skeleton space, and each slot's colour and shown piece. Tracks apply in order
// over the setup pose; an entry cross-fading from another blends from that one's held pose.
// Pure data in skeleton units (y up), shared by the renderer and by tests.
#pragma once
#include <vector>

#include "engine/anim/skeleton_state.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    // Translation, then rotation (degrees), then scale, as a bone or piece places its content.
    static Affine2 place(Vec2 at, float rotation, Vec2 scale);
};

struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SlotPose {
    Color color;
    int piece = -1;
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<Affine2> world;  // bone space -> skeleton space
    std::vector<SlotPose> slots;
};

// Fills `out` (reusing its storage) with the pose of `state` over `data`.
void poseSkeleton(const SkeletonData& data, const SkeletonState& state, SkeletonPose& out);

// The pose of one animation at time t over the setup pose (tests, tools).
void poseAnimation(const SkeletonData& data, const SkeletonAnimationDef& anim, float t, SkeletonPose& out);

}  // namespace engine
