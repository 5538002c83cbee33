/*
 * Turns argument strings into a RunOptions by looking them up in a table of OptionSpec entries,
 * and prints the same table as help text. An entry's apply function checks its value and writes it
 * into the options; an entry without one has its text stored in `extra`, which value() reads back.
 * Errors travel as strings, empty meaning accepted, and parseCommandLine returns at the first one.
 * Options applied before an error stay set in the result, so the caller must check ok() before
 * using them.
 */
#include "engine/runner/command_line.h"

#include <charconv>
#include <cmath>
#include <set>

namespace engine {

// An absent option and one stored without a value both give ""; has() tells them apart.
std::string RunOptions::value(std::string_view name) const {
    auto it = extra.find(name);
    return it == extra.end() ? std::string() : it->second;
}

namespace {

// Accepts the text only when from_chars consumes all of it, so "12ab", " 12" and "+12" fail, as
// does a number too large for T. With an unsigned T, "-1" fails as well.
template <class T>
std::optional<T> parseWhole(std::string_view s) {
    T v{};
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Catches `--scene=`, which the parser passes on as an empty value. `out` keeps its old content on
// failure.
std::string nonEmpty(const std::string& v, std::string& out) {
    if (v.empty()) return "needs a non-empty value";
    out = v;
    return {};
}

// Splits at the first 'x': "640x360" gives "640" and "360", while "640x360x2" leaves "360x2",
// which parseWhole refuses. Both sides are checked before either is stored, so a bad size leaves
// the old one whole.
std::string parseSize(const std::string& v, RunOptions& o) {
    auto x = v.find('x');
    if (x == std::string::npos) return "expects WxH such as 640x360, got '" + v + "'";
    auto w = parseWhole<int>(std::string_view(v).substr(0, x));
    auto h = parseWhole<int>(std::string_view(v).substr(x + 1));
    if (!w || !h) return "expects WxH such as 640x360, got '" + v + "'";
    if (*w < 1 || *h < 1 || *w > 16384 || *h > 16384)
        return "size must be 1..16384 on each side, got '" + v + "'";
    o.width = *w;
    o.height = *h;
    return {};
}

}  // namespace

// The order here is the order of the help text. Names must stay unique, also against the options a
// game appends.
std::vector<OptionSpec> builtinOptions() {
    using V = OptionSpec::Value;
    return {
        {"headless", V::None, "", "no window and no sound device; fixed 1/60 s frames as fast as possible",
         [](const std::string&, RunOptions& o) {
             o.headless = true;
             return std::string();
         }},
        {"scene", V::Required, "KEY", "start in this scene",
         [](const std::string& v, RunOptions& o) { return nonEmpty(v, o.scene); }},
        {"seconds", V::Required, "S", "stop after S seconds of frame time (exit 0)",
         [](const std::string& v, RunOptions& o) -> std::string {
             auto s = parseWhole<double>(v);
             // from_chars reads "inf" and "nan" as doubles, so the finite check is needed besides
             // the range check.
             if (!s || !std::isfinite(*s) || *s <= 0)
                 return "expects a number of seconds above 0, got '" + v + "'";
             o.seconds = *s;
             return {};
         }},
        {"frames", V::Required, "N", "stop after N frames (exit 0)",
         [](const std::string& v, RunOptions& o) -> std::string {
             auto n = parseWhole<uint64_t>(v);
             if (!n || *n == 0) return "expects a whole number of frames above 0, got '" + v + "'";
             o.frames = *n;
             return {};
         }},
        {"size", V::Required, "WxH", "window or headless screen size in pixels (default 1334x750)",
         parseSize},
        {"seed", V::Required, "N", "seed of the random source (0..4294967295)",
         [](const std::string& v, RunOptions& o) -> std::string {
             // The type sets the upper limit: 4294967296 does not fit uint32_t and is refused by
             // parseWhole.
             auto n = parseWhole<uint32_t>(v);
             if (!n) return "expects a whole number 0..4294967295, got '" + v + "'";
             o.seed = *n;
             return {};
         }},
        {"screenshot", V::Required, "FILE", "write the last frame as a PNG when the run ends",
         [](const std::string& v, RunOptions& o) { return nonEmpty(v, o.screenshot); }},
        {"trace", V::Required, "FILE", "write the trace (JSON lines with game time)",
         [](const std::string& v, RunOptions& o) { return nonEmpty(v, o.trace); }},
        {"input", V::Required, "FILE", "replay scripted input (JSON lines with \"t\")",
         [](const std::string& v, RunOptions& o) { return nonEmpty(v, o.input); }},
        {"watchdog", V::Required, "S",
         "headless: fail when one frame takes longer than S real seconds (0: off; default 20; at most 86400)",
         [](const std::string& v, RunOptions& o) -> std::string {
             // Bounded: the watchdog's timed waits cannot take an arbitrarily long duration.
             auto s = parseWhole<double>(v);
             if (!s || !std::isfinite(*s) || *s < 0 || *s > 86400)
                 return "expects a number of seconds from 0 to 86400, got '" + v + "'";
             o.watchdogSeconds = *s;
             return {};
         }},
        {"help", V::None, "", "show this text",
         [](const std::string&, RunOptions& o) {
             o.help = true;
             return std::string();
         }},
    };
}

ParseResult parseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& table) {
    ParseResult r;
    std::set<std::string, std::less<>> seen;
    // A clash in the table is an error even with no arguments, because the lookup below would
    // otherwise silently take the later entry. `seen` is then emptied and reused for the names
    // given.
    for (const OptionSpec& spec : table)
        if (!seen.insert(spec.name).second) {
            r.error = "option --" + spec.name + " is defined twice";
            return r;
        }
    seen.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test also refuses a bare "--".
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            r.error = "unexpected argument '" + arg + "' (options start with --; see --help)";
            return r;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Splits at the first '=' only, so `--scene=a=b` gives the value "a=b". `--scene=` gives a
        // value that is present but empty, which is not the same as no value.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : table)
            if (s.name == name) spec = &s;
        if (!spec) {
            r.error = "unknown option '--" + name + "' (see --help)";
            return r;
        }
        if (!seen.insert(name).second) {
            r.error = "option --" + name + " is given twice";
            return r;
        }
        using V = OptionSpec::Value;
        // `--headless=` fails here too, since an empty value still counts as given.
        if (spec->value == V::None && value) {
            r.error = "option --" + name + " takes no value";
            return r;
        }
        // A single dash does not rule out a value: `--seconds -5` reaches the option's own check
        // and is refused there. A value that itself starts with "--" has to be written as
        // `--name=--value`.
        bool nextIsValue = i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0;
        if (!value && spec->value == V::Required) {
            if (!nextIsValue) {
                r.error = "option --" + name + " needs a value (" + spec->valueName + ")";
                return r;
            }
            // Stepping `i` consumes the value, so the loop does not meet it again as a stray
            // argument.
            value = args[++i];
        } else if (!value && spec->value == V::Optional && nextIsValue) {
            value = args[++i];
        }
        // An optional value left out reaches apply as "", just like `--name=`.
        std::string v = value.value_or("");
        std::string err;
        if (spec->apply)
            err = spec->apply(v, r.options);
        else
            r.options.extra[name] = v;
        if (!err.empty()) {
            r.error = "option --" + name + ": " + err;
            return r;
        }
    }
    return r;
}

std::string usageText(std::string_view program, const std::vector<OptionSpec>& table) {
    std::string out = "usage: " + std::string(program) + " [options]\n\noptions:\n";
    for (const OptionSpec& s : table) {
        std::string left = "  --" + s.name;
        if (s.value == OptionSpec::Value::Required) left += " " + s.valueName;
        if (s.value == OptionSpec::Value::Optional) left += " [" + s.valueName + "]";
        // "  --size WxH" is 12 characters and is padded to 24. Anything of 24 or more gets two
        // spaces instead, so it never runs into the help text.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        out += left + s.help + "\n";
    }
    return out;
}

}  // namespace engine
