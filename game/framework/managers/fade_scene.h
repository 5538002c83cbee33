// The white full-screen overlay that hides scene changes. Its opacity moves by kRate x the frame's
// game delta once per frame, clamped to [0, 1]: a full fade takes 1/6 s, so after the loader's
// 0.3 s wait the switch always happens under a fully white screen.
#pragma once
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/data/registry.h"
#include "engine/render/screen_fade.h"

namespace game {

class FadeScene : public engine::Component {
  public:
    static constexpr const char* kObjectName = "Fade Scene";
    static constexpr float kRate = 6.0f;  // opacity per second of game time

    // The live overlay, made on an object "Fade Scene" when there is none.
    static FadeScene& Instance();
    static void FadeToWhite();    // from clear, turning white
    static void FadeFromWhite();  // from white, clearing
    static void StayWhite();      // white, staying so
    // Whether an overlay exists and is not fully clear (or turning white).
    static bool Covering();
    // Whether a fade from white is still on its way to clear.
    static bool FadingIn();
    // Whether the screen is fully white and staying so.
    static bool HeldWhite();

    void StartFade(float alpha, float direction);
    float alpha() const { return m_Color.a; }
    float direction() const { return m_Direction; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Color m_Color = engine::Color::white().withAlpha(0);
    float m_Direction = -1;
    std::unique_ptr<engine::ScreenFade> m_Overlay;  // drawn over the scene and the interface
};

}  // namespace game
