// Small sound components of the scenery: a river that plays an intro, a loop and an outro as it
// comes into and leaves the view; tyres splashing when the forklift touches a wet surface; and
// sound handlers that keyframe animations call by name.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collision2d.h"
#include "engine/render/renderer.h"

namespace game {

class RiverAudioController : public engine::Component {
  public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  private:
    engine::Routine IE_RiverIn();
};

class LuntaiAudio : public engine::Component {
  public:
    static constexpr const char* kForklift = "Chache";
    float LastTime = 0;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

class AE_Audio : public engine::Component {
  public:
    engine::Handle<engine::Renderer> Renderer;

    void Start() override;
    void PlayAnimationSound(const std::string& name);
    void PlayAnimationSoundDetached(const std::string& name);
    void PlayAnimationSoundIfVisible(const std::string& name);
    void PlayAnimationSoundDetachedIfVisible(const std::string& name);
    void StopAnimationSound(const std::string& name);
    void PlayAnimationSoundLoop(const std::string& name);
    // One of the space-separated names, chosen uniformly; empty names (repeated spaces) are skipped.
    void PlayRandomAnimationSound(const std::string& names);

    // The names of a space-separated list, without empty entries.
    static std::vector<std::string> SplitNames(const std::string& names);

  private:
    bool Visible() const;
};

}  // namespace game
