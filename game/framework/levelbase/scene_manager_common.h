// What the level and level-end manager bases share: the click feedback (a sound and a scale pop),
// the idle-hint routine that keeps a hint object shown, and the removal of a hint's content.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace game::SceneManagerCommon {

constexpr float kHintTick = 0.1f;
constexpr float kPopTime = 0.2f;
constexpr float kSettleTime = 0.5f;

// "click_thing1" or "click_thing2", equally likely.
std::string RandomClickThing();
// Plays `sound` once, then scales the target to `peak` in 0.2 s and to 1 in 0.5 s after 0.2 s.
void ClickFeedback(engine::GameObject& target, const std::string& sound, float peak);

// The hint switches of one manager, shared by all of its hint routines.
struct HintState {
    bool& enabled;
    bool& visible;
    float& idleTime;
};
// Every 0.1 s the guide's active state follows `visible`; the routine ends (guide hidden, idle
// time 0, both switches set) when `enabled` is clear or the guide object is gone.
engine::Routine IdleHint(engine::Handle<engine::GameObject> guide, float seconds, HintState state);

// Destroys the guide's T (when it has one) and all its children; the guide object stays.
template <class T>
void RemoveFingerGuide(engine::GameObject& guide, bool& enabled, bool& visible) {
    T* c = guide.getComponent<T>();
    enabled = true;
    visible = true;
    if (c) engine::Destroy(c);
    for (auto& child : guide.children()) engine::Destroy(child.get());
}

}  // namespace game::SceneManagerCommon
