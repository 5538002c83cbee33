// Small scene components: shaders re-bound by name, an animator that runs only while its object
// is on screen, and an empty placeholder kept for scene data.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace game {

// Records each material's shader name at start and binds the built-in shader of that name
// again; with the built-in pipelines this changes nothing.
class ApplyCustomShader : public engine::Component {
  public:
    std::vector<std::string> ShaderNames;
    void Start() override;
};

class AutoAnimatorEnable : public engine::Component {
  public:
    engine::Handle<engine::Animator> Animator;
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

class HideAndroidButtons : public engine::Component {};

}  // namespace game
