// A keyframed float curve: keys of (time, value, in and out slopes) joined by cubic Hermite
// segments. Clips animate each number through one; tweens and tweeners use one over t in [0, 1]
// as their shape. Outside its keys the curve holds the first or last value.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

enum class CurveInterpolation { Linear, Constant, Smooth };
template <>
struct EnumNames<CurveInterpolation> {
    static constexpr std::array names{"linear", "constant", "smooth"};
};

struct CurveKey {
    float time = 0;
    float value = 0;
    float inSlope = 0;   // value per second arriving at the key; infinite = step
    float outSlope = 0;  // value per second leaving the key; infinite = hold until the next key
    bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys sorted by time; slopes as given.
    explicit AnimationCurve(std::vector<CurveKey> keys);
    // Keys from (time, value) points with slopes made for the interpolation: linear joins points
    // with straight lines, constant steps at each key, smooth eases with flat ends.
    static AnimationCurve fromPoints(const std::vector<std::pair<float, float>>& points,
                                     CurveInterpolation mode = CurveInterpolation::Linear);
    static AnimationCurve linear01() { return fromPoints({{0, 0}, {1, 1}}); }

    float evaluate(float time) const;
    // The curve as a function of t (a copy), e.g. the shape of a tween.
    std::function<float(float)> asFunction() const {
        return [self = *this](float t) { return self.evaluate(t); };
    }
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    size_t size() const { return keys_.size(); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<CurveKey> keys_;
};

// JSON form: { "interpolation": "linear" | "constant" | "smooth", "keys": [[t, v], ...] } or,
// with explicit slopes, "keys": [{ "time": t, "value": v, "in": s, "out": s }, ...] (a slope
// of "inf" is a step). A bare array of keys is read as linear. Throws FieldError on bad data.
AnimationCurve readCurve(const Json& j);
Json writeCurve(const AnimationCurve& c);

template <>
struct FieldCodec<AnimationCurve> {
    static void read(AnimationCurve& v, const Json& j, LoadContext&) { v = readCurve(j); }
    static Json write(const AnimationCurve& v, SaveContext&) { return writeCurve(v); }
};

}  // namespace engine
