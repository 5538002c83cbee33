// The permanent rating button: every click sounds and bounces; at most one click per 0.5 s opens
// the build's store rating page (behind the number lock on the ApplePay build).
#pragma once
#include "engine/core/game_object.h"

namespace game {

class Rate : public engine::Component {
  public:
    static constexpr float kRearm = 0.5f;
    static constexpr const char* kIntervalKey = "RateInterval";

    engine::Handle<engine::GameObject> OK;  // the button; also moved on wide screens
    engine::Handle<engine::GameObject> Chinese, English;

    // The preference "RateInterval" (0 when absent); kept for the store builds, nothing reads it.
    static int GetRateInterval();
    static void SetRateInterval(int value);

    void Start() override;
    void OnOkClick(engine::GameObject& clicked);
    bool Ready() const { return m_Ready; }

  private:
    bool m_Ready = true;
};

}  // namespace game
