/*
 * Expands a parsed scene source into the plain scene document. A first pass turns every entry into
 * finished objects: repeats are unrolled, kinds merged, grounds built, keys checked and put in
 * order, and children expanded by the same route. During that pass a "ref" name is parked in the
 * object's "id" field. A second pass replaces the parked names with numbers and records them in a
 * map, and a third uses the map to rewrite "@name" strings. The passes must run in that order, and
 * any mistake ends the work with a SourceError that tells the place.
 */
#include "tools/scenemaker/scene_source.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tools/scenemaker/ground_strip.h"

namespace scenemaker {

namespace {

// Keys a scene object may carry, in the order the scene file lists them.
constexpr const char* kObjectKeys[] = {"template", "id",         "name",     "tag",   "layer",
                                       "active",   "position",   "rotation", "scale", "set",
                                       "add",      "components", "children"};

bool isObjectKey(const std::string& k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

// Adds a readable label to a place in an error message, from the first of these keys that holds a
// string. An entry with both a name and a kind shows its name, as in "objects[3] 'Hills'".
std::string describe(const Json& entry) {
    if (!entry.is_object()) return "";
    for (const char* k : {"name", "ref", "kind"})
        if (entry.contains(k) && entry[k].is_string()) return " '" + entry[k].get<std::string>() + "'";
    return "";
}

// Serves one run: ids_ starts empty and fills up as ids are given out. The source and the sprite
// callback are held by reference, so both must outlive the Maker.
class Maker {
  public:
    Maker(const Json& source, const std::string& name, const SpriteSize& spriteSize)
        : source_(source), name_(name), spriteSize_(spriteSize) {}

    Json run() {
        if (!source_.is_object() || !source_.contains("objects") || !source_["objects"].is_array())
            fail(name_, "a source is a JSON object with an \"objects\" array");
        // "about" is accepted here and read nowhere else, so it can hold free notes.
        for (auto& [k, v] : source_.items())
            if (k != "objects" && k != "kinds" && k != "about") fail(name_, "unknown key \"" + k + "\"");
        if (source_.contains("kinds") && !source_["kinds"].is_object())
            fail(name_, "\"kinds\" must be an object of named kinds");
        Json objects = Json::array();
        expandList(source_["objects"], "objects", objects);
        // Ids must be given to the whole tree before any reference is resolved, since a component
        // may point to an object that comes later in the source.
        for (Json& o : objects) assignIds(o);
        for (Json& o : objects) resolveRefs(o, "objects");
        return Json{{"objects", std::move(objects)}};
    }

  private:
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SourceError(name_ + ": " + where + ": " + what);
    }

    // Appends to `out` rather than returning a list, because one entry can give no object, one or
    // many. `where` grows with each level and ends up in error messages.
    void expandList(const Json& entries, const std::string& where, Json& out) {
        if (!entries.is_array()) fail(where, "expected an array of objects");
        for (size_t i = 0; i < entries.size(); ++i)
            expandEntry(entries[i], where + "[" + std::to_string(i) + "]" + describe(entries[i]), out);
    }

    // One entry of the source: an object, a kind instance, a repeat or a ground; adds its objects.
    void expandEntry(const Json& raw, const std::string& where, Json& out) {
        if (!raw.is_object()) fail(where, "an entry must be a JSON object");
        // Looked for before kinds are merged, so a repeat has to stand in the entry itself. One
        // that came in from a kind would reach object() and be refused there as an unknown key.
        if (raw.contains("repeat")) return expandRepeat(raw, where, out);
        Json entry = withKinds(raw, where, 0);
        if (entry.contains("ground")) {
            // The callback lets makeGround lay a strip over its kind with the same rules as an
            // ordinary entry. The result still goes through object(), so its keys are checked and
            // ordered like any other.
            Json g = makeGround(entry, name_ + ": " + where, spriteSize_,
                                [&](const Json& strip, const std::string& at) {
                                    return withKinds(strip, where + " " + at, 0);
                                });
            out.push_back(object(std::move(g), where));
            return;
        }
        out.push_back(object(std::move(entry), where));
    }

    // The entry laid over its kind (kinds may build on kinds): its keys replace the kind's, and
    // "with": {"Type": {fields}} changes fields of the kind's components.
    Json withKinds(const Json& entry, const std::string& where, int depth) {
        // Ends the recursion: an entry without a kind is returned as it is.
        if (!entry.is_object() || !entry.contains("kind")) return entry;
        // The entry itself is depth 0 and each kind below it adds one. A chain of 17 kinds still
        // passes, while a kind that leads back to itself runs into the limit instead of recursing
        // without end.
        if (depth > 16) fail(where, "kinds build on each other too deeply (a loop?)");
        const Json& kindName = entry["kind"];
        if (!kindName.is_string()) fail(where, "\"kind\" must be the name of a kind");
        const std::string k = kindName.get<std::string>();
        if (!source_.contains("kinds") || !source_["kinds"].contains(k)) fail(where, "no kind '" + k + "'");
        // The kind is resolved first, down to its own base, so the nearest layer wins when its
        // keys are laid on top.
        Json merged = withKinds(source_["kinds"][k], where + " (kind '" + k + "')", depth + 1);
        // Keys are replaced whole: an entry that gives its own "components" loses the kind's
        // entire list. Use "with" to change single fields. Leaving out "kind" here also means the
        // merged entry counts as resolved if it passes through withKinds again.
        for (auto& [key, v] : entry.items())
            if (key != "kind" && key != "with") merged[key] = v;
        // Applied last, so it also reaches components that the entry itself has just put in place
        // of the kind's.
        if (entry.contains("with")) applyWith(merged, entry["with"], where);
        return merged;
    }

    void applyWith(Json& o, const Json& with, const std::string& where) {
        if (!with.is_object()) fail(where, "\"with\" must map component types to fields");
        for (auto& [type, fields] : with.items()) {
            Json* target = nullptr;
            // Only the first component of a type is changed; a second one of the same type keeps
            // its fields.
            if (o.contains("components"))
                for (Json& c : o["components"])
                    if (c.is_object() && c.value("type", "") == type) {
                        target = &c;
                        break;
                    }
            if (!target) fail(where, "\"with\": the object has no '" + type + "' component");
            if (!fields.is_object()) fail(where, "\"with\": fields of '" + type + "' must be an object");
            // A field is added or replaced as a whole value; nested objects are not merged.
            for (auto& [f, v] : fields.items()) (*target)[f] = v;
        }
    }

    // "repeat": an entry made "count" times (or once per "each" or "at" item). Strings may hold
    // {i} (the number, from "first"), {i:2} (padded to two digits) and the names an "each" item
    // gives; a string that is only "{name}" takes the value itself. "step" moves each copy on
    // from the one before; "at" gives each copy its position.
    void expandRepeat(const Json& r, const std::string& where, Json& out) {
        // Object keys belong inside "repeat". Beside it they would have no effect, so they are
        // refused.
        for (auto& [k, v] : r.items())
            if (k != "repeat" && k != "count" && k != "each" && k != "at" && k != "step" && k != "first")
                fail(where, "unknown key \"" + k + "\" of a repeat");
        size_t count = 0;
        bool counted = false;
        for (const char* list : {"each", "at"}) {
            if (!r.contains(list)) continue;
            if (!r[list].is_array()) fail(where, std::string("\"") + list + "\" must be an array");
            // The lists are walked with one index, so they must be equally long. "count" may stand
            // beside them only if it agrees.
            if (counted && r[list].size() != count) fail(where, "\"each\" and \"at\" differ in length");
            count = r[list].size();
            counted = true;
        }
        if (r.contains("count")) {
            // Refuses negative and fractional numbers; 0 is allowed and makes no objects.
            if (!r["count"].is_number_unsigned()) fail(where, "\"count\" must be a whole number");
            if (counted && r["count"].get<size_t>() != count)
                fail(where, "\"count\" differs from the list's length");
            count = r["count"].get<size_t>();
            counted = true;
        }
        if (!counted) fail(where, "a repeat needs \"count\", \"each\" or \"at\"");
        const int64_t first = r.value("first", int64_t{0});
        for (size_t i = 0; i < count; ++i) {
            const std::string at = where + " #" + std::to_string(i);
            Json vars = Json::object();
            // With "first" 5, the third copy (i = 2) sees {i} as 7.
            vars["i"] = first + static_cast<int64_t>(i);
            if (r.contains("each")) {
                if (!r["each"][i].is_object()) fail(at, "an \"each\" item maps names to values");
                // Comes after the number is set, so an item with a name "i" replaces it.
                for (auto& [k, v] : r["each"][i].items()) vars[k] = v;
            }
            // Placeholders are filled in before the kind is looked up, so the kind's name may hold
            // one, but strings inside the kind's definition are not filled in. A repeat nested in
            // this one is substituted here as well, so its strings can use only the names known at
            // this level.
            Json item = withKinds(substitute(r["repeat"], vars, at), at, 0);
            if (r.contains("at")) item["position"] = r["at"][i];
            // Starts from the position just set by "at", if any, so the two add up. The factor is
            // the copy's index and not {i}, so the first copy stays in place whatever "first" is.
            if (r.contains("step"))
                item["position"] = moved(item.value("position", Json::array({0, 0, 0})), r["step"],
                                         static_cast<double>(i), at);
            // The kind is already merged, so this pass handles what the copy may still be: a
            // nested repeat, a ground or a plain object.
            expandEntry(item, at, out);
        }
    }

    // Computes position + step * times per axis. The shorter array is filled up with zeros and the
    // result has the longer one's length: [1, 2] with step [3] and times 2 gives [7, 2].
    Json moved(const Json& position, const Json& step, double times, const std::string& where) {
        if (!position.is_array() || !step.is_array() || step.size() > 3 || position.size() > 3)
            fail(where, "\"step\" and \"position\" must be arrays of up to three numbers");
        Json p = Json::array();
        for (size_t a = 0; a < std::max(position.size(), step.size()); ++a) {
            const Json& pa = a < position.size() ? position[a] : Json(0);
            const Json& sa = a < step.size() ? step[a] : Json(0);
            if (!pa.is_number() || !sa.is_number())
                fail(where, "\"step\" and \"position\" must hold numbers");
            p.push_back(pa.get<double>() + sa.get<double>() * times);
        }
        return p;
    }

    // Walks arrays and objects down to their strings. Values are substituted but object keys are
    // not, and text that has been put in is not searched for further braces.
    Json substitute(const Json& v, const Json& vars, const std::string& where) {
        if (v.is_array() || v.is_object()) {
            Json out = v;
            for (auto& [k, x] : out.items()) x = substitute(x, vars, where);
            return out;
        }
        if (!v.is_string()) return v;
        const std::string s = v.get<std::string>();
        std::string text;
        for (size_t pos = 0; pos < s.size();) {
            const size_t open = s.find('{', pos);
            if (open == std::string::npos) {
                text += s.substr(pos);
                break;
            }
            const size_t close = s.find('}', open);
            if (close == std::string::npos) fail(where, "unclosed '{' in \"" + s + "\"");
            text += s.substr(pos, open - pos);
            std::string key = s.substr(open + 1, close - open - 1);
            size_t width = 0;
            if (const size_t colon = key.find(':'); colon != std::string::npos) {
                // Text after the colon that does not start with a number gives width 0, which
                // means no padding.
                width = static_cast<size_t>(std::atoi(key.c_str() + colon + 1));
                key.resize(colon);
            }
            if (!vars.contains(key)) fail(where, "no value for {" + key + "} in \"" + s + "\"");
            const Json& value = vars[key];
            // Keeps the value's type: with i = 3 the string "{i}" becomes the number 3, while
            // "{i:2}" becomes the string "03".
            if (open == 0 && close + 1 == s.size() && width == 0) return value;  // the value itself
            std::string piece = value.is_string() ? value.get<std::string>() : value.dump();
            // For i = 7, "hill{i:2}" gives "hill07". A longer value is never cut: 123 stays "123".
            if (piece.size() < width) piece.insert(0, width - piece.size(), '0');
            text += piece;
            pos = close + 1;
        }
        return text;
    }

    // A finished object: known keys only, in the scene file's order; children expanded.
    Json object(Json entry, const std::string& where) {
        Json o = Json::object();
        for (auto& [k, v] : entry.items()) {
            if (k == "id")
                fail(where, "give the object a \"ref\" name to refer to it; ids are made by the scene maker");
            if (k != "ref" && !isObjectKey(k)) fail(where, "unknown object key \"" + k + "\"");
        }
        if (entry.contains("ref") && (!entry["ref"].is_string() || entry["ref"].get<std::string>().empty()))
            fail(where, "\"ref\" must be a name");
        // Json keeps keys in the order they are inserted, so walking the fixed list sets the order
        // in the scene file, whatever order the source uses.
        for (const char* k : kObjectKeys) {
            if (std::string(k) == "id") {
                // Reserves the id's place in the key order. The value is still the ref's text, and
                // assignIds counts on finding a string here.
                if (entry.contains("ref"))
                    o["id"] = entry["ref"];  // made a number once every object is known
                continue;
            }
            if (!entry.contains(k)) continue;
            if (std::string(k) == "children") {
                Json children = Json::array();
                expandList(entry[k], where + "/children", children);
                // An empty list is left out, so "children": [] in a source leaves no trace in the
                // scene.
                if (!children.empty()) o[k] = std::move(children);
            } else if (std::string(k) == "components") {
                o[k] = components(entry[k], where);
            } else if (std::string(k) == "add") {
                o[k] = additions(entry[k], where);
            } else {
                o[k] = entry[k];
            }
        }
        return o;
    }

    // "add": { "Child/Path": { "components": [...], "children": [entries] } } on a template
    // instance: the children are entries of this source (refs, kinds, repeats).
    Json additions(const Json& add, const std::string& where) {
        if (!add.is_object()) fail(where, "\"add\" must be an object");
        Json out = Json::object();
        for (auto& [path, what] : add.items()) {
            const std::string here = where + "/add '" + path + "'";
            if (!what.is_object()) fail(here, "expected an object");
            Json o = Json::object();
            // Keys stay in the source's order here, and an empty "children" list is kept, unlike
            // in object().
            for (auto& [k, v] : what.items()) {
                if (k == "components") {
                    o[k] = components(v, here);
                } else if (k == "children") {
                    Json children = Json::array();
                    expandList(v, here + "/children", children);
                    o[k] = std::move(children);
                } else {
                    fail(here, "unknown key \"" + k + "\" (components or children)");
                }
            }
            out[path] = std::move(o);
        }
        return out;
    }

    // Copies each component with "type" moved to the front and its other fields in their given
    // order. References in the fields are still text at this point.
    Json components(const Json& list, const std::string& where) {
        if (!list.is_array()) fail(where, "\"components\" must be an array");
        Json out = Json::array();
        for (const Json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                fail(where, "a component needs a \"type\"");
            Json ordered = {{"type", c["type"]}};
            for (auto& [k, v] : c.items())
                if (k != "type") ordered[k] = v;
            out.push_back(std::move(ordered));
        }
        return out;
    }

    // Goes depth first: the object, then its children, then the children it adds to a template.
    // Only objects with a ref get an id, counted from 1, so the third one reached gets 3. Moving
    // or inserting an object with a ref therefore renumbers those after it.
    void assignIds(Json& o) {
        if (o.contains("id")) {
            const std::string ref = o["id"].get<std::string>();
            if (ids_.count(ref)) fail("ref '" + ref + "'", "two objects have this ref");
            const int64_t id = static_cast<int64_t>(ids_.size()) + 1;
            ids_[ref] = id;
            o["id"] = id;
        }
        if (o.contains("children"))
            for (Json& c : o["children"]) assignIds(c);
        if (o.contains("add"))
            for (auto& [path, what] : o["add"].items())
                if (what.contains("children"))
                    for (Json& c : what["children"]) assignIds(c);
    }

    // "@name" in a component field or a template's "set" becomes the id of the object with that
    // ref, "@name:Child/Path" a path inside it, "@@text" the text "@text".
    void resolveRefs(Json& o, const std::string& where) {
        const std::string here = where + describe(o);
        // References are looked for only in these two fields, so a name or tag that begins with
        // "@" stays plain text.
        for (const char* k : {"set", "components"})
            if (o.contains(k)) resolveValue(o[k], here);
        if (o.contains("children"))
            for (Json& c : o["children"]) resolveRefs(c, here + "/children");
        if (o.contains("add"))
            for (auto& [path, what] : o["add"].items()) {
                if (what.contains("components")) resolveValue(what["components"], here + "/add");
                if (what.contains("children"))
                    for (Json& c : what["children"]) resolveRefs(c, here + "/add/children");
            }
    }

    void resolveValue(Json& v, const std::string& where) {
        if (v.is_object() || v.is_array()) {
            // Rewrites the values in place and leaves object keys alone.
            for (auto& [k, x] : v.items()) resolveValue(x, where);
            return;
        }
        if (!v.is_string()) return;
        const std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '@') return;
        if (s.size() > 1 && s[1] == '@') {
            v = s.substr(1);
            return;
        }
        // With the ref "door" at id 4, "@door" becomes the number 4 and "@door:Lid" the string
        // "4:Lid". The colon is at index 5 there, so the name is the 4 characters after the "@".
        const size_t colon = s.find(':');
        const std::string ref = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        auto it = ids_.find(ref);
        if (it == ids_.end()) fail(where, "no object has the ref '" + ref + "' (" + s + ")");
        if (colon == std::string::npos)
            v = it->second;
        else
            v = std::to_string(it->second) + s.substr(colon);
    }

    const Json& source_;
    std::string name_;
    const SpriteSize& spriteSize_;
    std::map<std::string, int64_t> ids_;
};

}  // namespace

// The Maker lives only for this call, so its references to the arguments stay valid and no ids
// carry over to the next scene.
Json makeScene(const Json& source, const std::string& name, const SpriteSize& spriteSize) {
    return Maker(source, name, spriteSize).run();
}

}  // namespace scenemaker
