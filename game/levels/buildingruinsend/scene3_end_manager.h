// The crusher yard at the end of the ruins drive ("buildingruinsend"). The hammer vehicle brings
// four blocks of rubble and leaves; in each of four cycles the child taps a block, the crane hand
// carries it over the crusher, which breaks it into its parts, and the metal and ship parts
// ("Part") go into the iron box: dragged there, tapped to fly there, or lifted by the magnet.
// When no "Part" is left the next cycle starts; after the fourth the next scene is loaded.
//
// Every camera or hand move first ends the one still running, so the camera is back over the
// blocks when taps come back; taps come back only once the crane has let go of its block. Each
// drag keeps its own press time, and a part that falls out of the yard is put back on the belt.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/collider2d.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class ChuicheController;
class Scene3PartController;
class UserInput;

class Scene3EndManager : public BaseSceneEndManager {
  public:
    static constexpr const char* kBlockTag = "Combination";
    static constexpr int kTapBlockHint = 0;
    static constexpr int kSlidePartHint = 1;
    static constexpr int kCycles = 4;
    static constexpr float kLoadDelay = 2;
    static constexpr double kShortPress = 0.2;
    static constexpr float kFollowLerp = 0.8f;
    static constexpr float kDeliverX = -3.9f;
    static constexpr float kLeaveX = -20;
    static constexpr float kCameraAtBlocks = 1;
    static constexpr float kCameraAtBox = 25;
    static constexpr float kHandOverCrusher = 7.43f;
    static constexpr float kHandHome = 0.55f;
    static constexpr float kGrabCarryY = -1.79f;
    static constexpr float kThrowMinX = 20, kThrowMaxX = 32, kThrowY = 3.3f;
    static constexpr float kMagnetX = 32, kMagnetTopY = 3, kMagnetDropY = 1.4f;
    static constexpr int kDraggedOrder = 81;
    // A part beyond these is lost to the child and goes back onto the belt.
    static constexpr float kYardMinX = -15, kYardMaxX = 40, kYardMinY = -9;

    // ---- editor fields ----
    std::vector<engine::Handle<engine::GameObject>> wheels;
    std::vector<engine::Handle<engine::GameObject>> wheels2;
    std::vector<engine::Handle<engine::GameObject>> instruments;
    engine::Handle<engine::GameObject> hand;  // child 0: the grab, whose children 0 and 1 are the claws
    engine::Handle<ChuicheController> m_chuiche;
    engine::Handle<engine::GameObject> slideGuideTrigger;
    engine::Handle<engine::GameObject> crasher;
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;
    engine::Vec4 ironBoxRange{30.42f, -5.85f, 34, 0.83f};  // x-min, y-min, x-max, y-max

    // ---- run-time state ----
    int cycleNumber = 1;
    engine::Handle<UserInput> userInput;
    engine::Handle<engine::GameObject> currentPiece;
    bool tapEnabled = false;
    double pressTime = 0;

    void Start() override;
    void OnDestroy() override;

    void SetTapEnabled(bool on);
    void OnTapPiece(const engine::TapEvent& tap);
    bool AnyPartLeft() const;
    void NextRound();
    void LoadNextScene();
    void OnDragPart(const engine::FingerEvent& e);
    bool InIronBox(const engine::GameObject& obj) const;
    void SendPartToBox(engine::GameObject& part);
    void OnSlideGuideEnter(engine::GameObject& self, engine::Collider2D& other);
    // Where a part thrown back or lost lands: over the belt, x kept within its reach.
    static engine::Vec3 ThrowBackPoint(engine::Vec3 from);

    bool craneBusy() const { return m_craneBusy; }
    bool dragHandlerOn() const { return m_dragHandlerOn; }

  private:
    engine::Routine IE_SceneIntro();
    engine::Routine IE_CraneFetch(engine::Handle<engine::GameObject> block);
    engine::Routine IE_WaitPartsSorted();
    engine::Routine IE_DragPart(engine::Handle<Scene3PartController> part, int finger, double pressedAt);
    engine::Routine IE_PartToMagnet(engine::Handle<Scene3PartController> part);

    engine::GameObject* grab() const;
    engine::GameObject* claw(size_t i) const;
    void SetClaws(float angle0, float angle1);
    void MoveHandX(float x, float seconds);
    void MoveCameraX(float x, float seconds);
    void SetDragHandler(bool on);
    void DropIntoBox(engine::Handle<Scene3PartController> part);
    void ThrowBack(engine::Handle<Scene3PartController> part);
    void ReturnStrayParts();

    bool m_craneBusy = false;
    bool m_tapsOnWhenCraneFree = false;
    bool m_dragHandlerOn = false;
    bool m_slideHintOffered = false;
};

}  // namespace game
