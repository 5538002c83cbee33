// The sorting hall at the end of the street-sweeper drive ("businesszoneend"). The sweeper drives
// in, stops over the hall's grate and opens its hatch; the rubbish it collected falls onto the
// belts, and the camera pans over and down to them. The child then drags each food piece into
// the food box and each plastic piece into the plastic box (a piece dropped anywhere else falls
// back); once no piece is left to sort the scene loads `nextSceneName`.
//
// Every finger drags its own piece. The scene is refused at load when a piece to be sorted could
// never be: paper, or a piece without its rubbish component, body or colliders.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class SaodicheController;
class UserInput;

class Scene2EndManager : public BaseSceneEndManager {
  public:
    static constexpr float kPanX = 7.11f;
    static constexpr float kPanY = -11.17f;
    static constexpr float kFollowShare = 0.7f;  // of the way to the finger per fixed step
    static constexpr float kCheckEvery = 1.5f;
    static constexpr float kLoadAfter = 2;

    // ---- editor fields ----
    engine::Handle<SaodicheController> m_saodiche;
    std::vector<engine::Handle<engine::GameObject>> wheels_Yellow;
    std::vector<engine::Handle<engine::GameObject>> wheels_Blue;
    std::vector<engine::Handle<engine::GameObject>> wheels_Green;
    std::vector<engine::Handle<engine::GameObject>> lajidui;
    engine::Handle<engine::GameObject> saodicheDoor;
    engine::Vec4 partDragRange{};                                       // x..z across, y..w up
    std::vector<engine::Handle<engine::GameObject>> fingerGuideSlides;  // the two swipe hints

    // True when some piece is still named "Part".
    static bool AnyPartLeft(const std::vector<engine::Handle<engine::GameObject>>& parts);
    // The reason a piece list cannot be finished, or nothing.
    static std::optional<std::string> UnsortablePiece(
        const std::vector<engine::Handle<engine::GameObject>>& parts);
    // A point clamped to `partDragRange`.
    engine::Vec2 ClampToDragRange(engine::Vec2 p) const;

    bool touchEnabled() const { return m_touchEnabled; }

    void Start() override;

  private:
    engine::Routine IE_SortingIntro();
    engine::Routine IE_SweeperDriveIn();
    engine::Routine IE_DropRubbishStacks();
    engine::Routine IE_YellowBeltRun();
    engine::Routine IE_DragRubbish(engine::Handle<engine::GameObject> part, int finger);
    engine::Routine IE_CheckGameOver();

    void SpinBeltWheels();
    void EnableRubbishTouch();
    void OnDragPart(const engine::FingerEvent& e);
    void PlayDriverHappy();

    engine::Handle<UserInput> userInput;
    bool m_touchEnabled = false;
};

}  // namespace game
