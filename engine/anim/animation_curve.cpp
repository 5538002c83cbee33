/*
 * Builds keyframed curves, evaluates them and converts them to and from JSON. Construction sorts
 * the keys by time, and evaluation relies on that order to find the segment around a time by
 * binary search. Reading goes one of two ways: [time, value] pairs get their slopes from the
 * interpolation mode, while key objects carry their own. Writing uses the object form, so the mode
 * is not needed to read a curve back.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

float readSlope(const Json& j) {
    if (j.is_string() && (j == "inf" || j == "infinity")) return kInf;
    if (!j.is_number()) throw FieldError("a key slope must be a number or \"inf\"");
    return j.get<float>();
}
// JSON numbers have no infinity, so either sign is written as "inf". readSlope turns that into the
// positive one, which evaluate treats the same way.
Json writeSlope(float s) { return std::isinf(s) ? Json("inf") : Json(s); }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // The sort is stable so that keys sharing a time keep their given order; between the ends,
    // evaluate then jumps to the last of them at that time.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::fromPoints(const std::vector<std::pair<float, float>>& points,
                                          CurveInterpolation mode) {
    std::vector<std::pair<float, float>> p = points;
    std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<CurveKey> keys(p.size());
    auto slope = [&](size_t a, size_t b) {
        float dt = p[b].first - p[a].first;
        // Points that share a time would divide by zero, so they get slope 0; the zero-length
        // segment between them is never interpolated.
        return dt > 0 ? (p[b].second - p[a].second) / dt : 0.0f;
    };
    for (size_t i = 0; i < p.size(); ++i) {
        CurveKey& k = keys[i];
        k.time = p[i].first;
        k.value = p[i].second;
        switch (mode) {
            case CurveInterpolation::Linear:
                // Each side takes the slope of its own segment, which makes the Hermite blend a
                // straight line: from (0, 0) to (2, 4) both slopes are 2, and time 1 gives 0.5 + 2
                // - 0.5 = 2.
                k.inSlope = i > 0 ? slope(i - 1, i) : 0;
                k.outSlope = i + 1 < p.size() ? slope(i, i + 1) : 0;
                break;
            case CurveInterpolation::Constant:
                k.inSlope = k.outSlope = kInf;
                break;
            case CurveInterpolation::Smooth:
                // Interior keys take the slope through their neighbours; the ends are flat.
                k.inSlope = k.outSlope = (i > 0 && i + 1 < p.size()) ? slope(i - 1, i + 1) : 0;
                break;
        }
    }
    AnimationCurve c;
    c.keys_ = std::move(keys);
    return c;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly after the time. The early returns above guarantee that it
    // exists and is not the first key, so both it and its predecessor can be read.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Must come before the blend, where an infinite slope would give infinity or NaN. One infinite
    // side is enough to hold the earlier key's value.
    if (std::isinf(a.outSlope) || std::isinf(b.inSlope)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per second while s runs from 0 to 1 over the segment, so they are scaled by dt.
    return h00 * a.value + h10 * dt * a.outSlope + h01 * b.value + h11 * dt * b.inSlope;
}

AnimationCurve readCurve(const Json& j) {
    const Json* keys = &j;
    CurveInterpolation mode = CurveInterpolation::Linear;
    if (j.is_object()) {
        if (!j.contains("keys")) throw FieldError("a curve needs \"keys\"");
        keys = &j["keys"];
        if (j.contains("interpolation")) {
            LoadContext none;
            FieldCodec<CurveInterpolation>::read(mode, j["interpolation"], none);
        }
    }
    if (!keys->is_array()) throw FieldError("curve keys must be an array");
    std::vector<std::pair<float, float>> points;
    std::vector<CurveKey> explicitKeys;
    for (const Json& k : *keys) {
        if (k.is_array()) {
            if (k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                throw FieldError("a curve key is [time, value]");
            points.emplace_back(k[0].get<float>(), k[1].get<float>());
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value") || !k["time"].is_number() ||
                !k["value"].is_number())
                throw FieldError("a curve key needs a numeric \"time\" and \"value\"");
            CurveKey ck;
            ck.time = k["time"].get<float>();
            ck.value = k["value"].get<float>();
            // A slope left out stays 0, so the curve is flat on that side of the key.
            if (k.contains("in")) ck.inSlope = readSlope(k["in"]);
            if (k.contains("out")) ck.outSlope = readSlope(k["out"]);
            explicitKeys.push_back(ck);
        } else {
            throw FieldError("a curve key is [time, value] or an object");
        }
    }
    if (!points.empty() && !explicitKeys.empty())
        throw FieldError("curve keys mix [time, value] and objects");
    // The interpolation mode has no effect on key objects.
    if (!explicitKeys.empty()) return AnimationCurve(std::move(explicitKeys));
    // An empty key array also ends here and gives an empty curve, which evaluates to 0 everywhere.
    return AnimationCurve::fromPoints(points, mode);
}

Json writeCurve(const AnimationCurve& c) {
    Json keys = Json::array();
    for (const CurveKey& k : c.keys())
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"in", writeSlope(k.inSlope)},
                        {"out", writeSlope(k.outSlope)}});
    return Json{{"keys", keys}};
}

}  // namespace engine
