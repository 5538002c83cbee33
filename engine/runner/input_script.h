// Scripted input (--input FILE): JSON lines, one step per line, in time order:
//   {"t": 0.5, "down": [320, 40], "finger": 1}   touch down at window pixel (x, y), y from the TOP
//   {"t": 0.6, "move": [330, 40], "finger": 1}
//   {"t": 0.7, "up": 1}                          release finger 1 where it last was
//   {"t": 1.0, "tap": "ObjectName"}              down and up on the first active object of that name
//   {"t": 2.0, "key": "Escape"}                  press and release a key (names of keyName())
// "finger" defaults to 0 and names the touch; the finger table gives it the lowest free index, so
// fingers pressed in order 0, 1, 2 get those indices. "t" is seconds of the frame clock (unscaled
// time since start), so a script can still answer a dialog that sets the time scale to 0.
// Blank lines are skipped; anything else that is not one well-formed step is an error naming the line.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

struct ScriptStep {
    enum class Kind { Down, Move, Up, Tap, Key };
    double t = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vec2 window{};       // Down, Move
    std::string object;  // Tap
    Key key = Key::Space;
    int line = 0;  // 1-based line in the file
};

struct InputScript {
    static constexpr int kMaxFinger = 9;
    static constexpr size_t kMaxBytes = 16u << 20;  // largest script file read
    std::string file;
    std::vector<ScriptStep> steps;

    // Nothing on error, with `error` as "<file>:<line>: <what is wrong>".
    static std::optional<InputScript> parse(std::string_view text, const std::string& file,
                                            std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);
};

}  // namespace engine
