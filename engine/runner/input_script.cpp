/*
 * Reads a script into ScriptStep values, giving up at the first bad line. load() fetches the text
 * and hands it to parse(), which turns each non-blank line into JSON, has parseStep check its
 * fields and then checks the order of times. The player relies on the result: times never decrease
 * and finger numbers fit its array.
 */
#include "engine/runner/input_script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/bounded_json.h"
#include "engine/data/paths.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The types are checked before get(), which throws on a wrong one. `out` is written only on
// success.
bool readPoint(const Json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Only JSON integers pass, so 1.0 is refused. The range must hold because ScriptPlayer uses the
// number as an index into an array of kMaxFinger + 1 entries without checking it again.
bool readFinger(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    if (n < 0 || n > InputScript::kMaxFinger) return false;
    out = static_cast<int>(n);
    return true;
}

// One line -> one step, or an error text.
std::string parseStep(const Json& j, ScriptStep& s) {
    if (!j.is_object()) return "a step must be a JSON object";
    if (!j.contains("t")) return "missing \"t\"";
    // operator[] on a const object needs the key to exist, so the contains() test has to come
    // first.
    if (!j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
        return "\"t\" must be a number of seconds, 0 or more";
    s.t = j["t"].get<double>();
    const char* action = nullptr;
    // The field names are settled before an action's value is read: {"t": 1, "down": [5, 5], "up":
    // 0} fails for holding two actions, whatever their values are.
    for (auto& [key, value] : j.items()) {
        if (key == "t" || key == "finger") continue;
        if (key != "down" && key != "move" && key != "up" && key != "tap" && key != "key")
            return "unknown field \"" + key + "\"";
        if (action)
            return std::string("one step holds one of down, move, up, tap, key; found \"") + action +
                   "\" and \"" + key + "\"";
        action = key == "down"   ? "down"
                 : key == "move" ? "move"
                 : key == "up"   ? "up"
                 : key == "tap"  ? "tap"
                                 : "key";
    }
    if (!action) return "needs one of \"down\", \"move\", \"up\", \"tap\", \"key\"";
    const std::string a = action;
    const Json& v = j[a];
    if (j.contains("finger")) {
        // "up" carries the finger number as its own value, and a key press has no finger.
        if (a == "up" || a == "key") return "\"finger\" does not go with \"" + a + "\"";
        if (!readFinger(j["finger"], s.finger)) return "\"finger\" must be an integer 0..9";
    }
    if (a == "down" || a == "move") {
        s.kind = a == "down" ? ScriptStep::Kind::Down : ScriptStep::Kind::Move;
        if (!readPoint(v, s.window)) return "\"" + a + "\" must be [x, y] in window pixels";
    } else if (a == "up") {
        s.kind = ScriptStep::Kind::Up;
        if (!readFinger(v, s.finger)) return "\"up\" must be a finger number 0..9";
    } else if (a == "tap") {
        s.kind = ScriptStep::Kind::Tap;
        if (!v.is_string() || v.get<std::string>().empty()) return "\"tap\" must be an object name";
        s.object = v.get<std::string>();
    } else {
        s.kind = ScriptStep::Kind::Key;
        // A value that is not a string and a name that is not known end in the same error.
        auto k = v.is_string() ? keyFromName(v.get<std::string>()) : std::nullopt;
        if (!k) return "\"key\" must be one of Space, R, Z, Escape, Back, A, D, W, S, Left, Right, Up, Down";
        s.key = *k;
    }
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& file,
                                              std::string& error) {
    InputScript script;
    script.file = file;
    int lineNo = 0;
    size_t pos = 0;
    // With `<=`, a text that ends in a newline gets one more pass over an empty last line, which
    // is skipped. Without a final newline, `pos` ends one past the size and the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Blank lines are skipped after being counted, so the numbers in errors match the file.
        // '\r' is in the set for files with CRLF line ends.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        Json j;
        std::string why;
        if (!parseBoundedJson(line, j, why)) return fail(why);
        ScriptStep s;
        s.line = lineNo;
        if (std::string err = parseStep(j, s); !err.empty()) return fail(err);
        // Equal times are allowed and keep their file order. A smaller time must be refused,
        // because the player stops at the first step that is not yet due and would play this one
        // late.
        if (!script.steps.empty() && s.t < script.steps.back().t)
            return fail("\"t\" goes back in time (after " + Json(script.steps.back().t).dump() + ")");
        script.steps.push_back(std::move(s));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::string text, why;
    // A read failure has no line to name, so the error holds just the path and the reason.
    if (!Paths::readRegularFile(path, kMaxBytes, text, why)) {
        error = path + ": cannot read the input script: " + why;
        return std::nullopt;
    }
    return parse(text, path, error);
}

}  // namespace engine
