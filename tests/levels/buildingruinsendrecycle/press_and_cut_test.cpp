// The press and the cut as the child sees them: how long the sticks grow before the press stops,
// the cut button's rest after a cut, a cut while the press runs, the wheel groups and the belt's
// sound, the water tap's drag, and a cut stick that never becomes a zero-size box.
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tweens.h"
#include "game/levels/common/water_shooter.h"
#include "levels/buildingruinsendrecycle/steel_works_fixture.h"

using namespace steeltest;
using game::WheelGroup;

namespace {
// Press times are compared in physics steps, not seconds, because the sticks grow by a fixed
// amount per step.
uint64_t steps() { return engine::Time::clock().fixedStepCount; }
}  // namespace

TEST(SteelPress, SticksGrowForTheirStepsAndTheThirdCutEndsTheGame) {
    Works w;
    ASSERT_NO_FATAL_FAILURE(w.allPartsIn());
    w.h.step(0.1);
    ASSERT_TRUE(w.h.tap(w.lid()));
    ASSERT_TRUE(w.h.runUntil([&] { return w.m->isPressing; }, 30));
    struct Stop {
        float stub, stick;
    };
    // Expected lengths at the first two stops. The third stick ends differently, because the mould
    // runs empty, and is checked after the loop.
    const Stop stops[] = {{4.52f, 5.77f}, {4.52f, 5.77f}};
    const uint64_t pressFrom = steps();
    ASSERT_TRUE(w.h.runUntil([&] { return !w.m->isPressing; }, 30));
    // The first stick has no cut before it, so its steps are counted from the moment the press
    // starts.
    EXPECT_NEAR(static_cast<double>(steps() - pressFrom), 516, 3) << "the first stop";
    ASSERT_TRUE(w.h.runUntil([&] { return w.m->cutButtonArmed(); }, 3));
    // Each pass checks the stick that has just been pressed, cuts it, and waits until the press
    // has stopped on the next one. After the second pass the third stick is therefore finished.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(w.m->stubLength, stops[i].stub, 0.03f);
        EXPECT_NEAR(w.m->stickLength, stops[i].stick, 0.03f);
        EXPECT_NEAR(w.m->currentStick->transform().localScale().x, w.m->stickLength, 1e-5f)
            << "the child sees it";
        EXPECT_NE(w.m->m_fingerGuideMgr->LiveGuide(BuildingRuinRecycleManager::kCutHint), nullptr);
        ASSERT_TRUE(w.h.tap("CutButton"));
        const uint64_t cutAt = steps();
        ASSERT_TRUE(w.h.runUntil([&] { return w.m->isPressing; }, 1));
        EXPECT_FALSE(w.m->cutButtonArmed()) << "no second press at once";
        ASSERT_TRUE(w.h.runUntil([&] { return !w.m->isPressing; }, 30));
        // The count starts at the tap, so it includes the blade's 0.5 s, which is 25 steps of 0.02
        // s. With 311 steps of growth that makes 336, and 306 to 366 are accepted.
        if (i == 0) {
            const uint64_t pressed = steps() - cutAt;
            EXPECT_NEAR(static_cast<double>(pressed), 311 + 25, 30) << "the blade takes 0.5 s first";
        }
    }
    EXPECT_FLOAT_EQ(w.m->fillAmount, 1) << "the mould ran empty during the third stick";
    EXPECT_NEAR(w.m->stickLength, 3.0f, 0.3f);
    // The steel shown in the mould shrinks along x as it is used up, so a full fillAmount goes
    // with a width of zero.
    EXPECT_NEAR(w.m->steelInModel->transform().localScale().x, 0, 1e-4f);
    ASSERT_TRUE(w.h.runUntil([&] { return w.m->cutButtonArmed(); }, 2));
    ASSERT_TRUE(w.h.tap("CutButton"));
    ASSERT_TRUE(w.h.runUntilLog("Game Over", 1, 0));
    EXPECT_TRUE(w.m->isGameOver);
    // Two seconds outlast the 1.2 s rest after an ordinary cut, so a button that came back would
    // be seen here.
    w.h.step(2);
    EXPECT_FALSE(w.m->cutButtonArmed()) << "never re-armed after the last cut";
    EXPECT_EQ(w.h.trace().count("log", {{"text", "Game Over"}}), 1u);
}

TEST(SteelPress, ACutWhileThePressRunsTakesTheStickAsItIs) {
    Works w;
    ASSERT_NO_FATAL_FAILURE(w.toCutting());
    ASSERT_TRUE(w.m->isPressing);
    // The stick is cut while it is still growing, well short of the 5.77 at which the press would
    // stop by itself.
    ASSERT_TRUE(w.h.runUntil([&] { return w.m->stickLength > 1; }, 15));
    // The reference is taken before the tap because the cut makes currentStick point to a new
    // stick, while the checks below follow the old one.
    engine::GameObject& stick = w.m->currentStick->gameObject();
    ASSERT_TRUE(w.h.tap("CutButton"));
    EXPECT_FALSE(w.m->cutButtonArmed());
    // The blade takes 0.5 s, so at 0.55 s the cut has just happened and the old stick must have
    // become a box with a body of its own.
    w.h.step(0.55);
    EXPECT_NE(w.m->currentStick.get(), stick.getComponent<engine::SpriteRenderer>()) << "a new stick at once";
    EXPECT_TRUE(w.m->isPressing) << "the press never stopped";
    EXPECT_TRUE(stick.compareTag("RecycleBox"));
    ASSERT_NE(stick.getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(stick.getComponent<engine::Rigidbody2D>()->bullet);
    // The two waits enclose the rest of 1.2 s: the button is still off at 0.55 + 0.5 = 1.05 s and
    // must be on at 1.05 + 0.25 = 1.3 s.
    w.h.step(0.5);
    EXPECT_FALSE(w.m->cutButtonArmed());
    w.h.step(0.25);
    EXPECT_TRUE(w.m->cutButtonArmed()) << "back 1.2 s after the cut";
    const float x0 = stick.transform().position().x;
    w.h.step(1);
    EXPECT_GT(stick.transform().position().x, x0 + 1.2f) << "the belt carries the cut stick";
}

TEST(SteelPress, AStickCutBeforeItGrewIsStillARealBox) {
    Works w;
    ASSERT_NO_FATAL_FAILURE(w.toCutting());
    ASSERT_TRUE(w.h.tap("CutButton"));
    // A slower press (as with a shorter physics step): the stub is still growing back when the
    // button is ready again, so the next cut finds a stick of length 0.
    w.m->fillStep = 0.0001f;
    w.h.step(0.6);
    ASSERT_TRUE(w.h.runUntil([&] { return w.m->cutButtonArmed(); }, 2));
    ASSERT_EQ(w.m->stickLength, 0) << "the stub grows back first";
    engine::GameObject& stick = w.m->currentStick->gameObject();
    ASSERT_TRUE(w.h.tap("CutButton"));
    w.h.step(0.6);
    auto* box = stick.getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The length is raised to kMinStickLength at the cut, since a stick of length 0 would give a
    // collider without width. The factor 0.99 allows for rounding in the bounds.
    EXPECT_GE(box->bounds().w, BuildingRuinRecycleManager::kMinStickLength * 0.99f);
    EXPECT_GT(box->bounds().h, 0.2f);
    w.h.step(1);
    EXPECT_EQ(w.h.trace().count("log", {{"level", "error"}}), 0u);
}

TEST(SteelPress, WheelGroupsAndTheBeltSound) {
    Works w;
    const char* id = game::WheelGroupId(WheelGroup::CompressWheels);
    engine::GameObject& roller = *w.m->compressWheels[0];
    // The tween is started by hand under the group's own id, so SetWheelsRunning(true) finds the
    // group already turning and has to leave it alone.
    engine::tween::rotateZ(roller, 180, 1, engine::RotateMode::Fast, engine::Space::Self).relative().id(id);
    w.h.step(0.5);
    const float mid = roller.transform().localEulerAngles().z;
    w.m->SetWheelsRunning(WheelGroup::CompressWheels, true);
    w.h.frames(1);
    EXPECT_GT(std::abs(roller.transform().localEulerAngles().z), std::abs(mid) - 1)
        << "running on: not restarted";
    EXPECT_FALSE(w.m->fireDot->isPlaying()) << "nothing started: it was running";
    // Stopping must kill the tween under that id. The next start then is a real one, and this time
    // the fire comes on with it.
    w.m->SetWheelsRunning(WheelGroup::CompressWheels, false);
    EXPECT_FALSE(engine::tween::isTweening(id));
    w.m->SetWheelsRunning(WheelGroup::CompressWheels, true);
    EXPECT_TRUE(engine::tween::isTweening(id));
    EXPECT_TRUE(w.m->fireDot->isPlaying());
    w.m->SetWheelsRunning(WheelGroup::CompressWheels, false);
    EXPECT_FALSE(w.m->fireDot->isEmitting());

    const size_t mark = w.h.trace().size();
    // The belt is stopped after 0.5 s, before its loop sound was due, and started again at once.
    // By 1.85 s after the first start a loop left over from it would have made the count 2; the
    // single loop belongs to the second start.
    w.m->SetConveyorSound(true);
    w.h.step(0.5);
    w.m->SetConveyorSound(false);
    w.m->SetConveyorSound(true);
    w.h.step(1.35);
    EXPECT_EQ(w.h.trace().count("sound_play", {{"clip", "conveyor_belt_loop"}}, mark), 1u)
        << "the first start's loop never comes";
    EXPECT_EQ(w.h.trace().count("sound_play", {{"clip", "conveyor_belt_end"}}, mark), 1u);
}

TEST(SteelPress, OnlyADragFromTheWaterTapAimsTheCannon) {
    Works w;
    ASSERT_NO_FATAL_FAILURE(w.toCutting());
    engine::GameObject& cannon = *w.m->m_waterShooter->shooter;
    const engine::Vec3 home = cannon.transform().position();
    // This drag ends at the same point, (14, -1), as the one below. The two differ in where they
    // begin, so it is the starting point that decides whether the cannon aims.
    w.h.drag(Works::screen({16, 2.5f, 0}), Works::screen({14, -1, 0}), 0.5);
    w.h.frames(2);
    EXPECT_LT((cannon.transform().position() - home).length(), 0.05f) << "a drag elsewhere moves nothing";

    const engine::Vec3 tap = engine::Find("水龙头")->transform().position();
    w.h.down(Works::screen(tap));
    // The drag is spread over 40 frames because the cannon closes a part of the gap per step
    // instead of jumping to the finger.
    for (int i = 1; i <= 40; ++i) {
        w.h.move(Works::screen(tap + (engine::Vec3{14, -1, 0} - tap) * (i / 40.0f)));
        w.h.frames(1);
    }
    EXPECT_TRUE(w.m->isAiming);
    EXPECT_GT((cannon.transform().position() - home).length(), 1.0f) << "the cannon follows the finger";
    EXPECT_FLOAT_EQ(w.m->m_waterShooter->waterDropParticle->rateOverTime,
                    w.m->m_waterShooter->emissionRate.y);
    w.h.up();
    w.h.frames(1);
    EXPECT_FALSE(w.m->isAiming);
    // Letting go starts a glide home, so the position is compared after it has had 1.1 s to
    // finish.
    w.h.step(1.1);
    EXPECT_LT((cannon.transform().position() - home).length(), 0.01f) << "home again";
}
