// A piece of scrap steel of the steel works: carried by a finger into the pot, where it melts.
// It knows when it lies in the pot's zone "Pot" and clinks when it lands on another part.
#pragma once
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"

namespace game {

class SteelPart : public engine::Component {
  public:
    static constexpr const char* kPotName = "Pot";
    static constexpr const char* kPartTag = "Interactive";

    // ---- editor fields ----
    std::string defaultAnimation;
    std::string meltAnimation;

    // ---- run-time state ----
    bool touchedThePot = false;
    bool isPressed = false;
    engine::Handle<engine::SkeletonAnimation> skeleton;

    void Melt();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game
