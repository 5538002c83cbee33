/*
 * Turns a skeleton's JSON into shared read-only data and samples its keyframe timelines. Parsing
 * goes through bones, pieces, slots, animations and mix times in that order, because later
 * sections name entries of earlier ones and most store the index found. The readers pass along a
 * text saying where they are, and a failed check throws FieldError with it, so no half-read
 * skeleton is returned. During playback the sample methods find the keys around a time by binary
 * search; number timelines blend between them, piece timelines hold.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>

#include "engine/data/paths.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Curve names in the files: "linear", "stepped" or an ease of the tweening library.
constexpr std::pair<const char*, Ease> kEaseNames[] = {
    {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},   {"OutQuart", Ease::OutQuart},
    {"InQuint", Ease::InQuint},     {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InExpo", Ease::InExpo},       {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},     {"OutBounce", Ease::OutBounce},
};

// The colour codec takes a LoadContext, so the calls share this one empty context.
LoadContext& noRefs() {
    static LoadContext none;
    return none;
}

float number(const Json& j, const std::string& where) {
    if (!j.is_number()) throw FieldError(where + " must be a number");
    return j.get<float>();
}

// Only a missing key gives the fallback. A key that is present but null or a string is an error,
// not a default.
float numberField(const Json& j, const char* key, float fallback, const std::string& where) {
    return j.contains(key) ? number(j[key], where + ": \"" + key + "\"") : fallback;
}

// There is no fallback: a missing key, null or a number throws. An empty string passes.
std::string stringField(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string()) throw FieldError(where + " needs a \"" + key + "\" string");
    return j[key].get<std::string>();
}

Vec2 vec2(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) throw FieldError(where + " must be [x, y]");
    return {number(j[0], where), number(j[1], where)};
}

// A scale is one number for both axes or [x, y].
Vec2 scaleValue(const Json& j, const std::string& where) {
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return vec2(j, where);
}

Color color(const Json& j, const std::string& where) {
    Color c;
    try {
        FieldCodec<Color>::read(c, j, noRefs());
    } catch (const FieldError& e) {
        // The codec's own message does not say which slot or key it was reading, so the error is
        // thrown again with the place in front.
        throw FieldError(where + ": " + e.what());
    }
    return c;
}

// Indexes without looking for the key, so callers test contains(key) first.
const Json& objectField(const Json& j, const char* key, const std::string& where) {
    if (!j[key].is_object()) throw FieldError(where + ": \"" + key + "\" must be an object");
    return j[key];
}

// A misspelt field such as "rotaton" fails the load with its name instead of being silently
// ignored and leaving a default in place.
void onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    // The key is captured through an initialiser because C++17 lambdas cannot capture a structured
    // binding by name.
    for (auto& [k, v] : j.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&key = k](const char* a) { return key == a; }))
            throw FieldError(where + ": unknown field \"" + k + "\"");
}

KeyCurve curve(const Json& j, const std::string& where) {
    if (!j.is_string()) throw FieldError(where + ": a curve is a name");
    std::string n = j.get<std::string>();
    // A default KeyCurve is linear, the same as a key with no curve gets.
    if (n == "linear") return {};
    // The ease is only a filler here: KeyCurve::at does not read it for a stepped key.
    if (n == "stepped") return {KeyCurve::Kind::Stepped, Ease::Linear};
    for (auto& [name, ease] : kEaseNames)
        if (n == name) return {KeyCurve::Kind::Eased, ease};
    throw FieldError(where + ": unknown curve '" + n + "' (linear, stepped, InOutSine, OutBack, ...)");
}

// Keys are [time, value] or [time, value, curve], in time order within the duration.
template <class Key, class ReadValue>
std::vector<Key> readKeys(const Json& j, float duration, const std::string& where, ReadValue readValue) {
    // Refusing an empty array means that a timeline present in the file has at least one key,
    // which the sample methods need for keys.front().
    if (!j.is_array() || j.empty()) throw FieldError(where + " must be a non-empty array of keys");
    std::vector<Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        std::string kw = where + " key " + std::to_string(i);
        if (!k.is_array() || k.size() < 2 || k.size() > 3)
            throw FieldError(kw + " must be [time, value] or [time, value, curve]");
        float t = number(k[0], kw + " time");
        // Both ends count: with a duration of 2, keys at 0 and 2 pass and one at 2.01 fails.
        if (t < 0 || t > duration) throw FieldError(kw + ": time must lie within the duration");
        // Equal times are allowed and make a jump. With values 10 and 30 both keyed at 0.5 in the
        // middle of a timeline, sampling nears the 10 key just before 0.5 and gives 30 from 0.5
        // on.
        if (!keys.empty() && t < keys.back().time) throw FieldError(kw + ": keys must be in time order");
        // The curve pointer is null for a two-element key. It points into the JSON and is only
        // good during this call.
        keys.push_back(readValue(t, k[1], k.size() == 3 ? &k[2] : nullptr, kw));
    }
    return keys;
}

// Builds a timeline of N numbers per key. toArray turns the JSON value into the array and throws
// if it has the wrong form, so one reader serves angles, offsets, scales, colours and alpha.
template <size_t N, class ToArray>
KeyTimeline<N> numberKeys(const Json& j, float duration, const std::string& where, ToArray toArray) {
    KeyTimeline<N> tl;
    tl.keys = readKeys<typename KeyTimeline<N>::Key>(
        j, duration, where, [&](float t, const Json& v, const Json* c, const std::string& kw) {
            return typename KeyTimeline<N>::Key{t, toArray(v, kw), c ? curve(*c, kw) : KeyCurve{}};
        });
    return tl;
}

std::vector<SkeletonEventDef> readEvents(const Json& a, float duration, const std::string& where) {
    std::vector<SkeletonEventDef> events;
    if (!a.is_array()) throw FieldError(where + ": \"events\" must be an array");
    for (const Json& e : a) {
        if (!e.is_object()) throw FieldError(where + ": an event must be an object");
        SkeletonEventDef ev;
        ev.name = stringField(e, "name", where + " event");
        std::string ew = where + " event '" + ev.name + "'";
        onlyKeys(e, {"name", "time", "int", "float", "string"}, ew);
        // An event without a time fires at 0, the start of the animation.
        ev.time = numberField(e, "time", 0, ew);
        if (ev.time < 0 || ev.time > duration)
            throw FieldError(ew + ": \"time\" must lie within the duration");
        // The number is read as a float and cut towards zero, so 2.7 becomes 2.
        ev.intValue = static_cast<int>(numberField(e, "int", 0, ew));
        ev.floatValue = numberField(e, "float", 0, ew);
        if (e.contains("string")) {
            if (!e["string"].is_string()) throw FieldError(ew + ": \"string\" must be a string");
            ev.stringValue = e["string"].get<std::string>();
        }
        events.push_back(std::move(ev));
    }
    // Unlike keys, events may be listed in any order. The stable sort keeps file order for events
    // at the same time, so they stay in the sequence the file gives them.
    std::stable_sort(events.begin(), events.end(),
                     [](const SkeletonEventDef& x, const SkeletonEventDef& y) { return x.time < y.time; });
    return events;
}

// Reads one animation against a skeleton whose bones, pieces and slots are already complete. Names
// are resolved to indexes here, so playback needs no name lookups for them.
SkeletonAnimationDef readAnimation(const std::string& name, const Json& a, const SkeletonData& data) {
    std::string where = "animation '" + name + "'";
    if (!a.is_object()) throw FieldError(where + " must be an object");
    onlyKeys(a, {"duration", "events", "bones", "slots"}, where);
    SkeletonAnimationDef def;
    def.name = name;
    if (!a.contains("duration")) throw FieldError(where + " needs a \"duration\"");
    def.duration = number(a["duration"], where + ": \"duration\"");
    // Zero is allowed; all keys and events must then sit at time 0.
    if (def.duration < 0) throw FieldError(where + ": \"duration\" cannot be negative");
    if (a.contains("events")) def.events = readEvents(a["events"], def.duration, where);
    // eventTimes runs parallel to events, so it is filled only after readEvents has sorted them.
    for (const SkeletonEventDef& e : def.events) def.eventTimes.push_back(e.time);
    // One mask per bone and slot of the whole skeleton, 0 where nothing is keyed. Sized before the
    // loops below, which keep references into these vectors.
    def.boneKeys.assign(data.bones.size(), 0);
    def.slotKeys.assign(data.slots.size(), 0);

    auto xy = [](const Json& v, const std::string& kw) {
        Vec2 p = vec2(v, kw);
        return std::array<float, 2>{p.x, p.y};
    };
    if (a.contains("bones"))
        for (auto& [boneName, tl] : objectField(a, "bones", where).items()) {
            std::string bw = where + " bone '" + boneName + "'";
            BoneTimelines b;
            b.bone = data.findBone(boneName);
            if (b.bone < 0) throw FieldError(bw + ": no such bone");
            if (!tl.is_object()) throw FieldError(bw + " must be an object of timelines");
            onlyKeys(tl, {"rotate", "translate", "scale"}, bw);
            // Collects the kinds of timeline this bone has: rotate and scale together give 1 | 4 =
            // 5.
            uint8_t& mask = def.boneKeys[b.bone];
            if (tl.contains("rotate")) {
                b.rotate = numberKeys<1>(
                    tl["rotate"], def.duration, bw + " rotate",
                    [](const Json& v, const std::string& kw) { return std::array<float, 1>{number(v, kw)}; });
                mask |= kRotateKeys;
            }
            if (tl.contains("translate")) {
                b.translate = numberKeys<2>(tl["translate"], def.duration, bw + " translate", xy);
                mask |= kTranslateKeys;
            }
            if (tl.contains("scale")) {
                // A single number sets both axes, so 1.5 is stored as {1.5, 1.5}.
                b.scale = numberKeys<2>(tl["scale"], def.duration, bw + " scale",
                                        [](const Json& v, const std::string& kw) {
                                            Vec2 s = scaleValue(v, kw);
                                            return std::array<float, 2>{s.x, s.y};
                                        });
                mask |= kScaleKeys;
            }
            // An empty object is accepted too and leaves empty timelines with a mask of 0.
            // Timelines not in the file stay empty, so check empty() or the mask before sampling
            // one.
            def.bones.push_back(std::move(b));
        }
    if (a.contains("slots"))
        for (auto& [slotName, tl] : objectField(a, "slots", where).items()) {
            std::string sw = where + " slot '" + slotName + "'";
            SlotTimelines s;
            s.slot = data.findSlot(slotName);
            if (s.slot < 0) throw FieldError(sw + ": no such slot");
            if (!tl.is_object()) throw FieldError(sw + " must be an object of timelines");
            onlyKeys(tl, {"color", "alpha", "piece"}, sw);
            // Same scheme as for bones: a slot with colour and alpha keys gets 1 | 2 = 3.
            uint8_t& mask = def.slotKeys[s.slot];
            if (tl.contains("color")) {
                s.color = numberKeys<4>(tl["color"], def.duration, sw + " color",
                                        [](const Json& v, const std::string& kw) {
                                            Color c = color(v, kw);
                                            // The colour's own alpha is kept as the fourth number;
                                            // a separate alpha timeline may still replace it.
                                            return std::array<float, 4>{c.r, c.g, c.b, c.a};
                                        });
                mask |= kColorKeys;
            }
            if (tl.contains("alpha")) {
                s.alpha = numberKeys<1>(
                    tl["alpha"], def.duration, sw + " alpha",
                    [](const Json& v, const std::string& kw) { return std::array<float, 1>{number(v, kw)}; });
                mask |= kAlphaKeys;
            }
            if (tl.contains("piece")) {
                s.piece.keys = readKeys<PieceTimeline::Key>(
                    tl["piece"], def.duration, sw + " piece",
                    [&](float t, const Json& v, const Json* c, const std::string& kw) {
                        // A piece index cannot be blended, so even an explicit "stepped" is
                        // refused rather than ignored.
                        if (c) throw FieldError(kw + ": piece keys are always stepped");
                        // Null keeps -1 and hides the slot from this key on, while an unknown name
                        // throws. A misspelt piece therefore cannot pass for a hidden one.
                        int p = -1;
                        if (!v.is_null()) {
                            if (!v.is_string()) throw FieldError(kw + ": a piece is a name or null");
                            p = data.findPiece(v.get<std::string>());
                            if (p < 0) throw FieldError(kw + ": no piece '" + v.get<std::string>() + "'");
                        }
                        return PieceTimeline::Key{t, p};
                    });
                mask |= kPieceKeys;
            }
            def.slots.push_back(std::move(s));
        }
    return def;
}

void readBones(const Json& j, SkeletonData& data) {
    if (!j.is_array() || j.empty()) throw FieldError("\"bones\" must be a non-empty array");
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        if (!b.is_object()) throw FieldError("bone " + std::to_string(i) + " must be an object");
        SkeletonBone bone;
        bone.name = stringField(b, "name", "bone " + std::to_string(i));
        std::string where = "bone '" + bone.name + "'";
        onlyKeys(b, {"name", "parent", "at", "rotation", "scale"}, where);
        // Tested before the bone is added, or it would find itself.
        if (data.findBone(bone.name) >= 0) throw FieldError(where + ": the name is used twice");
        if (b.contains("parent")) {
            // Only bones read so far are searched, so a parent's index is lower than its child's.
            // That rules out cycles and lets a single forward pass handle parents before children.
            // It also means the first bone cannot name a parent.
            bone.parent = data.findBone(stringField(b, "parent", where));
            if (bone.parent < 0) throw FieldError(where + ": its parent must be listed before it");
        } else if (i > 0) {
            throw FieldError(where + ": only the first bone (the root) has no parent");
        }
        if (b.contains("at")) bone.position = vec2(b["at"], where + ": \"at\"");
        bone.rotation = numberField(b, "rotation", 0, where);
        if (b.contains("scale")) bone.scale = scaleValue(b["scale"], where + ": \"scale\"");
        data.bones.push_back(std::move(bone));
    }
}

void readPieces(const Json& j, SkeletonData& data) {
    // Names are the keys of an object, so no test for duplicates is needed as it is for bones and
    // slots.
    if (!j.is_object()) throw FieldError("\"pieces\" must be an object (name -> piece)");
    for (auto& [name, p] : j.items()) {
        std::string where = "piece '" + name + "'";
        if (!p.is_object()) throw FieldError(where + " must be an object");
        onlyKeys(p, {"sprite", "region", "at", "rotation", "scale"}, where);
        SkeletonPiece piece;
        piece.name = name;
        piece.sprite = stringField(p, "sprite", where);
        // Checked at load, so a missing picture fails the skeleton here instead of showing up when
        // it is drawn.
        if (!Paths::fileExists(Textures::resolve(piece.sprite)))
            throw FieldError(where + ": no sprite file '" + piece.sprite + "'");
        if (p.contains("region")) {
            const Json& r = p["region"];
            if (!r.is_array() || r.size() != 4)
                throw FieldError(where + ": \"region\" must be [x, y, w, h] in px");
            Rect rect{number(r[0], where), number(r[1], where), number(r[2], where), number(r[3], where)};
            // A region may start at 0, 0, but a width or height of 0 is refused: [0, 0, 64, 32]
            // passes and [0, 0, 0, 32] does not.
            if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0)
                throw FieldError(where + ": a region needs a positive size inside the sprite");
            piece.region = rect;
        }
        if (p.contains("at")) piece.position = vec2(p["at"], where + ": \"at\"");
        piece.rotation = numberField(p, "rotation", 0, where);
        if (p.contains("scale")) piece.scale = scaleValue(p["scale"], where + ": \"scale\"");
        data.pieces.push_back(std::move(piece));
    }
}

void readSlots(const Json& j, SkeletonData& data) {
    // Array order is kept as the slot index, so moving a slot in the file changes what is drawn in
    // front.
    if (!j.is_array()) throw FieldError("\"slots\" must be an array in drawing order");
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& s = j[i];
        if (!s.is_object()) throw FieldError("slot " + std::to_string(i) + " must be an object");
        SkeletonSlot slot;
        slot.name = stringField(s, "name", "slot " + std::to_string(i));
        std::string where = "slot '" + slot.name + "'";
        onlyKeys(s, {"name", "bone", "piece", "color"}, where);
        if (data.findSlot(slot.name) >= 0) throw FieldError(where + ": the name is used twice");
        slot.bone = data.findBone(stringField(s, "bone", where));
        if (slot.bone < 0) throw FieldError(where + ": no such bone");
        // Null means the same as leaving the field out: the slot keeps -1 and shows nothing in the
        // setup pose.
        if (s.contains("piece") && !s["piece"].is_null()) {
            slot.piece = data.findPiece(stringField(s, "piece", where));
            if (slot.piece < 0)
                throw FieldError(where + ": no piece '" + s["piece"].get<std::string>() + "'");
        }
        if (s.contains("color")) slot.color = color(s["color"], where);
        data.slots.push_back(std::move(slot));
    }
}

void readMix(const Json& j, SkeletonData& data) {
    if (!j.is_object()) throw FieldError("\"mix\" must be an object");
    onlyKeys(j, {"default", "pairs"}, "mix");
    // Without a default, pairs that are not listed get 0 seconds and switch with no cross-fade.
    data.defaultMix = numberField(j, "default", 0, "mix");
    if (data.defaultMix < 0) throw FieldError("mix: \"default\" cannot be negative");
    if (!j.contains("pairs")) return;
    if (!j["pairs"].is_array()) throw FieldError("mix: \"pairs\" must be an array of [from, to, seconds]");
    for (const Json& p : j["pairs"]) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string())
            throw FieldError("mix: a pair is [from, to, seconds]");
        std::string from = p[0].get<std::string>(), to = p[1].get<std::string>();
        // Both names must exist already, which is why parse reads the mix after the animations.
        for (const std::string& n : {from, to})
            if (!data.findAnimation(n)) throw FieldError("mix: no animation '" + n + "'");
        float s = number(p[2], "mix '" + from + "' to '" + to + "'");
        if (s < 0) throw FieldError("mix '" + from + "' to '" + to + "': seconds cannot be negative");
        // A pair has a direction: walk to run says nothing about run to walk. If the same pair is
        // listed twice, the later one wins.
        data.mixes[{from, to}] = s;
    }
}

// A linear search giving the first match, or -1. It works for any item type with a name; the
// readers refuse duplicate names, so the first match is the only one.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view n) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == n) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Returns how much of the next key's value to mix in. Stepped gives 0 throughout the gap, so the
// old value holds until the next key's time is reached; linear returns u unchanged.
float KeyCurve::at(float u) const {
    switch (kind) {
        case Kind::Stepped:
            return 0;
        case Kind::Eased:
            return evaluate(ease, u);
        default:
            return u;
    }
}

template <size_t N>
std::array<float, N> KeyTimeline<N>::sample(float t) const {
    // Needs at least one key. These two exits also ensure that the search below finds a key with
    // another one before it, so neither next nor next - 1 leaves the vector.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t, so a.time <= t < b.time.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float gap = b.time - a.time;
    // The curve of the earlier key shapes the gap, so the last key's curve has no effect. With 10
    // at 1 s and 30 at 3 s, t = 1.5 gives 0.5 / 2 = 0.25 and a linear result of 10 + 20 * 0.25 =
    // 15; a stepped key would give 10.
    float p = gap > 0 ? a.curve.at((t - a.time) / gap) : 1;
    std::array<float, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * p;
    return out;
}
// sample is defined in this source file, so other sources can link only to the sizes instantiated
// here: 1 for rotation and alpha, 2 for translation and scale, 4 for colour. A timeline of a new
// size needs its own line.
template struct KeyTimeline<1>;
template struct KeyTimeline<2>;
template struct KeyTimeline<4>;

int PieceTimeline::sample(float t) const {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // Needs at least one key. Before the first key its piece already shows; after that the latest
    // key at or before t counts. With piece 2 at 0 s and -1 at 0.5 s, t = 0.4 gives 2 and t = 0.5
    // gives -1.
    return next == keys.begin() ? keys.front().piece : (next - 1)->piece;
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer belongs to this data and is good only as long as the data lives.
const SkeletonAnimationDef* SkeletonData::findAnimation(std::string_view n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : &it->second;
}

// A listed pair wins over the default even at 0 seconds, so a single switch can be made abrupt
// while others fade.
float SkeletonData::mixDuration(const std::string& from, const std::string& to) const {
    auto it = mixes.find({from, to});
    return it == mixes.end() ? defaultMix : it->second;
}

int SkeletonData::findBone(std::string_view n) const { return indexByName(bones, n); }
int SkeletonData::findSlot(std::string_view n) const { return indexByName(slots, n); }
int SkeletonData::findPiece(std::string_view n) const { return indexByName(pieces, n); }

// Builds the data in the order its parts depend on each other and hands it out as const, so
// holders can share it. Bones and animations are required, though the animations object may be
// empty; pieces, slots and mix may be left out.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const Json& j, const std::string& name) {
    if (!j.is_object()) throw FieldError("skeleton data must be a JSON object");
    onlyKeys(j, {"bones", "pieces", "slots", "animations", "mix"}, "skeleton");
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    if (!j.contains("bones")) throw FieldError("skeleton data needs \"bones\" (at least the root)");
    readBones(j["bones"], *data);
    if (j.contains("pieces")) readPieces(j["pieces"], *data);
    if (j.contains("slots")) readSlots(j["slots"], *data);
    if (!j.contains("animations") || !j["animations"].is_object())
        throw FieldError("skeleton data needs an \"animations\" object (name -> { \"duration\": s, ... })");
    // readAnimation looks up bones, slots and pieces in the data, so those sections must be
    // finished by now.
    for (auto& [n, a] : j["animations"].items()) data->animations[n] = readAnimation(n, a, *data);
    if (j.contains("mix")) readMix(j["mix"], *data);
    return data;
}

namespace Skeletons {
std::shared_ptr<const SkeletonData> get(const std::string& name) {
    // Created on the first call and kept for the rest of the program, so all callers share one
    // cache. parse is handed over as the step that turns a file's JSON into data.
    static AnimAssetCache<SkeletonData> cache("skeleton data", AnimAssets::skeletonFile, SkeletonData::parse);
    return cache.get(name);
}
}  // namespace Skeletons

}  // namespace engine
