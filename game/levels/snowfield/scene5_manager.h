// The level manager of the snow-plough drive ("snowfield"): it places the plough, starts the
// music and binds the road's zones and contact relays to their set pieces: the passing train and
// the yellow car, the ice cracks, the snow tree, the two cars that drive off and cheer, the snow
// gathering on the blade, the stop before the car wash with its zoom, and the end of the level.
//
// The road's set pieces live in scene5_road_events.cpp; the self-running actors (piles, ice, the
// stuck car, the snow line, the penguin, the car wash) are components of their own.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/scenery/trigger_controller.h"

namespace game {

class Car;
class ChanxuecheController;
class Scene5Xichejian;

class Scene5Manager : public BaseSceneManager {
  public:
    static constexpr engine::Vec3 kStartPosition{-2.8f, -1.268f, 0};
    static constexpr float kTrainEndX = 292.6f;
    static constexpr float kTrainTime = 5;
    static constexpr float kYellowDinoCheer = 1.5f, kDriverCheer = 2.5f, kYellowCarGone = 5;
    static constexpr float kCheerDistance = 7;
    static constexpr float kCarPoll = 0.5f;
    static constexpr float kCarHideAfter = 10;
    static constexpr float kTreeSecondSnow = 0.5f;
    static constexpr float kZoomWait = 1, kZoomTime = 2, kZoomFov = 50;
    static constexpr float kEndLeave = 2;
    static constexpr const char* kPloughName = "Chanxueche";
    static constexpr const char* kPlayerTag = "Player";

    // ---- editor fields ----
    engine::Handle<ChanxuecheController> m_chanxueche;
    engine::Handle<TriggerController> m_huocheTrigger, m_xicheTrigger, m_followTrigger, m_snowTrigger,
        m_EndTrigger, m_lvcheAndHongcheTrigger;
    std::vector<engine::Handle<engine::GameObject>> iceCracks;
    engine::Handle<engine::GameObject> snowTree, yellowCar, snowBall, huoche;
    engine::Handle<engine::SkeletonAnimation> jialong;
    engine::Handle<Car> m_huangche, m_lvche, m_hongche;
    engine::Handle<Scene5Xichejian> m_xiche;
    std::string NextLevel;

    // ---- state (read by tests) ----
    bool firstCrackSeen = false;
    bool ended() const { return m_ended; }

    void Start() override;
    // Nothing on this road is tapped through the level manager: the car wash's roller listens to
    // the tap recogniser itself.
    void OnClickObject(engine::GameObject&) override {}

    // ---- road set pieces ----
    void OnTrainTrigger();
    void OnSnowballCollision(engine::GameObject& ball, const engine::Collision2D& c);
    void OnIceCrackEnter(engine::GameObject& crack, engine::Collider2D& other);
    void OnSnowTreeCollision(engine::GameObject& tree, const engine::Collision2D& c);
    void OnYellowCarCollision(engine::GameObject& car, const engine::Collision2D& c);
    void StartCarsLeaving();
    void CheerGreenAndRedCars();
    void OnSnowTrigger();
    void OnCarWashTrigger();

    // ---- end ----
    void OnEndTrigger();
    void LeaveLevel();

  private:
    void BindZones();
    engine::Routine IE_CarLeaves(engine::Handle<Car> car, std::string cheer);
    engine::Routine IE_ZoomToCarWash();
    static bool IsPlayer(const engine::GameObject* o) { return o && o->compareTag(kPlayerTag); }

    bool m_ended = false;
    bool m_washZoomed = false;
};

}  // namespace game
