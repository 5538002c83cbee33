// The dinosaur driving the child's vehicle, on the object with its skeleton: idle and drive loops
// on track 0, blinks, a long-idle act after a while without a touch, and short reactions with
// voices that play once over the loop with the loop queued behind them.
#pragma once
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace game {

class DinoSkelController : public engine::Component {
  public:
    static constexpr float kReactGap = 2.0f;  // seconds between happy/surprise/angry reactions

    // ---- editor fields ----
    bool isMute = false;
    bool canDaijiAnimation = true;
    float longActInterval = 6;
    float shortActInterval = 3;
    std::string idleName, driveName, surpriseName, driveSurpriseName, happyName, driveHappyName, beHitName,
        idleBlinkName, driveBlinkName, angryName, driveAngryName, longIdleName, longWaitName;

    float lastActTime = 0, lastReactTime = 0, lastBlinkTime = 0;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

    void SetIdle();
    void SetDrive();
    void PlayHappy();
    void PlayHappyLater(float delay);
    void PlaySurprise();
    void PlayAngry();
    void PlayImpact(bool muteCrash = false, bool playVoice = true);
    void PlayImpactDefault() { PlayImpact(); }
    void PlayImpactLater(float delay) { Invoke("PlayImpact", delay); }
    void SetIdleLater(float delay) { Invoke("SetIdle", delay); }
    void DisableLongIdle() { canDaijiAnimation = false; }
    void EnableLongIdle();
    void PlayLongIdle();
    void PlayBlink();

    // The animation now on track 0 ("" without a skeleton).
    std::string Current() const;
    bool IsReaction(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void PlayThen(const std::string& once, const std::string& next);
    void Loop(const std::string& name);
    static float Now();
    bool ReactionAllowed() const { return Now() - lastReactTime > kReactGap; }
};

// The other dinosaurs: passengers and the drivers of cars the levels drive.
class DinoController_Others : public engine::Component {
  public:
    float shortActInterval = 3;
    std::string daijiName, daijiZhayanName, kaicheName, kaixinName, jiaolvName, waveName;

    float lastBlinkTime = 0;
    bool isDriving = false;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

    void StartDriving();
    void PlayDriveLoop() { StartDriving(); }
    void PlayHappy();
    void PlayWave();
    void PlayAnxious();
    void PlayThen(const std::string& anim, const std::string& next);
    void PlayLoop(const std::string& anim);

    void Awake() override;
    void Update() override;
};

}  // namespace game
