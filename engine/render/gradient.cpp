/*
 * Evaluates colour and alpha key lists and converts them to and from JSON. Keys enter through
 * setKeys, which clamps and sorts them, and sample relies on that order for its binary search.
 * evaluate runs sample once per non-empty list with the same mode, while keyTimes tells
 * buildLineMesh where to cut the line.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Value of a sorted key list at t. `get` reads a key's value, `mix` blends two values.
template <class Key, class Get, class Mix>
auto sample(const std::vector<Key>& keys, GradientMode mode, float t, Get get, Mix mix) {
    // Needs a non-empty list, which evaluate checks before the call. Up to the first key its value
    // holds, so past this line there is a key before the one found below.
    if (keys.size() == 1 || t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // First key with time >= t (exists: t < back().time).
    auto hi = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    // With keys at 0.2 and 0.6, t = 0.3 finds the key at 0.6: Fixed returns its value, Blend mixes
    // the two with f = 0.1 / 0.4 = 0.25.
    if (mode == GradientMode::Fixed || hi->time <= t) return get(*hi);
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0 ? (t - lo->time) / span : 1.0f;
    return mix(get(*lo), get(*hi), f);
}

}  // namespace

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    for (auto& k : colors) k.time = clamp01(k.time);
    for (auto& k : alphas) k.time = clamp01(k.time);
    // Stable, so keys with equal times keep their given order. Two keys at 0.5 between others make
    // a hard step in Blend mode: the first one's value at 0.5, the second one's just after it.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

Gradient Gradient::between(Color a, Color b) {
    Gradient g;
    g.setKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
    return g;
}

Color Gradient::evaluate(float t) const {
    t = clamp01(t);
    Color c = Color::white();
    if (!colors_.empty())
        c = sample(
            colors_, mode, t, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return lerp(a, b, f); });
    // Overwrites whatever alpha the colour keys carried; the alpha list alone decides it, and an
    // empty one means opaque.
    c.a = 1;
    if (!alphas_.empty())
        c.a = sample(
            alphas_, mode, t, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return lerp(a, b, f); });
    return c;
}

std::vector<float> Gradient::keyTimes() const {
    std::vector<float> out;
    for (auto& k : colors_) out.push_back(k.time);
    for (auto& k : alphas_) out.push_back(k.time);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Keys at 0, 0.3, 0.7 and 1 give {0.3, 0.7}; buildLineMesh adds the two ends itself.
    std::erase_if(out, [](float t) { return t <= 0 || t >= 1; });
    return out;
}

void FieldCodec<Gradient>::read(Gradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected a gradient object");
    Gradient g;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (auto& [k, val] : j.items()) {
        if (k == "mode") {
            FieldCodec<GradientMode>::read(g.mode, val, ctx);
        } else if (k == "colorKeys" || k == "alphaKeys") {
            if (!val.is_array()) throw FieldError(k + ": expected an array");
            for (const Json& key : val) {
                if (!key.is_object() || !key.contains("time"))
                    throw FieldError(k + ": each key needs a time");
                float time = 0;
                FieldCodec<float>::read(time, key["time"], ctx);
                if (k == "colorKeys") {
                    // The time is required, but a key without a colour stays white, as an alpha
                    // key without a value stays 1.
                    GradientColorKey ck{Color::white(), time};
                    if (key.contains("color")) FieldCodec<Color>::read(ck.color, key["color"], ctx);
                    colors.push_back(ck);
                } else {
                    GradientAlphaKey ak{1, time};
                    if (key.contains("alpha")) FieldCodec<float>::read(ak.alpha, key["alpha"], ctx);
                    alphas.push_back(ak);
                }
            }
        } else {
            throw FieldError("unknown gradient entry '" + k + "'");
        }
    }
    g.setKeys(std::move(colors), std::move(alphas));
    // Reached only when all entries parsed, so a FieldError leaves v as it was.
    v = std::move(g);
}

Json FieldCodec<Gradient>::write(const Gradient& v, SaveContext& ctx) {
    Json colors = Json::array(), alphas = Json::array();
    for (auto& k : v.colorKeys())
        colors.push_back({{"color", FieldCodec<Color>::write(k.color, ctx)}, {"time", k.time}});
    for (auto& k : v.alphaKeys()) alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
    return {{"mode", enumName(v.mode)}, {"colorKeys", colors}, {"alphaKeys", alphas}};
}

}  // namespace engine
