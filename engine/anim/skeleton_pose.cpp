/*
 * Builds a pose in stages: rest values are copied in, each playing track is blended over them in
 * index order, and the local bone values are then chained into skeleton-space transforms. The
 * blending steps index vectors that the first stage sizes, and the last stage reads finished local
 * values, so the order is fixed. Both public functions share these stages, but only the one fed
 * from a SkeletonState handles several tracks and cross-fades.
 */
#include "engine/anim/skeleton_pose.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

float lerp(float from, float to, float alpha) { return from + (to - from) * alpha; }

void setup(const SkeletonData& data, SkeletonPose& out) {
    out.bones.resize(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const SkeletonBone& b = data.bones[i];
        out.bones[i] = {b.position, b.rotation, b.scale};
    }
    out.slots.resize(data.slots.size());
    for (size_t i = 0; i < data.slots.size(); ++i) out.slots[i] = {data.slots[i].color, data.slots[i].piece};
}

// Moves the pose towards the animation's values at time t by `alpha` (1: takes them).
void apply(const SkeletonData& data, const SkeletonAnimationDef& anim, float t, float alpha,
           SkeletonPose& pose) {
    // A channel without keys is not touched, which lets the value from a lower track or the setup
    // pose show through.
    for (const BoneTimelines& tl : anim.bones) {
        const SkeletonBone& setupBone = data.bones[tl.bone];
        BonePose& b = pose.bones[tl.bone];
        // Keyed rotation and translation are offsets from the setup value, not from the current
        // pose: setup 30, key 15 and a pose at 90 give 67.5 at alpha 0.5.
        if (!tl.rotate.empty())
            b.rotation = lerp(b.rotation, setupBone.rotation + tl.rotate.sample(t)[0], alpha);
        if (!tl.translate.empty()) {
            auto v = tl.translate.sample(t);
            b.position = {lerp(b.position.x, setupBone.position.x + v[0], alpha),
                          lerp(b.position.y, setupBone.position.y + v[1], alpha)};
        }
        if (!tl.scale.empty()) {
            auto v = tl.scale.sample(t);
            b.scale = {lerp(b.scale.x, setupBone.scale.x * v[0], alpha),
                       lerp(b.scale.y, setupBone.scale.y * v[1], alpha)};
        }
    }
    for (const SlotTimelines& tl : anim.slots) {
        SlotPose& s = pose.slots[tl.slot];
        if (!tl.color.empty()) {
            auto v = tl.color.sample(t);
            s.color = {lerp(s.color.r, v[0], alpha), lerp(s.color.g, v[1], alpha),
                       lerp(s.color.b, v[2], alpha), lerp(s.color.a, v[3], alpha)};
        }
        // Runs after the colour timeline, so at alpha 1 it decides the opacity when both are
        // keyed.
        if (!tl.alpha.empty()) s.color.a = lerp(s.color.a, tl.alpha.sample(t)[0], alpha);
        // A piece index has no in-between, so it switches once the blend is half way.
        if (!tl.piece.empty() && alpha >= 0.5f) s.piece = tl.piece.sample(t);
    }
}

// What `from` keys and `to` does not goes back to `base` (the pose under this track) by alpha.
void fadeOut(const SkeletonAnimationDef& from, const SkeletonAnimationDef& to, const SkeletonPose& base,
             float alpha, SkeletonPose& pose) {
    for (size_t i = 0; i < pose.bones.size(); ++i) {
        // Bits set in `from` and clear in `to`: 0b011 against 0b001 leaves 0b010. Channels that
        // `to` keys were already blended by apply.
        uint8_t only = from.boneKeys[i] & ~to.boneKeys[i];
        if (!only) continue;
        BonePose& b = pose.bones[i];
        const BonePose& o = base.bones[i];
        if (only & kRotateKeys) b.rotation = lerp(b.rotation, o.rotation, alpha);
        if (only & kTranslateKeys)
            b.position = {lerp(b.position.x, o.position.x, alpha), lerp(b.position.y, o.position.y, alpha)};
        if (only & kScaleKeys)
            b.scale = {lerp(b.scale.x, o.scale.x, alpha), lerp(b.scale.y, o.scale.y, alpha)};
    }
    for (size_t i = 0; i < pose.slots.size(); ++i) {
        uint8_t only = from.slotKeys[i] & ~to.slotKeys[i];
        if (!only) continue;
        SlotPose& s = pose.slots[i];
        const SlotPose& o = base.slots[i];
        if (only & (kColorKeys | kAlphaKeys))
            s.color = {lerp(s.color.r, o.color.r, alpha), lerp(s.color.g, o.color.g, alpha),
                       lerp(s.color.b, o.color.b, alpha), lerp(s.color.a, o.color.a, alpha)};
        if ((only & kPieceKeys) && alpha >= 0.5f) s.piece = o.piece;
    }
}

void computeWorld(const SkeletonData& data, SkeletonPose& pose) {
    pose.world.resize(pose.bones.size());
    for (size_t i = 0; i < pose.bones.size(); ++i) {
        const BonePose& b = pose.bones[i];
        Affine2 local = Affine2::place(b.position, b.rotation, b.scale);
        int parent = data.bones[i].parent;
        // Reads a transform made earlier in this same loop, so a parent must stand before its
        // children in data.bones; a negative parent marks a root.
        pose.world[i] = parent >= 0 ? pose.world[parent] * local : local;
    }
}

}  // namespace

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::place(Vec2 at, float rotation, Vec2 scale) {
    // For rotation 90 and scale (2, 1) the point (1, 0) lands at `at` + (0, 2).
    float r = rotation * std::numbers::pi_v<float> / 180;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, at.x, at.y};
}

void poseSkeleton(const SkeletonData& data, const SkeletonState& state, SkeletonPose& out) {
    setup(data, out);
    // Static to keep its vectors' storage between calls, one per thread; the contents are
    // rewritten before each use.
    static thread_local SkeletonPose base;  // the pose under a track that is cross-fading
    for (int t = 0; t < state.trackCount(); ++t) {
        TrackEntryPtr e = state.current(t);
        if (!e) continue;
        const float time = static_cast<float>(e->animationTime());
        const TrackEntry* from = e->mixingFrom();
        const float alpha = e->mixAlpha();
        if (!from || alpha >= 1) {
            apply(data, e->animation(), time, 1, out);
            continue;
        }
        // Must be copied before `from` is applied, or fadeOut would return to values `from` itself
        // had set.
        base = out;
        apply(data, from->animation(), static_cast<float>(from->animationTime()), 1, out);
        apply(data, e->animation(), time, alpha, out);
        // With a lower track at rotation 10, `from` at 50 and no rotation keys in the new
        // animation, alpha 0.25 gives 40, so the bone reaches 10 without a jump when the fade
        // ends.
        fadeOut(from->animation(), e->animation(), base, alpha, out);
    }
    computeWorld(data, out);
}

void poseAnimation(const SkeletonData& data, const SkeletonAnimationDef& anim, float t, SkeletonPose& out) {
    setup(data, out);
    apply(data, anim, t, 1, out);
    computeWorld(data, out);
}

}  // namespace engine
