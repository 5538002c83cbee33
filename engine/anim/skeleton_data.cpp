#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kCircleSegments = 24;

float number(const Json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw FieldError(where + ": \"" + key + "\" must be a number");
    return j[key].get<float>();
}

Vec2 vec2(const Json& j, const std::string& where) {
    Vec2 v;
    LoadContext none;
    try {
        FieldCodec<Vec2>::read(v, j, none);
    } catch (const FieldError& e) {
        throw FieldError(where + ": " + e.what());
    }
    return v;
}

SkeletonAnimationDef readAnimation(const std::string& name, const Json& a) {
    std::string where = "animation '" + name + "'";
    if (!a.is_object()) throw FieldError(where + " must be an object");
    SkeletonAnimationDef def;
    def.name = name;
    if (!a.contains("duration")) throw FieldError(where + " needs a \"duration\"");
    def.duration = number(a, "duration", 0, where);
    if (def.duration < 0) throw FieldError(where + ": \"duration\" cannot be negative");
    if (a.contains("events")) {
        if (!a["events"].is_array()) throw FieldError(where + ": \"events\" must be an array");
        for (const Json& e : a["events"]) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                throw FieldError(where + ": an event needs a \"name\"");
            SkeletonEventDef ev;
            ev.name = e["name"].get<std::string>();
            std::string ew = where + " event '" + ev.name + "'";
            ev.time = number(e, "time", 0, ew);
            if (ev.time < 0 || ev.time > def.duration)
                throw FieldError(ew + ": \"time\" must lie within the duration");
            ev.intValue = static_cast<int>(number(e, "int", 0, ew));
            ev.floatValue = number(e, "float", 0, ew);
            if (e.contains("string")) {
                if (!e["string"].is_string()) throw FieldError(ew + ": \"string\" must be a string");
                ev.stringValue = e["string"].get<std::string>();
            }
            def.events.push_back(std::move(ev));
        }
        std::stable_sort(
            def.events.begin(), def.events.end(),
            [](const SkeletonEventDef& x, const SkeletonEventDef& y) { return x.time < y.time; });
        for (const SkeletonEventDef& e : def.events) def.eventTimes.push_back(e.time);
    }
    return def;
}

PlaceholderShape readShape(const Json& s, const std::string& where) {
    if (!s.is_object() || !s.contains("type") || !s["type"].is_string())
        throw FieldError(where + ": a shape needs a \"type\"");
    PlaceholderShape shape;
    LoadContext none;
    if (s.contains("color")) {
        try {
            FieldCodec<Color>::read(shape.color, s["color"], none);
        } catch (const FieldError& e) {
            throw FieldError(where + ": " + e.what());
        }
    }
    std::string type = s["type"].get<std::string>();
    Vec2 c = s.contains("center") ? vec2(s["center"], where) : Vec2{};
    if (type == "rect") {
        Vec2 h = (s.contains("size") ? vec2(s["size"], where) : Vec2{1, 1}) * 0.5f;
        shape.outline = {
            {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    } else if (type == "circle") {
        float r = number(s, "radius", 0.5f, where);
        for (int i = 0; i < kCircleSegments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
            shape.outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    } else if (type == "polygon") {
        if (!s.contains("points") || !s["points"].is_array() || s["points"].size() < 3)
            throw FieldError(where + ": a polygon needs at least 3 \"points\"");
        for (const Json& p : s["points"]) shape.outline.push_back(c + vec2(p, where));
    } else {
        throw FieldError(where + ": unknown shape type '" + type + "' (rect, circle or polygon)");
    }
    return shape;
}

PartMotion readMotion(const Json& m, const std::string& where) {
    if (!m.is_object()) throw FieldError(where + " must be an object");
    PartMotion pm;
    pm.bob = number(m, "bob", 0, where);
    pm.shift = number(m, "shift", 0, where);
    pm.sway = number(m, "sway", 0, where);
    pm.squash = number(m, "squash", 0, where);
    pm.turns = number(m, "turns", 0, where);
    pm.cycles = number(m, "cycles", 1, where);
    if (m.contains("visible")) {
        if (!m["visible"].is_boolean()) throw FieldError(where + ": \"visible\" is true or false");
        pm.visible = m["visible"].get<bool>();
    }
    return pm;
}

PlaceholderPart readPart(const Json& p, size_t index, const SkeletonData& data) {
    if (!p.is_object()) throw FieldError("part " + std::to_string(index) + " must be an object");
    PlaceholderPart part;
    part.name =
        p.contains("name") && p["name"].is_string() ? p["name"].get<std::string>() : std::to_string(index);
    std::string where = "part '" + part.name + "'";
    if (p.contains("pivot")) part.pivot = vec2(p["pivot"], where);
    if (p.contains("visible")) {
        if (!p["visible"].is_boolean()) throw FieldError(where + ": \"visible\" is true or false");
        part.visible = p["visible"].get<bool>();
    }
    if (p.contains("shapes")) {
        if (!p["shapes"].is_array()) throw FieldError(where + ": \"shapes\" must be an array");
        for (const Json& s : p["shapes"]) part.shapes.push_back(readShape(s, where));
    }
    if (p.contains("motion")) {
        if (!p["motion"].is_object()) throw FieldError(where + ": \"motion\" must be an object");
        for (auto& [anim, m] : p["motion"].items()) {
            if (anim != "*" && !data.findAnimation(anim))
                throw FieldError(where + ": motion for unknown animation '" + anim + "'");
            part.motion[anim] = readMotion(m, where + " motion '" + anim + "'");
        }
    }
    return part;
}

}  // namespace

const PartMotion* PlaceholderPart::motionFor(const std::string& animation) const {
    auto it = motion.find(animation);
    if (it == motion.end()) it = motion.find("*");
    return it == motion.end() ? nullptr : &it->second;
}

const SkeletonAnimationDef* SkeletonData::findAnimation(std::string_view n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(const Json& j, const std::string& name) {
    if (!j.is_object()) throw FieldError("skeleton data must be a JSON object");
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    if (!j.contains("animations") || !j["animations"].is_object())
        throw FieldError("skeleton data needs an \"animations\" object (name -> { \"duration\": s })");
    for (auto& [n, a] : j["animations"].items()) data->animations[n] = readAnimation(n, a);
    if (j.contains("placeholder")) {
        const Json& ph = j["placeholder"];
        if (!ph.is_object() || (ph.contains("parts") && !ph["parts"].is_array()))
            throw FieldError("\"placeholder\" must be an object with a \"parts\" array");
        if (ph.contains("parts"))
            for (size_t i = 0; i < ph["parts"].size(); ++i)
                data->parts.push_back(readPart(ph["parts"][i], i, *data));
    }
    return data;
}

namespace Skeletons {
std::shared_ptr<const SkeletonData> get(const std::string& name) {
    static AnimAssetCache<SkeletonData> cache("skeleton data", AnimAssets::skeletonFile, SkeletonData::parse);
    return cache.get(name);
}
}  // namespace Skeletons

}  // namespace engine
