// The hammer vehicle of the ruins: a tracked vehicle with a hammer on a telescopic arm that the
// level makes strike, a slow creep while it stands on a conveyor belt, the collapse of the orange
// bridge it drives over, the elevator ride (through its level), and a collect token.
#pragma once
#include <cstdint>

#include "engine/anim/skeleton_animation.h"
#include "game/vehicles/base_lvdai_che_controller.h"

namespace game {

class Scene3ManagerBase;

class ChuicheController : public BaseLvdaiCheController {
  public:
    // Local x of the arm (`shichui`) and the head (`chui`).
    static constexpr float kArmRest = 5.46f, kArmRetracted = 5.1f, kArmOut = 6.8f;
    static constexpr float kHeadRest = 4.24f, kHeadOut = 5.03f;
    static constexpr float kStrikeOut = 0.3f, kStrikeBack = 0.5f;
    static constexpr float kRetractTime = 0.5f;
    static constexpr float kTokenTime = 0.7f;
    // The bridge: the four releases after first contact, and how long a released part stays.
    static constexpr float kBridgeSteps[4] = {1.5f, 1.75f, 2.0f, 2.25f};
    static constexpr float kBridgePartLife = 1.5f;
    static constexpr const char* kBridgeName = "橙色桥1";
    static constexpr const char* kBridgeDoneName = "oringeBridgeSurface";
    static constexpr const char* kElevatorWall = "CubeWall_Elevater";

    // ---- editor fields ----
    engine::Handle<engine::GameObject> shichui, chui;
    engine::Handle<engine::SkeletonAnimation> m_attackFXSkelAni;
    engine::Handle<engine::GameObject> collectSprite;

    bool isOnConveyor = false;

    void Strike();
    void SetHammerRetracted(bool retracted);
    void SetOnConveyor(bool on);
    void PopCollectSprite();

    // The same operations under the names the level managers use.
    void SetHammerReady(int32_t ready) { SetHammerRetracted(ready == 1); }
    void SetOnConveyor(int32_t on) { SetOnConveyor(on == 1); }
    void PlayCollectEffect() { PopCollectSprite(); }

    void OnCollisionEnter2D(const engine::Collision2D& c) override;

  private:
    Scene3ManagerBase* Level() const;
    void CollapseBridge(engine::GameObject& bridge);
    engine::Routine IE_Strike(float factor);
    engine::Routine IE_ConveyorCreep();
};

}  // namespace game
