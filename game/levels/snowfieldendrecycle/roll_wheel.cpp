/*
 * Turns the wheel from two sources: TurnStep, one counted degree per call, and AutoFinish, which
 * starts two routines. Both go through Spin, but only counted steps reach UpdateSpool, so roll
 * size and pointer height follow the count alone. IE_RollFinish shortens the line and then ends
 * IE_RollSpool, which would otherwise loop for good.
 */
#include "game/levels/snowfieldendrecycle/roll_wheel.h"

#include <vector>

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

void RollWheel::Spin(float degrees) {
    if (engine::GameObject* w = rollWheel.get()) w->transform().rotate({0, 0, degrees});
    if (engine::GameObject* h = wheelHand.get()) h->transform().setRotation(engine::Quat{});
}

void RollWheel::TurnStep() {
    Spin(-1);
    ++m_turnCount;
    UpdateSpool(m_turnCount);
}

// With roundTimes 2, full is 720: step 360 gives share 0.5, scale 2.2 and pointer height 2.65.
// Step 720 still only resizes; step 721 and each one after it run endAction, so its listeners must
// bear repeated calls.
void RollWheel::UpdateSpool(int n) {
    const int full = roundTimes * 360;
    if (n <= full) {
        const float share = full > 0 ? static_cast<float>(n) / static_cast<float>(full) : 1;
        const float s = kRollStart + kRollGrowth * share;
        if (engine::GameObject* roll = rollCircle.get()) roll->transform().setLocalScale({s, s, s});
        if (engine::GameObject* p = ropePointer.get())
            p->transform().setLocalPosition({kPointerX, kPointerStart + kPointerRise * share, 0});
        return;
    }
    endAction();
    App::Audio().StopLater("spiale_roll_loop", 0);
}

void RollWheel::AutoFinish() {
    App::Audio().PlayDetached("spiale_roll_loop", 1, 1);
    StartRoutine("IE_RollSpool", IE_RollSpool());
    StartRoutine("IE_RollFinish", IE_RollFinish());
}

engine::Routine RollWheel::IE_RollSpool() {
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        Spin(kSpinPerStep);
    }
}

// Erases count - 1 points from the front, one per fixed update: 5 points take 4 updates and leave
// 1. An absent or empty line goes straight to the tail wait.
engine::Routine RollWheel::IE_RollFinish() {
    engine::LineRenderer* web = line.get();
    std::vector<engine::Vec3> points = web ? web->positions : std::vector<engine::Vec3>{};
    const int count = static_cast<int>(points.size());
    for (int step = 0; step < count - 1; ++step) {
        co_await engine::WaitForFixedUpdate{};
        points.erase(points.begin());
        if (engine::LineRenderer* l = line.get()) l->setPositions(points);
    }
    co_await engine::WaitForSeconds(kSpinTail);
    StopRoutine("IE_RollSpool");
}

namespace {
const engine::Registrar<RollWheel> reg("RollWheel", [](auto& t) {
    t.field("ropePointer", &RollWheel::ropePointer)
        .field("rollWheel", &RollWheel::rollWheel)
        .field("wheelHand", &RollWheel::wheelHand)
        .field("rollCircle", &RollWheel::rollCircle)
        .field("line", &RollWheel::line)
        .field("roundTimes", &RollWheel::roundTimes);
    t.required("rollWheel").required("rollCircle");
});
}  // namespace

}  // namespace game
