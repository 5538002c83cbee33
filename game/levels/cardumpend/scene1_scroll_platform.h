// The car chooser of the scrap-car press: a tall platform of car frames ("Car00".."Car14", frame
// k centred when the platform's world y is k x carFrameHeight). It rolls in to frame 6, follows a
// dragging finger, settles on the nearest frame when the finger lifts, centres a tapped frame,
// and hands the car of the centred frame to the press when that frame is tapped while at rest.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/tween/tween_handle.h"

namespace game {

class Scene1EndManager;

class Scene1ScrollPlatform : public engine::Component {
  public:
    static constexpr int kLastFrame = 14;
    static constexpr float kIntroY = 42;
    static constexpr float kSnapPast = 3;  // world units past a frame that snap to the next one
    static constexpr float kMaxY = 99;
    static constexpr float kCentredWithin = 0.05f;
    static constexpr float kLongSlide = 40;  // reference pixels in one fixed step
    static constexpr float kFollow = 0.1f;

    // ---- editor fields ----
    float dragInterval = 1;
    engine::Handle<Scene1EndManager> m_sceneManager;
    engine::Handle<engine::GameObject> carPivot;
    float carFrameHeight = 7;

    // The frame index of a "Car" + two digits name; none for any other name.
    static std::optional<int> FrameIndex(std::string_view name);
    // The frame a platform at world y settles on.
    static int NearestFrame(float y, float frameHeight);

    void Start() override;
    void OnDestroy() override;

    void OnFingerDown(const engine::FingerEvent& e);
    void OnDrag(const engine::DragEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);
    void OnTap(const engine::TapEvent& e);

    void SnapToNearestCar();
    void PlayIntroRoll();
    void SelectCar(engine::GameObject& car);

    bool settled() const { return m_settled; }
    bool inputEnabled() const { return m_inputEnabled; }
    float currentIndex() const { return m_currentIndex; }

  private:
    engine::Routine IE_Start();
    engine::Routine IE_DragCars();
    void StartDrag(float fingerY);
    void MoveTo(float y, float seconds, engine::Ease ease, void (Scene1ScrollPlatform::*done)());
    void OnSnapDone() { m_settled = true; }
    void OnCentreDone() { m_settled = true; }
    void OnIntroDone() { m_settled = m_inputEnabled = true; }
    static bool IsFrameName(const engine::GameObject* obj);

    float m_lastFingerY = 0;
    engine::Vec3 m_targetPosition{};
    float m_currentIndex = 6;
    bool m_settled = true;
    bool m_inputEnabled = false;
    engine::TweenHandle m_moveTween;
    bool m_badNameLogged = false;
};

}  // namespace game
