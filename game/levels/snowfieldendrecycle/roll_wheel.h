// The spool wheel of the paper mill: each crank step turns the wheel one degree clockwise, keeps
// its handle upright, thickens the paper roll and lifts the rope pointer; after `roundTimes` full
// turns every further step runs `endAction`. AutoFinish spins the wheel on its own while the paper
// web (a line) is reeled onto the roll point by point.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/line_renderer.h"

namespace game {

class RollWheel : public engine::Component {
  public:
    static constexpr float kRollStart = 2;
    static constexpr float kRollGrowth = 0.4f;
    static constexpr float kPointerX = -0.15f;
    static constexpr float kPointerStart = 2.4f;
    static constexpr float kPointerRise = 0.5f;
    static constexpr float kSpinPerStep = -1.5f;
    static constexpr float kSpinTail = 1.5f;

    // ---- editor fields ----
    engine::Handle<engine::GameObject> ropePointer;
    engine::Handle<engine::GameObject> rollWheel;
    engine::Handle<engine::GameObject> wheelHand;
    engine::Handle<engine::GameObject> rollCircle;
    engine::Handle<engine::LineRenderer> line;
    int roundTimes = 2;

    engine::Event<> endAction;  // the manager adds its finish to it
    int turnCount() const { return m_turnCount; }

    void TurnStep();
    void UpdateSpool(int n);
    void AutoFinish();

  private:
    engine::Routine IE_RollSpool();
    engine::Routine IE_RollFinish();
    void Spin(float degrees);

    int m_turnCount = 0;
};

}  // namespace game
