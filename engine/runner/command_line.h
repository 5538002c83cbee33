// The command line: a table of options (the engine's own plus any the game adds) and a strict
// parser. `--name value` and `--name=value` are both accepted; an unknown option, a missing or
// malformed value, a stray argument or an option given twice is an error naming the option.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;           // no window, no sound device, fixed 1/60 s frames
    std::string scene;               // first scene (empty: the game decides)
    std::optional<double> seconds;   // stop after this much frame-clock time, exit 0
    std::optional<uint64_t> frames;  // stop after this many frames, exit 0
    int width = 1334, height = 750;  // window or headless screen size in pixels
    std::optional<uint32_t> seed;    // seed of the one random source
    std::string screenshot;          // PNG of the last frame, written when the run ends
    std::string trace;               // JSON-lines trace file
    std::string input;               // JSON-lines input script
    double watchdogSeconds = 20;     // headless: a frame taking longer than this fails the run (0: off)
    bool help = false;
    // Options the game added: name (without "--") -> value ("" for a flag).
    std::map<std::string, std::string, std::less<>> extra;

    bool has(std::string_view name) const { return extra.find(name) != extra.end(); }
    std::string value(std::string_view name) const;  // "" when absent
};

struct OptionSpec {
    enum class Value { None, Required, Optional };
    std::string name;  // without the leading "--"
    Value value = Value::None;
    std::string valueName;  // shown in the usage text: "S", "FILE", "WxH"
    std::string help;       // one line
    // Checks and stores the value; returns an error text, empty when accepted. When null the
    // value is stored in RunOptions::extra under the option's name.
    std::function<std::string(const std::string& value, RunOptions&)> apply;
};

// --headless --scene --seconds --frames --size --seed --screenshot --trace --input --watchdog --help
std::vector<OptionSpec> builtinOptions();

struct ParseResult {
    RunOptions options;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& table);
std::string usageText(std::string_view program, const std::vector<OptionSpec>& table);

}  // namespace engine
