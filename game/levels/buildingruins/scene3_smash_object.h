// Scenery the hammer can smash: dented in place with a jolt and a new sprite, or burst into its
// children, which fly off and are gone with the object 4 s later.
#pragma once
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace game {

class Scene3SmashObject : public engine::Component {
  public:
    static constexpr float kHideAfter = 4;

    engine::SpriteRef smashedSprite;
    std::vector<engine::SpriteRef> smashedSprites;  // one per child, in child order

    void Smash();
    void SmashApart();
    void Hide() { gameObject().setActive(false); }
};

}  // namespace game
