/*
 * Builds shakes and punches as tweens whose end equals their start, so the whole motion comes from
 * the shape function. A shake draws a track of random waypoints when it starts and interpolates
 * along it; a punch uses a fading sine and needs no stored track. Both go through detail::make and
 * detail::launch, and reach the object through a handle that is tested on each read and write.
 */
#include "engine/tween/shake_tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/launch.h"

namespace engine::tween {

namespace {

// Waypoint offsets: 0 first and last, random directions that swing back and forth between.
std::vector<Vec3> shakeTrack(float duration, Vec3 strength, const ShakeOptions& o) {
    // Number of segments: vibrato 10 over 0.5 s gives 5, hence 6 points. At least 2, so that one
    // waypoint lies between the two zero ends.
    const int n =
        std::max(2, static_cast<int>(std::lround(std::max(0, o.vibrato) * std::max(0.0f, duration))));
    const float spread = std::clamp(o.randomness, 0.0f, 180.0f);
    std::vector<Vec3> pts(static_cast<size_t>(n) + 1);
    float theta = Random::range(0.0f, 360.0f);   // direction in the x-y plane
    float phi = Random::range(-spread, spread);  // swing phase of z
    for (int k = 1; k < n; ++k) {
        if (k > 1) {
            // Half a turn plus a stray angle: with randomness 0 the direction flips exactly, with
            // 180 it may point anywhere.
            theta += 180.0f + Random::range(-spread, spread);
            phi += 180.0f + Random::range(-spread, spread);
        }
        // With 5 segments the inner waypoints get 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float fade = o.fadeOut ? 1.0f - static_cast<float>(k) / n : 1.0f;
        // Sines and cosines keep each component within 1, so the scaled offset stays within
        // strength on each axis.
        Vec3 d{std::cos(theta * kDeg2Rad), std::sin(theta * kDeg2Rad), std::cos(phi * kDeg2Rad)};
        pts[static_cast<size_t>(k)] = Vec3::scale(d, strength) * fade;
    }
    return pts;
}

Vec3 onTrack(const std::vector<Vec3>& pts, float e) {
    const int n = static_cast<int>(pts.size()) - 1;
    // Also covers eases that overshoot and a track not yet drawn: the offset is zero, so the value
    // rests at start.
    if (n <= 0 || e <= 0.0f || e >= 1.0f) return {};
    const float pos = e * n;
    // With 5 segments, e = 0.5 gives position 2.5, halfway between points 2 and 3. The cap keeps k
    // + 1 inside the track if the product rounds up to n.
    const int k = std::min(static_cast<int>(pos), n - 1);
    return tweenval::mix(pts[static_cast<size_t>(k)], pts[static_cast<size_t>(k) + 1], pos - k);
}

TweenHandle shake(GameObject& obj, Property<Vec3> prop, Channel channel, float duration, Vec3 strength,
                  ShakeOptions opts) {
    auto t = detail::make(obj, std::move(prop), Vec3{}, duration, channel);
    // Shared by the two lambdas below: prepare fills the track and shape reads it.
    auto track = std::make_shared<std::vector<Vec3>>();
    // The track is drawn when the shake starts, so a delayed shake uses the random state of then.
    t->prepare = [track, duration, strength, opts](Vec3& start, Vec3& end) {
        *track = shakeTrack(duration, strength, opts);
        // Replaces the placeholder end passed to make.
        end = start;
    };
    const bool snap = opts.snapping;
    t->shape = [track, snap](const Vec3& start, const Vec3&, float e) {
        Vec3 off = onTrack(*track, e);
        // Rounds the offset, not the result: start 0.3 with offset 1.6 gives 2.3, so a fractional
        // start is kept.
        if (snap) off = {std::round(off.x), std::round(off.y), std::round(off.z)};
        return start + off;
    };
    return detail::launch(std::move(t));
}

Property<Vec3> localPosition(GameObject& obj) {
    Handle<GameObject> h(obj);
    return {[h] { return h ? h->transform().localPosition() : Vec3{}; },
            [h](Vec3 v) {
                if (h) h->transform().setLocalPosition(v);
            }};
}

Property<Vec3> localEuler(GameObject& obj) {
    Handle<GameObject> h(obj);
    return {[h] {
                Vec3 e = h ? h->transform().localEulerAngles() : Vec3{};
                // Signed angles, so 350 degrees reads as -10.
                return Vec3{signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
            },
            [h](Vec3 e) {
                if (h) h->transform().setLocalRotation(Quat::euler(e));
            }};
}

}  // namespace

TweenHandle shakePosition(GameObject& obj, float duration, Vec3 strength, ShakeOptions opts) {
    return shake(obj, localPosition(obj), Channel::Position, duration, strength, opts);
}

TweenHandle shakePosition(GameObject& obj, float duration, float strength, ShakeOptions opts) {
    return shakePosition(obj, duration, Vec3{strength, strength, 0}, opts);
}

TweenHandle shakeRotation(GameObject& obj, float duration, Vec3 strength, ShakeOptions opts) {
    return shake(obj, localEuler(obj), Channel::Rotation, duration, strength, opts);
}

TweenHandle shakeRotation(GameObject& obj, float duration, float strength, ShakeOptions opts) {
    return shakeRotation(obj, duration, Vec3{0, 0, strength}, opts);
}

TweenHandle punchScale(GameObject& obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    Handle<GameObject> h(obj);
    Property<Vec3> prop{[h] { return h ? h->transform().localScale() : Vec3::one(); },
                        [h](Vec3 v) {
                            if (h) h->transform().setLocalScale(v);
                        }};
    auto t = detail::make(obj, std::move(prop), Vec3{}, duration, Channel::Scale);
    // Each swing is half a sine wave: vibrato 10 over 0.3 s gives 3, which go out, back past rest
    // and out again.
    const int swings =
        std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    t->prepare = [](Vec3& start, Vec3& end) { end = start; };
    t->shape = [punch, swings, back](const Vec3& start, const Vec3&, float e) {
        // Returns the exact start at the ends and for eases that overshoot.
        if (e <= 0.0f || e >= 1.0f) return start;
        // With 3 swings the sine peaks at e = 1/6, where the fade leaves 0.83 of the punch; at e =
        // 0.5 it reaches -0.5.
        float s = std::sin(kPi * swings * e) * (1.0f - e);
        // Affects just the swings against the punch direction; elasticity 0 removes them.
        if (s < 0) s *= back;
        return start + punch * s;
    };
    return detail::launch(std::move(t));
}

}  // namespace engine::tween
