// The keyframe animator: plays the clip of its controller's current state on its object, takes
// transitions when bool and trigger parameters allow, and sends the clips' events to the
// components of its object. It runs in LateUpdate (after Update and the routines, so parameters
// set this frame count this frame), in scaled time or, in UnscaledTime mode, real time.
// A disabled animator, or one on an inactive object, neither moves nor fires events; it keeps
// its state and goes on from there when enabled again.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_binding.h"
#include "engine/data/registry.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array names{"Normal", "UnscaledTime"};
};

class Animator : public Component {
  public:
    // Editor fields.
    AnimationRef controller;  // assets/animations/<name>.json
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;  // playback speed of every state (0 holds)

    // Parameters. An unknown name logs one warning per name and changes nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Enters a state at once, from its start; when that state is already the current one it goes
    // on undisturbed. An unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName);
    // Enters a state at a normalised time (0 = start, 1 = one clip length), also restarting the
    // current state.
    void Play(const std::string& stateName, float normalizedTime);
    // "" until a controller is loaded.
    const std::string& currentStateName() const;
    bool isInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // Seconds in the current state times speeds, divided by its clip's length (0 without a clip).
    float normalizedTime() const;
    const AnimatorController* controllerData() const { return data_.get(); }

    void Awake() override;
    void LateUpdate() override;

  private:
    bool ensureLoaded();
    int parameterIndex(const std::string& name, AnimatorParameterKind kind) const;
    void enter(int state, double time = 0);
    int stateIndex(const std::string& stateName);
    ClipBinding& binding() { return bindings_[state_]; }
    bool tryTransition();

    std::shared_ptr<const AnimatorController> data_;
    std::string loadedFrom_;
    std::vector<bool> values_;  // per parameter: bool value, or trigger set
    int state_ = -1;
    double stateTime_ = 0;               // play time in the state (speeds applied)
    std::vector<ClipBinding> bindings_;  // per state, bound when first entered
    mutable std::set<std::string> warned_;
};

}  // namespace engine
