// The forklift of the scrap-yard drive: a tracked vehicle with a fork the level raises and lowers,
// a wheel-lifting move in which the mast swings on its spring joint, engine and fork sounds with an
// echoing hall variant, a short righting burst, and hit, water and splash reactions on contact.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/joints2d.h"
#include "engine/tween/tweens.h"
#include "game/vehicles/base_lvdai_che_controller.h"

namespace game {

class ChacheController : public BaseLvdaiCheController {
  public:
    static constexpr float kEnginePowerWait = 0.56f;
    static constexpr float kHitGate = 0.8f;
    static constexpr float kSplashTime = 1.0f;
    static constexpr float kLiftStep = 0.3f;

    enum class SoundRole { Power, Running, Stopping, ForkUp, ForkDown };

    // ---- editor fields ----
    engine::Handle<engine::GameObject> moveableArm;
    std::vector<std::string> carHitAudioNames;

    bool inHall = false;
    engine::Handle<engine::Rigidbody2D> armBody;
    float lastHitSoundTime = 0;

    // The clip of a role, outside or inside the hall.
    static std::string ClipName(SoundRole role, bool inHall);

    void SetInHall(bool in);
    bool IsInHall() const { return inHall; }
    engine::TweenHandle RaiseArm(float y, float duration);
    engine::TweenHandle LowerArm(float y, float duration) { return LowerArm(y, duration, false); }
    engine::TweenHandle LowerArm(float y, float duration, bool silent);
    void LockForLift();
    void LiftWheel();
    using BaseLvdaiCheController::StartFixRotation;
    void PlayEngineSound() override;
    void PlayEngineStopSound() override;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

  private:
    void SwapEngineLoop(bool in);
    engine::GameObject* Mast() const;
    engine::SpringJoint2D* MastSpring() const;
    engine::Routine IE_EngineRunSound();
    engine::Routine IE_EngineStopSound();
    engine::Routine IE_LiftWheel();
    engine::Routine IE_ShowSplash(engine::Handle<engine::GameObject> splash);
};

}  // namespace game
