// The door button: a locked door until clicked; the click opens it with a short scale-and-fade,
// plays the press sound and loads `_NextLevel`. Busy for 1 s after start and 0.5 s after a click.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_input_handler.h"

namespace game {

class Home : public engine::Component, public engine::UIInputHandler {
  public:
    static constexpr float kWakeBusy = 1.0f;
    static constexpr float kClickBusy = 0.5f;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kSwapTime = 0.3f;

    engine::Handle<engine::GameObject> LockSprite;
    engine::Handle<engine::GameObject> UnlockSprite;
    std::string NextLevel;

    void SetLocked(bool locked);
    bool IsLocked() const { return m_Locked; }
    bool IsBusy() const { return m_Busy; }

    void Start() override;
    void OnPress(bool pressed) override;
    void OnClick() override;

  private:
    engine::GameObject* Current() const { return (m_Locked ? LockSprite : UnlockSprite).get(); }
    void ClearBusyLater(float seconds);

    bool m_Locked = true;
    bool m_Busy = true;
};

}  // namespace game
