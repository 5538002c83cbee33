// A fish that swims on its own between random points of a rectangle, smoothly, and turns round
// (flipping its x scale) only while it is out of view.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class Scene3Fish : public engine::Component {
  public:
    static constexpr int kMaxRedraws = 32;  // then the draw is clamped into the area
    static constexpr float kTurnTime = 0.5f;

    // ---- editor fields ----
    engine::Vec4 activeSize{};  // x-min, y-min, x-max, y-max (world)
    float randomRate = 30;
    float smoothTime = 2;
    float forwordDirScaleX = 1;
    float dir = 0;

    // ---- state ----
    engine::Vec3 target{};
    engine::Vec2 velocity{};
    float lastTargetX = 0;
    bool offScreen = false;

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { offScreen = false; }
    void OnBecameInvisible() override { offScreen = true; }

    void PickTarget(float range);
    void PickTarget(float range, bool keepDirection);

    // Critically damped smoothing toward `to`; never passes it.
    static float SmoothDamp(float from, float to, float& speed, float smoothTime, float dt);

  private:
    engine::Routine IE_Begin();
    float Draw(float from, float lo, float hi, float range) const;
    void Draw(float range, float& x, float& y) const;
};

}  // namespace game
