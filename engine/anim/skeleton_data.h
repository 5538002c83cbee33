// Skeleton data for the skeletal stand-in: the names and lengths of a character's animations,
// the events inside them, and a placeholder figure (flat coloured shapes in parts, each part
// moving a little per animation) so the character visibly reacts.
//
// assets/skeletons/<name>.json:
//   { "animations": {
//       "idle":  { "duration": 1.0 },
//       "cheer": { "duration": 1.2,
//                  "events": [ { "name": "jump", "time": 0.3, "int": 1, "float": 0.5, "string": "hi" } ] } },
//     "placeholder": { "parts": [
//       { "name": "body", "pivot": [0, 0], "visible": true,
//         "shapes": [ { "type": "rect", "center": [0, 0.5], "size": [1.2, 0.8], "color": "#5DBB63" },
//                     { "type": "circle", "center": [0.7, 1.1], "radius": 0.35, "color": [0.4, 0.7, 0.4] },
//                     { "type": "polygon", "points": [[0, 0], [1, 0], [0.5, 1]], "color": "#FFFFFF" } ],
//         "motion": { "idle": { "bob": 0.03 }, "cheer": { "bob": 0.15, "cycles": 2, "squash": 0.1 },
//                     "*": { "sway": 2 } } } ] } }
// Shapes are in skeleton units (world units at scale 1), y up; polygons are convex outlines.
// Motion per animation name ("*" for any other): over the animation's length the part makes
// `cycles` (default 1) sine swings of `bob` (up), `shift` (right), `sway` (degrees about its
// pivot) and `squash` (taller and thinner), plus `turns` full turns; `visible` shows or hides
// the part while that animation plays. A one-shot thus ends at rest.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/anim_assets.h"

namespace engine {

struct SkeletonEventDef {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationDef {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventDef> events;  // sorted by time
    std::vector<float> eventTimes;
};

struct PartMotion {
    float bob = 0, shift = 0, sway = 0, squash = 0, turns = 0;
    float cycles = 1;
    std::optional<bool> visible;
};

struct PlaceholderShape {
    std::vector<Vec2> outline;  // convex, counter-clockwise or clockwise
    Color color;
};

struct PlaceholderPart {
    std::string name;
    Vec2 pivot;
    bool visible = true;
    std::vector<PlaceholderShape> shapes;
    std::map<std::string, PartMotion, std::less<>> motion;
    const PartMotion* motionFor(const std::string& animation) const;
};

struct SkeletonData {
    std::string name;
    std::map<std::string, SkeletonAnimationDef, std::less<>> animations;
    std::vector<PlaceholderPart> parts;

    const SkeletonAnimationDef* findAnimation(std::string_view n) const;
    // Throws FieldError naming the bad part.
    static std::shared_ptr<const SkeletonData> parse(const Json& j, const std::string& name);
};

namespace Skeletons {
// The data of assets/skeletons/<name>.json (cached), or null with a logged error.
std::shared_ptr<const SkeletonData> get(const std::string& name);
}  // namespace Skeletons

}  // namespace engine
