// Keyframe clips: curves that animate the position, rotation, scale, active flag, colour or
// sprite of the animated object or of a child by path, plus events that call a method by name.
//
// assets/animations/<name>.json:
//   { "length": 1.0,            // seconds; default: the last key or event time
//     "loop": true,             // default false
//     "curves": [
//       { "path": "Arm/Hand",   // child path from the animated object; "" or absent = itself
//         "property": "position",  // position | position.x|y|z | rotation (a number = z) |
//                                  // rotation.x|y|z | scale (a number = x and y) | scale.x|y|z |
//                                  // color ([r,g,b], [r,g,b,a] or "#RRGGBB[AA]") | color.r|g|b|a |
//                                  // active (true/false) | sprite ("sprites/x.svg")
//         "interpolation": "linear",  // linear | constant | smooth (numbers only; flags step)
//         "keys": [ { "time": 0, "value": [0, 0, 0] }, [0.5, [0, 1, 0]] ] } ],
//     "events": [ { "time": 0.5, "function": "OnStep", "argument": "left" } ] }
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

enum class ClipProperty { Position, Rotation, Scale, Active, Color, Sprite };

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    // Numeric properties: components first .. first + count - 1 are written (x, y, z / r, g, b, a),
    // each by its own curve.
    int first = 0;
    int count = 0;
    std::vector<AnimationCurve> channels;
    // Flag and sprite keys step: the value of the last key at or before the time.
    std::vector<std::pair<float, bool>> flags;
    std::vector<std::pair<float, std::string>> sprites;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    std::string argument;
};

struct AnimationClip {
    std::string name;  // the asset name's last segment unless the file says "name"
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time
    std::vector<float> eventTimes;  // the same times, for the timeline walk

    // Clip time for a play time (seconds since the clip started): wrapped when looping,
    // held at the end otherwise.
    double clipTime(double playTime) const;
    // Throws FieldError naming the bad part.
    static std::shared_ptr<const AnimationClip> parse(const Json& j, const std::string& name);
};

namespace AnimationClips {
// The clip of assets/animations/<name>.json (cached), or null with a logged error.
std::shared_ptr<const AnimationClip> get(const std::string& name);
}  // namespace AnimationClips

}  // namespace engine
