// The celebration when a recycling game is won: the cheering dinosaur, the star burst and the
// light rays grow in while the backdrop darkens, with the victory tune, the dinosaur's cheer and
// three star chimes; the store's review prompt is asked for at 0.8 s. UI_RightBtn is a hint
// sprite that fades in at start and out when the vehicle's body enters a trigger zone.
#pragma once
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/scenery/trigger_controller.h"

namespace game {

class UI_Cheer : public engine::Component {
  public:
    static constexpr float kGrowTime = 0.8f;
    static constexpr float kGrownScale = 50;
    static constexpr engine::Color kBackdrop{0, 0, 0, 0.5f};

    engine::Handle<engine::SkeletonAnimation> m_skelJianlong;
    engine::Handle<engine::SkeletonAnimation> m_skelStar;
    engine::Handle<engine::SkeletonAnimation> m_skelLine;
    engine::Handle<engine::SpriteRenderer> background;

    // Starts the sequence (once per call).
    void PlayCheer();

  private:
    engine::Routine IE_Cheer();
};

class UI_RightBtn : public engine::Component {
  public:
    engine::Handle<TriggerController> m_hideBtn;

    void Start() override;
    void HideHint();
};

}  // namespace game
