// The title: characters appear, the logo voice and the lettering by language, the start button
// slides in and pulses; a tap on a scene object (not on an interface widget) opens the level choice.
#pragma once
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/tween/tweens.h"

namespace game {

class TitleSceneManager : public engine::Component {
  public:
    static constexpr const char* kNextScene = "choose";
    static constexpr float kLoadDelay = 0.3f;
    static constexpr float kButtonSlide = 2.0f;
    static constexpr float kIntroSteps = 1.5f;  // before the slide starts

    engine::Handle<engine::SkeletonAnimation> m_skeOthers;
    engine::Handle<engine::SkeletonAnimation> m_skeTitleCH;
    engine::Handle<engine::SkeletonAnimation> m_skeTitleEN;
    engine::Handle<engine::GameObject> button;

    void Start() override;
    void OnDestroy() override;
    void OnTitleTap(const engine::TapEvent& tap);

    bool WaitingForTap() const { return m_TapToken != 0; }

  private:
    engine::Routine IE_Intro();
    void OnButtonArrived();
    void Unsubscribe();

    engine::Handle<engine::TapRecognizer> m_Tap;
    engine::Event<const engine::TapEvent&>::Token m_TapToken = 0;
    engine::TweenHandle m_Pulse;
};

}  // namespace game
