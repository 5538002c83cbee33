// A hint button at the bottom-right of the screen: it fades in at start and fades out (then
// switches off) when the vehicle, tagged "Player", enters its disappear zone.
#pragma once
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace game {

class GuideButton : public engine::Component {
  public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr engine::Vec3 kCornerOffset{-2.2f, 2, 0};

    engine::Handle<engine::GameObject> disappearTrigger;

    void Awake() override;
    void Start() override;
    void ShowButton();
    void HideButton();
    void OnDisappearTriggerEnter(engine::GameObject& zone, engine::Collider2D& other);
};

}  // namespace game
