// The car wash at the end of the snow road. Once the level manager has stopped the plough and
// zoomed in, a finger hint points at the roller "Roller"; a tap on it presses the roller, which
// sprays, runs over the plough and back, rings the bell and zooms the camera out; then the child
// steers again and a "go on" arrow fades in. The roller zones (Scene5GunlunController) make the
// snow pieces on the plough vanish.
#pragma once
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class UserInput;
class DinoSkelController;
class ChanxuecheController;

class Scene5Xichejian : public engine::Component {
  public:
    static constexpr const char* kRollerName = "Roller";
    static constexpr float kHintAfter = 1.5f;
    static constexpr float kPressPeak = 1.2f, kPressUp = 0.2f, kPressBack = 0.5f;
    static constexpr float kWashAfterPress = 1;
    static constexpr float kRollerTravel = 10, kOutTime = 3.5f, kBackDelay = 3, kBackTime = 2.5f;
    static constexpr float kSprayRate = 40;
    static constexpr float kSecondSoundDelay = 3;
    static constexpr float kZoomOutDelay = 1, kZoomOutTime = 2, kZoomOutFov = 75, kFollowZoom = 5;
    static constexpr float kArrowFade = 1;

    enum class Phase { Idle, Waiting, Pressed, Washing, Done };

    // ---- editor fields ----
    engine::Handle<UserInput> m_input;
    engine::Handle<DinoSkelController> player;
    engine::Handle<ChanxuecheController> m_chanxueche;
    engine::Handle<engine::GameObject> roller;
    engine::Handle<engine::ParticleSystem> cleanFX;
    engine::Handle<engine::GameObject> fingerGuide;
    engine::Handle<engine::SpriteRenderer> rightBtn;

    Phase phase() const { return m_phase; }

    // Starts waiting for the roller tap; a second call while waiting or later changes nothing.
    void EnableRollerTap();
    void OnRollerTap(const engine::TapEvent& tap);
    void PressRoller();
    void StartWash();
    void ShowFingerGuide();

  private:
    void Subscribe(bool on);
    engine::ParticleSystem* Spray() const;
    void WashOut();
    void WashBack();
    void ZoomedOut();

    Phase m_phase = Phase::Idle;
};

// A roller's zone: a snow piece named "Snow" that passes plays its vanishing animation once.
class Scene5GunlunController : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
