// The rating panel that shows itself once its scene has been visited often enough: the visit
// counter lives in the preference "CenterRateInterval" and goes up on every start; above `_Num`
// the panel shows (buttons armed after 1 s). OK opens the build's rating page, OK and Later both
// set the counter to -7 and remove the panel. On the ApplePay build OK has no page and does
// nothing.
#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class CenterRate : public engine::Component {
  public:
    static constexpr const char* kCounterKey = "CenterRateInterval";
    static constexpr int kResetValue = -7;
    // The stored counter is outside data: read within these bounds so counting never overflows.
    static constexpr int kCounterLimit = 1'000'000;
    static constexpr float kArmDelay = 1.0f;

    engine::Handle<engine::GameObject> All;
    engine::Handle<engine::GameObject> OK;
    engine::Handle<engine::GameObject> Late;
    std::vector<engine::Handle<engine::GameObject>> Platforms;  // Google, Amazon, HuaWei badges
    std::vector<engine::Handle<engine::GameObject>> Chinese, ChineseTr, English;
    int Num = 2;
    bool First = false;  // editor field; nothing reads it

    static int RateCounter();
    static void SetRateCounter(int value);

    void Start() override;
    void OnOkClick(engine::GameObject& clicked);
    void OnLateClick(engine::GameObject& clicked);
    bool Armed() const { return m_Armed; }

  private:
    void Arm();
    bool m_Armed = false;
};

// The ApplePay build's in-app rating record: the preference "AppleRateInApp" (0 when absent).
// It only reads the internet reachability when it starts; nothing else uses it.
class AppleRateInApp : public engine::Component {
  public:
    static constexpr const char* kKey = "AppleRateInApp";
    static int GetValue();
    static void SetValue(int value);
    void Start() override;
    bool Reachable() const { return m_Reachable; }

  private:
    bool m_Reachable = false;
};

}  // namespace game
