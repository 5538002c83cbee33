/*
 * Turns the JSON of a clip into an AnimationClip that is handed out as shared, const data. Parsing
 * goes from the whole clip to each curve and then to each key, whose numbers are split into one
 * channel per component. The latest key or event time is carried along the way and becomes the
 * length when the file gives none. Bad data is thrown as FieldError through all these levels, and
 * the cache behind the lookup function turns it into a logged error and a null clip.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_assets.h"

namespace engine {

namespace {

// Ties one accepted property spelling to the components it writes: "position.y" has first 1 and
// count 1, so x and z are left alone.
struct PropertyName {
    const char* text;
    ClipProperty property;
    int first;
    int count;  // 0: decided by the key values
};
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position, 0, 3},   {"position.x", ClipProperty::Position, 0, 1},
    {"position.y", ClipProperty::Position, 1, 1}, {"position.z", ClipProperty::Position, 2, 1},
    {"rotation", ClipProperty::Rotation, 0, 0},   {"rotation.x", ClipProperty::Rotation, 0, 1},
    {"rotation.y", ClipProperty::Rotation, 1, 1}, {"rotation.z", ClipProperty::Rotation, 2, 1},
    {"scale", ClipProperty::Scale, 0, 0},         {"scale.x", ClipProperty::Scale, 0, 1},
    {"scale.y", ClipProperty::Scale, 1, 1},       {"scale.z", ClipProperty::Scale, 2, 1},
    {"color", ClipProperty::Color, 0, 0},         {"color.r", ClipProperty::Color, 0, 1},
    {"color.g", ClipProperty::Color, 1, 1},       {"color.b", ClipProperty::Color, 2, 1},
    {"color.a", ClipProperty::Color, 3, 1},       {"active", ClipProperty::Active, 0, 0},
    {"sprite", ClipProperty::Sprite, 0, 0},
};

// A key as { "time": t, "value": v } or [t, v].
std::pair<float, const Json*> splitKey(const Json& k) {
    // The returned pointer refers into the parsed document rather than to a copy, so it is valid
    // only while that document lives.
    if (k.is_array() && k.size() == 2 && k[0].is_number()) return {k[0].get<float>(), &k[1]};
    if (k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value"))
        return {k["time"].get<float>(), &k["value"]};
    throw FieldError("a key is { \"time\": t, \"value\": v } or [t, v]");
}

// The numbers of one key value, laid out as the components the curve writes.
std::vector<float> keyNumbers(ClipCurve& c, const Json& v, bool firstKey) {
    std::vector<float> out;
    LoadContext none;
    // Single channels such as "color.r" have count 1 and skip this branch, taking the plain number
    // path below.
    if (c.property == ClipProperty::Color && c.count != 1) {
        Color col;
        FieldCodec<Color>::read(col, v, none);
        // Only a three-element array leaves alpha out. A "#RRGGBB" string counts as four
        // components, so it cannot share a curve with [r, g, b] keys.
        int n = (v.is_array() && v.size() == 3) ? 3 : 4;
        if (firstKey)
            c.count = n;
        else if (n != c.count)
            throw FieldError("colour keys mix [r, g, b] and [r, g, b, a]");
        out = {col.r, col.g, col.b, col.a};
        out.resize(c.count);
        return out;
    }
    if (v.is_number()) {
        float f = v.get<float>();
        // A count still 0 here means plain "rotation" or "scale", and the first key fixes the
        // layout for the whole curve. A first key of 90 on "rotation" sets first 2 and count 1, so
        // later keys must supply one number too.
        if (firstKey && c.count == 0) {
            if (c.property == ClipProperty::Rotation)
                c.first = 2, c.count = 1;  // z only
            else
                c.first = 0, c.count = 2;  // scale x and y
        }
        // This applies to every key, not just the first: after a scale key of [2, 3], a bare 4 is
        // still accepted and becomes {4, 4}.
        if (c.property == ClipProperty::Scale && c.first == 0 && c.count == 2) return {f, f};
        if (c.count != 1) throw FieldError("expected " + std::to_string(c.count) + " numbers in each key");
        return {f};
    }
    if (!v.is_array()) throw FieldError("a key value must be a number or an array of numbers");
    // An array fills components from x upwards, so a first rotation key of [90] writes x, whereas
    // a bare 90 writes z.
    if (firstKey && c.count == 0) c.count = static_cast<int>(v.size());
    if (static_cast<int>(v.size()) != c.count || c.first + c.count > 3)
        throw FieldError("expected " + std::to_string(c.count) + " numbers in each key");
    for (const Json& n : v) {
        if (!n.is_number()) throw FieldError("a key value must hold numbers");
        out.push_back(n.get<float>());
    }
    return out;
}

// Raises lastTime to this curve's latest key and never lowers it, so the caller can pass the same
// variable for curve after curve.
ClipCurve readCurve(const Json& cj, float& lastTime) {
    if (!cj.is_object()) throw FieldError("a curve must be an object");
    ClipCurve c;
    if (cj.contains("path")) {
        if (!cj["path"].is_string()) throw FieldError("a curve \"path\" must be a string");
        c.path = cj["path"].get<std::string>();
    }
    if (!cj.contains("property") || !cj["property"].is_string())
        throw FieldError("a curve needs a \"property\"");
    std::string prop = cj["property"].get<std::string>();
    const PropertyName* pn = nullptr;
    for (const PropertyName& p : kProperties)
        if (prop == p.text) pn = &p;
    if (!pn) throw FieldError("unknown curve property '" + prop + "'");
    c.property = pn->property;
    c.first = pn->first;
    c.count = pn->count;
    CurveInterpolation mode = CurveInterpolation::Linear;
    if (cj.contains("interpolation")) {
        LoadContext none;
        FieldCodec<CurveInterpolation>::read(mode, cj["interpolation"], none);
    }
    if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty())
        throw FieldError("curve '" + prop + "' needs at least one key");
    // Holds one point list per component, turning keys into columns: keys [0, [0, 0, 0]] and [0.5,
    // [0, 1, 0]] give y the points (0, 0) and (0.5, 1).
    std::vector<std::vector<std::pair<float, float>>> points;
    bool firstKey = true;
    for (const Json& k : cj["keys"]) {
        auto [t, v] = splitKey(k);
        if (t < 0) throw FieldError("key times cannot be negative");
        lastTime = std::max(lastTime, t);
        if (c.property == ClipProperty::Active) {
            if (!v->is_boolean()) throw FieldError("active keys are true or false");
            c.flags.emplace_back(t, v->get<bool>());
        } else if (c.property == ClipProperty::Sprite) {
            if (!v->is_string()) throw FieldError("sprite keys are sprite paths");
            c.sprites.emplace_back(t, v->get<std::string>());
        } else {
            std::vector<float> nums = keyNumbers(c, *v, firstKey);
            points.resize(nums.size());
            for (size_t i = 0; i < nums.size(); ++i) points[i].emplace_back(t, nums[i]);
        }
        firstKey = false;
    }
    // The sort is stable, so of two flag or sprite keys at the same time the one written later in
    // the file stays last.
    auto byTime = [](auto& a, auto& b) { return a.first < b.first; };
    std::stable_sort(c.flags.begin(), c.flags.end(), byTime);
    std::stable_sort(c.sprites.begin(), c.sprites.end(), byTime);
    for (auto& p : points) c.channels.push_back(AnimationCurve::fromPoints(p, mode));
    return c;
}

}  // namespace

double AnimationClip::clipTime(double playTime) const {
    // Returning early on a zero length also keeps fmod below from dividing by zero.
    if (playTime <= 0 || length <= 0) return 0;
    if (!loop) return std::min<double>(playTime, length);
    // With a length of 2, a play time of 5 gives 1 and a play time of exactly 2 wraps to 0, where
    // a clip that does not loop would hold 2.
    return std::fmod(playTime, static_cast<double>(length));
}

std::shared_ptr<const AnimationClip> AnimationClip::parse(const Json& j, const std::string& name) {
    if (!j.is_object()) throw FieldError("a clip must be a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = AnimAssets::baseName(name);
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw FieldError("\"name\" must be a string");
        clip->name = j["name"].get<std::string>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw FieldError("\"loop\" must be true or false");
        clip->loop = j["loop"].get<bool>();
    }
    float lastTime = 0;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) throw FieldError("\"curves\" must be an array");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            try {
                clip->curves.push_back(readCurve(j["curves"][i], lastTime));
            } catch (const FieldError& e) {
                // Adds the curve's index to the message, as in "curves[2]: a curve must be an
                // object"; the cache later puts the file in front.
                throw FieldError("curves[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) throw FieldError("\"events\" must be an array");
        for (const Json& e : j["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string())
                throw FieldError("an event needs a numeric \"time\" and a \"function\" name");
            ClipEvent ev;
            ev.time = e["time"].get<float>();
            ev.function = e["function"].get<std::string>();
            if (e.contains("argument")) {
                if (!e["argument"].is_string()) throw FieldError("an event \"argument\" is a string");
                ev.argument = e["argument"].get<std::string>();
            }
            if (ev.time < 0) throw FieldError("event times cannot be negative");
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Events with equal times keep their file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    clip->length = lastTime;
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0)
            throw FieldError("\"length\" must be a number >= 0");
        // An explicit length replaces the derived one and may be shorter than the last key: keys
        // past it are accepted, but events past it are rejected below.
        clip->length = j["length"].get<float>();
    }
    // Must come after both the sort and the final length, because eventTimes has to match events
    // index for index and the check compares against the length in force.
    for (const ClipEvent& e : clip->events) {
        if (e.time > clip->length)
            throw FieldError("event '" + e.function + "' lies after the clip's length");
        clip->eventTimes.push_back(e.time);
    }
    return clip;
}

namespace AnimationClips {
std::shared_ptr<const AnimationClip> get(const std::string& name) {
    // Created on the first call and shared by all later ones, so repeated requests for a name
    // return the same clip, or the same null after a failure.
    static AnimAssetCache<AnimationClip> cache("animation clip", AnimAssets::animationFile,
                                               AnimationClip::parse);
    return cache.get(name);
}
}  // namespace AnimationClips

}  // namespace engine
