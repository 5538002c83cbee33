// Animator controllers: states that each play a clip, bool and trigger parameters, and
// transitions taken when their conditions hold.
//
// assets/animations/<name>.json:
//   { "parameters": [ { "name": "Move", "type": "bool", "default": false },
//                     { "name": "Start", "type": "trigger" } ],
//     "states": [ { "name": "Idle", "clip": "truck/idle", "speed": 1 },   // clip: a clip asset
//                 { "name": "Drive", "clip": "truck/drive" }, { "name": "Empty" } ],
//     "defaultState": "Idle",                 // default: the first state
//     "transitions": [
//       { "from": "Idle", "to": "Drive", "conditions": [ { "param": "Move", "value": true } ] },
//       { "from": "*", "to": "Shake", "conditions": [ { "param": "Start" } ] },  // "*": any state
//       { "from": "Shake", "to": "Idle", "exitTime": 1.0 } ] }  // after that much of the clip
// A bool condition holds when the parameter equals "value" (default true); a trigger condition
// holds while the trigger is set, and taking the transition consumes it. Transitions from "*" are
// tried first and never lead back into the current state unless "toSelf": true.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterKind { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    bool value = true;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalised time of the source state (1 = one clip length)
    bool toSelf = false;
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: the state animates nothing
    float speed = 1;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // "*" ones first, then in file order
    int defaultState = 0;

    int findState(const std::string& n) const;      // -1 when absent
    int findParameter(const std::string& n) const;  // -1 when absent
    // Throws FieldError; the clips named by the states must load.
    static std::shared_ptr<const AnimatorController> parse(const Json& j, const std::string& name);
};

namespace AnimatorControllers {
// The controller of assets/animations/<name>.json (cached), or null with a logged error.
std::shared_ptr<const AnimatorController> get(const std::string& name);
}  // namespace AnimatorControllers

}  // namespace engine
