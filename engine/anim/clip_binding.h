// A clip bound to one animated object: its curve paths resolved to objects, sampled onto them,
// and its events sent to the animated object. Used by the animator and the legacy Animation.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"

namespace engine {

class ClipBinding {
  public:
    // Binds the clip to `root`; its paths are resolved at the first sample (so children made
    // after the animating component are found). A missing child logs one warning and is skipped.
    void bind(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    const AnimationClip* clip() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }

    // Writes every curve's value at clip time `t` (properties already at the value are left
    // untouched, so a held pose does not count as a move).
    void sample(double t);

    // Sends the events passed between play times `from` and `to` to `receiver` (every component
    // with a registered method of the event's name gets the argument). `stillValid` is asked after
    // each event; the walk stops when it says no (the receiver was disabled, the state changed).
    void fireEvents(double from, double to, GameObject& receiver,
                    const std::function<bool()>& stillValid) const;

  private:
    void resolve();

    std::shared_ptr<const AnimationClip> clip_;
    Handle<GameObject> root_;
    bool resolved_ = false;
    std::vector<Handle<GameObject>> targets_;  // per curve; none = path not found
};

}  // namespace engine
