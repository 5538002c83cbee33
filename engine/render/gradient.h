// Colour gradients along a line or over a lifetime: colour keys and alpha keys, each with a time
// in [0, 1], evaluated independently. Blend mode interpolates between neighbouring keys; Fixed
// mode gives, at t, the value of the first key whose time is >= t (the last key past the end),
// so the colour steps at the key times.
//
// JSON: {"mode": "Fixed", "colorKeys": [{"color": [1, 0, 0], "time": 0}],
//        "alphaKeys": [{"alpha": 0, "time": 0.3}]}   (missing lists keep white / opaque)
#pragma once
#include <array>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

enum class GradientMode { Blend, Fixed };
template <>
struct EnumNames<GradientMode> {
    static constexpr std::array names{"Blend", "Fixed"};
};

struct GradientColorKey {
    Color color = Color::white();  // alpha ignored
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
  public:
    GradientMode mode = GradientMode::Blend;

    // Keys are kept sorted by time (times clamped to [0, 1]). An empty list means white / opaque.
    void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
    // A two-key gradient from `a` at 0 to `b` at 1 (colour and alpha).
    static Gradient between(Color a, Color b);

    Color evaluate(float t) const;
    // Every distinct key time strictly inside (0, 1), sorted: where the colour changes slope or steps.
    std::vector<float> keyTimes() const;

    bool operator==(const Gradient&) const = default;

  private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

template <>
struct FieldCodec<Gradient> {
    static void read(Gradient& v, const Json& j, LoadContext& ctx);
    static Json write(const Gradient& v, SaveContext& ctx);
};

}  // namespace engine
