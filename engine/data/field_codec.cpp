/*
 * Holds the non-template part of reading and writing fields: number checks, colours, object
 * references and the table of asset kinds. Bad input is mostly reported by throwing FieldError,
 * while parseHexColor returns false and its caller throws. SaveContext::refTo writes the
 * references that LoadContext::resolve reads back.
 */
#include "engine/data/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

void readFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError("expected an array of " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers");
        // Elements before a bad one are already stored in out when the error is thrown.
        out[i] = static_cast<float>(finiteNumber(j[i], true));
    }
}

double finiteNumber(const Json& j, bool asFloat) {
    const double d = j.get<double>();
    const double largest = asFloat ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
    // The negated comparison also catches NaN, for which every comparison is false.
    if (!(std::fabs(d) <= largest)) throw FieldError("expected a finite number, got " + j.dump());
    return d;
}

bool parseHexColor(std::string_view s, Color& out) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 255, so "#RRGGBB" gives an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    // Seven characters give (7 - 1) / 2 = 3 pairs, nine give 4.
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        auto part = s.substr(1 + i * 2, 2);
        auto r = std::from_chars(part.data(), part.data() + 2, v[i], 16);
        // In "1G" the parse stops after the 1, so ptr falls short and the text is refused.
        if (r.ec != std::errc() || r.ptr != part.data() + 2) return false;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
        if (!parseHexColor(j.get<std::string>(), v)) throw FieldError("expected a colour like \"#RRGGBB\"");
        return;
    }
    // With three numbers the fourth entry stays 1, and v is untouched if readFloats throws.
    float c[4] = {1, 1, 1, 1};
    readFloats(j, c, 3, 4);
    v = {c[0], c[1], c[2], c[3]};
}

// Null gives no object. An integer or a string is looked up among the ids of this load, and an id
// or path that leads nowhere is an error, unlike a handle whose object is gone.
GameObject* LoadContext::resolve(const Json& j) const {
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.contains("handle")) {
        if (!allowHandles) throw FieldError("handle references are only valid in copies");
        const Json& h = j["handle"];
        ObjectId id{h.at(0).get<uint32_t>(), h.at(1).get<uint32_t>()};
        return dynamic_cast<GameObject*>(ObjectTable::instance().get(id));  // gone: none
    }
    int64_t id = 0;
    std::string path;
    if (j.is_number_integer()) {
        id = j.get<int64_t>();
    } else if (j.is_string()) {
        // "12:Child/Grandchild" reaches inside an object (for example a template instance).
        std::string s = j.get<std::string>();
        // Without a colon, find returns npos and substr takes the whole string as the id.
        // "12:Child/Grandchild" splits into id 12 and path "Child/Grandchild".
        size_t colon = s.find(':');
        auto idPart = s.substr(0, colon);
        auto r = std::from_chars(idPart.data(), idPart.data() + idPart.size(), id);
        // Refuses an empty id, as in ":Child", and trailing characters, as in "12x".
        if (r.ec != std::errc() || r.ptr != idPart.data() + idPart.size())
            throw FieldError("bad reference '" + s + "'");
        if (colon != std::string::npos) path = s.substr(colon + 1);
    } else {
        throw FieldError("expected an object reference (id)");
    }
    auto it = ids.find(id);
    if (it == ids.end()) throw FieldError("reference to id " + std::to_string(id) + " does not resolve");
    GameObject* o = it->second;
    // An empty path, as in "12:", means the object itself.
    if (!path.empty()) {
        o = o->transform().find(path);
        if (!o)
            throw FieldError("reference path '" + path + "' under id " + std::to_string(id) +
                             " does not resolve");
    }
    return o;
}

// An object inside the written subtree becomes its id; one outside becomes a handle of index and
// generation, which resolve accepts only when allowHandles is set.
Json SaveContext::refTo(const GameObject* o) const {
    if (!o) return Json();
    auto it = ids.find(o);
    if (it != ids.end()) return it->second;
    return Json{{"handle", Json::array({o->id().index, o->id().gen})}};
}

namespace AssetCatalog {
namespace {
std::map<std::string, std::function<bool(const std::string&)>>& kinds() {
    static std::map<std::string, std::function<bool(const std::string&)>> k;
    return k;
}
}  // namespace
void registerKind(const std::string& kind, std::function<bool(const std::string&)> exists) {
    // Registering a kind again replaces its earlier check.
    kinds()[kind] = std::move(exists);
}
bool exists(const std::string& kind, const std::string& path) {
    auto it = kinds().find(kind);
    // The unknown-kind test must come first, since it keeps the end iterator from being
    // dereferenced.
    return it == kinds().end() || it->second(path);
}
}  // namespace AssetCatalog

}  // namespace engine
