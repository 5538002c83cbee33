// The legacy `Animation` component: a set of keyframe clips played by name, each with its own
// speed (0 holds the current frame, 1 plays, 2 plays twice as fast). Playing one clip stops the
// others. A one-shot clip stops at its end and keeps its last frame. Runs in LateUpdate in scaled
// time; clip events reach the components of its object like the animator's.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_assets.h"
#include "engine/anim/clip_binding.h"
#include "engine/data/registry.h"

namespace engine {

class Animation : public Component {
  public:
    struct ClipState {
        std::string name;  // the clip's name
        float speed = 1;
        double time = 0;  // play time since the clip started (speed applied)
        bool playing = false;
        ClipBinding binding;
    };

    // Editor fields.
    std::vector<AnimationRef> clips;  // assets/animations/<name>.json each
    AnimationRef clip;                // the default clip (also counts as one of the clips)
    bool playAutomatically = true;    // play the default clip at Start

    // Plays the default clip / a clip by name from its start. False (with a warning for an
    // unknown name) when there is nothing to play.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The state of a clip by name (its speed and time can be set), or null. Valid until the clip
    // fields change.
    ClipState* state(const std::string& name);
    // Shorthand for state(name)->speed = s; warns for an unknown name.
    void setSpeed(const std::string& name, float s);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void ensureLoaded();

    std::vector<ClipState> states_;
    std::vector<std::string> loadedNames_;  // the clip assets states_ was built from
    uint64_t builds_ = 0;                   // bumped whenever states_ is rebuilt
    bool hasDefault_ = false;               // states_[0] is the default clip
};

}  // namespace engine
