// The street sweeper on the city test track: finger driving and commanded drives, the side arm's
// inertia pushes, the washer with its lamp and sounds, the absorber, the scripted bus wash and the
// righting burst.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/physics/joints2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/saodiche_level.h"
#include "game/vehicles/user_input.h"
#include "vehicles/city_track.h"

using citytrack::Track;
using game::SaodicheController;
using L = game::BaseLvdaiCheController::LvdaiControlState;

namespace {
// The timeline test looks two of these frames before and after each event, so an event may be
// slightly off but not missing or early.
constexpr double kFrame = 1.0 / 60;

// The animation on track 0 tells which stage the absorber is in, such as "running1" or "ending2".
std::string Absorber(const SaodicheController& s) {
    return s.m_XishuiAnimation ? s.m_XishuiAnimation->currentAnimationName(0) : "";
}
}  // namespace

// One sweeper goes through right, brake, left and brake by finger, and then through a commanded
// drive with the input off. Each part measures from the position where the last one stopped, so
// the order matters.
TEST(Sweeper, HeldFingerDrivesBothWaysAndACommandedDriveReachesItsX) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.onlySweeper();
    ASSERT_TRUE(t.sweeper->inContact) << "standing on its road";
    const float x0 = t.sweeperX();
    t.h.down(t.beside("Saodiche", 300));
    t.h.step(2.0);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::RightMove);
    // Speed 4 for 2 s, less the steering ramp, plus what the start-up push adds.
    EXPECT_GT(t.sweeperX() - x0, 6.0f);
    EXPECT_LT(t.sweeperX() - x0, 8.1f);
    t.h.up();
    t.h.step(0.4);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::Brake) << "0.25 s after the finger lifted";
    const float x1 = t.sweeperX();
    t.h.hold(t.beside("Saodiche", -300), 2.0);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::LeftMove);
    EXPECT_LT(t.sweeperX(), x1 - 4.0f);
    t.h.up();
    t.h.step(0.5);

    // Commanded: 6 units at speed 4 arrive within 0.1 in about 1.5 s.
    t.sweeper->SetInputEnabled(false);
    // The target is taken from the present position, after the left drive has been braked, so the
    // commanded distance is 6 whatever the finger drives added up to.
    const float target = t.sweeperX() + 6;
    const double start = t.h.time();
    t.sweeper->DriveToX(target, 4);
    ASSERT_TRUE(t.h.runUntil([&] { return t.sweeper->arrivedTheTarget; }, 3));
    // The drive may take 1.5 s plus 0.3 s for starting up, while the wait above gives up after 3
    // s.
    EXPECT_LT(t.h.time() - start, 6.0 / 4 + 0.3);
    EXPECT_NEAR(t.sweeperX(), target, 0.15f);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::Brake);
}

// The side arm gets 3 fixed steps of force right x (-100 k): on a free probe body of mass 1 that is
// a velocity change of 3 x (-100 k x 0.02) = -6 k.
TEST(Sweeper, ArmSwayPushesThreeStepsOnBrakeAndDriveStart) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.sweeper->SetInputEnabled(false);
    t.car->SetTouchInput(false);
    // The probe hangs far above the track without gravity or drag, so its velocity changes through
    // the arm's pushes alone and keeps their sum for reading later.
    auto* probe = engine::CreateObject("ArmProbe");
    probe->transform().setPosition({0, 40, 0});
    auto* rb = probe->addComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->drag = 0;
    // The sweeper now pushes the probe in place of its own arm.
    t.sweeper->carArmRig = rb;
    t.sweeper->speed = 0;  // the vehicle stays where it is; only the events matter
    t.h.frames(2);

    struct Case {
        const char* what;
        std::vector<L> before;  // states set first (settled), then `command`
        L command;
        float k;  // expected push factor
    };
    // The push depends on the change of state, not on the new state alone. Braking after LeftMove
    // has k 0.7 and gives -6 x 0.7 = -4.2, starting to the left gives +4.2, and a brake on a
    // braked vehicle gives nothing.
    const Case cases[] = {
        {"brake after LeftMove", {L::LeftMove}, L::Brake, 0.7f},
        {"brake after RightMove", {L::RightMove}, L::Brake, -0.7f},
        {"delayed brake after LeftMove", {L::LeftMove}, L::DelayBrake, 0.7f},
        {"brake while braked", {L::RightMove, L::Brake}, L::Brake, 0},
        {"drive start left", {L::Brake}, L::LeftMove, -0.7f},
        {"drive start right", {L::Brake}, L::RightMove, 0.7f},
    };
    for (const auto& c : cases) {
        // Setting up a case causes pushes of its own. Half a second lets them finish before the
        // velocity is cleared, or they would count towards the command under test.
        for (L s : c.before) {
            t.sweeper->SetMoveState(s);
            t.h.step(0.5);
        }
        rb->setVelocity({0, 0});
        t.sweeper->SetMoveState(c.command);
        // Three fixed steps take 0.06 s, so 0.1 s covers a direct command. DelayBrake holds back
        // its brake first and needs the longer wait.
        t.h.step(c.command == L::DelayBrake ? 0.4 : 0.1);
        EXPECT_NEAR(rb->velocity().x, -6 * c.k, 0.05f) << c.what;
        // The second reading must equal the first: a push that ran on past three steps would show
        // here.
        t.h.step(0.2);
        EXPECT_NEAR(rb->velocity().x, -6 * c.k, 0.05f) << c.what << ": exactly 3 steps";
        // Back to a braked vehicle, so that the next case doesn't inherit a drive.
        t.sweeper->SetMoveState(L::Brake);
        t.h.step(0.2);
    }
}

TEST(Sweeper, WasherRunsWithLampAndSoundsAndStopsWithoutAnOrphanedSpin) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto* head = t.sweeper->washerNode.get();
    auto* lamp = t.sweeper->alarmLight.get();
    ASSERT_TRUE(head && lamp);
    // The trace length marks a point in time: plays(name, mark) then counts the sounds from here
    // on.
    size_t mark = t.h.trace().size();

    t.sweeper->StartWasher(true);
    EXPECT_TRUE(t.sweeper->isWashing);
    EXPECT_TRUE(game::Scene2SaobaBase::canSaobaTranslate);
    EXPECT_TRUE(lamp->activeSelf());
    t.h.step(0.3);
    EXPECT_FALSE(lamp->activeSelf()) << "blinks every 0.25 s";
    const float a0 = citytrack::LocalZ(*head);
    // At 360 degrees a second the head turns about 90 degrees in 0.25 s, so the limit of 45 leaves
    // half of that as margin.
    t.h.step(0.25);
    EXPECT_GT(std::fabs(citytrack::Signed(citytrack::LocalZ(*head) - a0)), 45.0f)
        << "the head turns at 360 deg/s";
    ASSERT_TRUE(t.h.runUntil([&] { return !t.plays("sweep", mark).empty(); }, 5));
    EXPECT_EQ(t.plays("sweep_start", mark).size(), 1u);
    EXPECT_EQ(t.plays("alarm_truck", mark).size(), 1u);

    // Stopped without the sweep sound: the loop goes on.
    t.sweeper->StopWasher(false);
    t.h.step(0.3);
    EXPECT_FALSE(t.sweeper->isWashing);
    EXPECT_FALSE(game::Scene2SaobaBase::canSaobaTranslate);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(engine::tween::isTweening(*head));
    EXPECT_TRUE(game::App::Audio().IsPlaying("sweep"));
    EXPECT_TRUE(t.plays("sweep_stop", mark).empty());

    // Started twice, stopped once: nothing keeps turning and the lamp stays off.
    t.sweeper->StartWasher(false);
    // The second start comes while the first is still running, which is how a spin could be left
    // without an owner to stop it.
    t.h.step(0.1);
    t.sweeper->StartWasher(true);
    t.h.step(0.3);
    // A new mark, so that the count of "sweep_stop" below covers this stop alone.
    mark = t.h.trace().size();
    t.sweeper->StopWasher(true);
    t.h.step(0.1);
    const float still = citytrack::LocalZ(*head);
    t.h.step(1.0);
    // A head still turning at 360 degrees a second would be back at the same angle after 1 s. The
    // tween check is therefore needed beside the comparison of angles.
    EXPECT_FALSE(engine::tween::isTweening(*head));
    EXPECT_NEAR(citytrack::LocalZ(*head), still, 0.01f);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(t.plays("sweep_stop", mark).size(), 1u);
    EXPECT_FALSE(game::Scene2SaobaBase::canSaobaTranslate);
}

TEST(Sweeper, WasherHeadMovesOutAndReturnsThenStops) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto* head = t.sweeper->washerNode.get();
    auto* body = head->getComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The body is frozen as soon as the move begins, so physics can't pull the head away from its
    // path. The washer runs from the same moment.
    t.sweeper->MoveWasherNode({2.6f, 0.4f, 0}, true);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_TRUE(t.sweeper->isWashing);
    t.h.step(1.1);
    EXPECT_NEAR(head->transform().localPosition().x, 2.6f, 0.02f);
    EXPECT_NEAR(head->transform().localPosition().y, 0.4f, 0.02f);

    t.sweeper->ReturnWasherNode();
    // The two readings, at 0.9 s and 1.1 s, enclose the arrival. Until then the head keeps
    // washing; afterwards the body is free to move again and just its rotation stays frozen.
    t.h.step(0.9);
    EXPECT_TRUE(t.sweeper->isWashing) << "stops only on arrival";
    t.h.step(0.2);
    EXPECT_FALSE(t.sweeper->isWashing);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_NEAR(head->transform().localPosition().x, SaodicheController::kWasherRest.x, 0.02f);
    EXPECT_NEAR(head->transform().localPosition().y, SaodicheController::kWasherRest.y, 0.02f);
}

TEST(Sweeper, WasherBounceHangsTheHeadOnItsHingeForThreeSeconds) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto* hinge = t.sweeper->washerNode->getComponent<engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(hinge->enabled());
    // The height is kept in world space, since the bounce lifts the head by physics and not by a
    // local offset.
    const float y0 = t.sweeper->washerNode->transform().position().y;
    t.sweeper->BounceWasherNode();
    t.h.step(0.6);
    EXPECT_TRUE(hinge->enabled());
    EXPECT_GT(t.sweeper->washerNode->transform().position().y, y0 + 0.5f) << "pulled up by the target";
    // This makes 3.2 s since the bounce, just past the three seconds on the hinge.
    t.h.step(2.6);
    EXPECT_FALSE(hinge->enabled());
}

// Starting the absorber sets off later steps: the running animation, the water effect and, for
// white, its loop sound. An end has to cancel those still pending as well as stop those already
// going. The cases end it at 0.5 s, before the running stage, and at 1.3 s, after the effect came
// on, and the same 3 s are watched each time.
TEST(Sweeper, AbsorbEndingsStopBothStartsAndTheirSounds) {
    struct Case {
        const char* what;
        bool white;
        double endAfter;  // < 0: never ended
        bool stopSounds;
        const char* lastAnim;
        // For an ended case this tells whether the running animation came back after the end,
        // which would mean that a pending start had survived.
        bool runningEverSet;
        bool fxOnAtEnd;
        bool whiteLoopPlays;
    };
    const Case cases[] = {
        {"plain, left running", false, -1, false, "running1", true, true, false},
        {"white, left running", true, -1, false, "running2", true, true, true},
        {"plain ended early", false, 0.5, true, "ending1", false, false, false},
        {"plain ended after its effect came on", false, 1.3, true, "ending1", false, false, false},
        {"white ended within 1 s", true, 0.5, true, "ending2", false, false, false},
    };
    for (const auto& c : cases) {
        // A new track for each case, so that no delayed step or sound of the last one reaches into
        // this one.
        Track t;
        ASSERT_TRUE(t.ok());
        const size_t mark = t.h.trace().size();
        t.sweeper->StartAbsorb(false, c.white);
        bool runningSeen = false;
        const char* running = c.white ? "running2" : "running1";
        const double start = t.h.time();
        bool ended = false;
        // Going one frame at a time catches a running animation that shows up briefly and is
        // replaced again.
        while (t.h.time() - start < 3.0) {
            if (!ended && c.endAfter >= 0 && t.h.time() - start >= c.endAfter) {
                t.sweeper->EndAbsorb(c.white, false, c.stopSounds);
                ended = true;
                runningSeen = false;  // only what comes after the end counts
            }
            t.h.frames(1);
            if (Absorber(*t.sweeper) == running) runningSeen = true;
        }
        EXPECT_EQ(Absorber(*t.sweeper), c.lastAnim) << c.what;
        EXPECT_EQ(runningSeen, c.runningEverSet) << c.what;
        EXPECT_EQ(t.sweeper->suckWaterFx->activeSelf(), c.fxOnAtEnd) << c.what;
        EXPECT_EQ(!t.plays("absorb_white", mark).empty(), c.whiteLoopPlays) << c.what;
        if (c.stopSounds) {
            // Both clips are expected in the plain cases too, although the white loop never played
            // there.
            EXPECT_EQ(t.plays("absorb_stop", mark).size(), 1u) << c.what;
            EXPECT_EQ(t.plays("absorb_white_stop", mark).size(), 1u)
                << c.what << ": both stop clips, every time";
        }
    }
}

TEST(Sweeper, EndAbsorbPutsTheEffectOutAndStopsTheWasherLater) {
    Track t;
    ASSERT_TRUE(t.ok());
    // The first argument starts the washer along with the absorber, and the second argument of
    // EndAbsorb below stops it again.
    t.sweeper->StartAbsorb(true, false);
    EXPECT_TRUE(t.sweeper->isWashing);
    t.h.step(2.0);
    // A visible colour is set first, or the check for a clear one at the end would prove nothing.
    t.sweeper->SetSuckWaterColor({0.2f, 0.4f, 1, 1});
    ASSERT_TRUE(t.sweeper->suckWaterFx->activeSelf());
    t.sweeper->EndAbsorb(false, true, true);
    t.h.step(0.4);
    EXPECT_TRUE(t.sweeper->suckWaterFx->activeSelf());
    // The effect goes out between 0.4 s and 0.6 s after the end. The washer outlasts it: it still
    // runs at 0.6 s and is off at 1.6 s.
    t.h.step(0.2);
    EXPECT_FALSE(t.sweeper->suckWaterFx->activeSelf());
    auto* ps = t.sweeper->suckWaterFx->getComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startColor, engine::Color::clear());
    EXPECT_TRUE(t.sweeper->isWashing);
    t.h.step(1.0);
    EXPECT_FALSE(t.sweeper->isWashing) << "1.5 s after the end";
}

namespace {
// Stands in for the washer node's script and keeps the seconds passed to RunBrushes, so the test
// can check the 8 s.
struct FakeWasherNode : game::Scene2WasherNodeBase {
    float brushes = 0;
    void RunBrushes(float seconds) override { brushes = seconds; }
};
// Counts the calls, so that a spot made washable twice would show as 2.
struct FakeDirt : game::Scene2BusDirtyBase {
    int washable = 0;
    void MakeWashable() override { ++washable; }
};
}  // namespace

// The wash down the street, timed from the washing step (the "clean_car" sound): brake at 7.8 s,
// the bus leaves at 9.3 s, steering returns at 12.3 s and the bus is gone at 13.5 s.
TEST(Sweeper, BusWashTimeline) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.car->SetTouchInput(false);
    Track::Road(140, 200, 2);
    t.sweeper->transform().setPosition({160, 3.3f, 0});
    auto* node = t.sweeper->washerNode->addComponent<FakeWasherNode>();

    // The bus: a wheeled body resting in the air (no gravity), a dirty spot, the driver skeleton.
    auto* bus = engine::CreateObject("Bus");
    bus->transform().setPosition({175, 20, 0});
    auto* driver = engine::CreateObject("BusDriver", bus);
    auto* skel = driver->addComponent<engine::SkeletonAnimation>();
    skel->skeletonData.path = "driver_green";
    auto* spot = engine::CreateObject("Spot", driver);
    auto* dirt = spot->addComponent<FakeDirt>();
    bus->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
    // The wheels are objects of their own, not children of the bus, so each needs its gravity
    // switched off or it would drop away from the body.
    auto* fw = engine::CreateObject("BusFront");
    auto* bw = engine::CreateObject("BusBack");
    fw->transform().setPosition({177, 20, 0});
    bw->transform().setPosition({173, 20, 0});
    auto* com = engine::CreateObject("carCOM", bus);
    auto* busCar = bus->addComponent<game::Car>();
    busCar->isMute = true;
    busCar->isContainPlayer = false;
    busCar->frontWheel = fw->addComponent<engine::Rigidbody2D>();
    busCar->backWheel = bw->addComponent<engine::Rigidbody2D>();
    busCar->frontWheel->gravityScale = 0;
    busCar->backWheel->gravityScale = 0;
    busCar->carCOM = com;
    t.sweeper->bus = bus;
    // The bus must be at rest in Inertia before the wash, so that its later RightMove can be put
    // down to the sweeper.
    t.h.step(1.0);
    ASSERT_EQ(busCar->GetMoveState(), game::Car::CarMoveState::Inertia);

    const size_t mark = t.h.trace().size();
    t.sweeper->WashBus();
    EXPECT_FALSE(t.sweeper->inputSubscribed);
    ASSERT_TRUE(t.h.runUntil([&] { return !t.plays("clean_car", mark).empty(); }, 4));
    // All times below count from this sound and not from WashBus, since the drive to the bus comes
    // first and its length isn't part of the timeline.
    const double t0 = t.plays("clean_car", mark).front();
    EXPECT_NEAR(t.sweeperX(), SaodicheController::kWashBusX, 0.5f) << "arrived, then rocked by its brake";
    EXPECT_EQ(dirt->washable, 1);
    EXPECT_FLOAT_EQ(node->brushes, 8);
    EXPECT_TRUE(t.sweeper->isWashing);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::RightMove);

    // Waits for a point in time after t0, not for a duration, so small overruns don't add up from
    // one wait to the next. The calls have to go forwards in time: a point already past returns at
    // once.
    auto at = [&](double s) { t.h.runUntil([&] { return t.h.time() >= t0 + s; }, 20); };
    at(7.8 - 2 * kFrame);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::RightMove);
    // Seven seconds at 1.1 make 7.7 units, less 1 for starting up and for where the arrival left
    // it, so at least 6.7.
    EXPECT_GT(t.sweeperX(), SaodicheController::kWashBusX + 7.0f * 1.1f - 1.0f)
        << "crept along the bus at 1.1";
    at(7.8 + 2 * kFrame);
    EXPECT_EQ(t.sweeper->GetMoveState(), L::Brake);
    EXPECT_FALSE(t.sweeper->isWashing);
    // The slow creep along the bus is over and the speed is back at 7 for normal driving.
    EXPECT_FLOAT_EQ(t.sweeper->speed, 7);
    EXPECT_FALSE(node->canCleanBus);
    at(9.3 - 2 * kFrame);
    EXPECT_NE(busCar->GetMoveState(), game::Car::CarMoveState::RightMove);
    at(9.3 + 2 * kFrame);
    EXPECT_EQ(busCar->GetMoveState(), game::Car::CarMoveState::RightMove);
    at(12.3 - 2 * kFrame);
    // Steering stays off for 3 s after the bus sets off, which keeps the finger out of the scene
    // until then.
    EXPECT_FALSE(t.sweeper->inputSubscribed);
    at(12.3 + 2 * kFrame);
    EXPECT_TRUE(t.sweeper->inputSubscribed);
    at(13.5 - 2 * kFrame);
    EXPECT_TRUE(bus->activeSelf());
    at(13.5 + 2 * kFrame);
    EXPECT_FALSE(bus->activeSelf());
}

TEST(Sweeper, RightingBurstTurnsItUprightAndLogsItsEnd) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.onlySweeper();
    // It starts in the air and tilted by 70 degrees, so the burst has a large angle to turn and
    // the road isn't in the way.
    t.sweeper->transform().setPosition({-8, 5, 0});
    t.sweeper->transform().setLocalEulerAngles({0, 0, 70});
    t.h.frames(1);
    t.sweeper->StartFixRotation();
    const double start = t.h.time();
    ASSERT_TRUE(t.h.runUntilLog("Fix End", 2));
    EXPECT_NEAR(t.h.time() - start, 60 * 0.02, 0.05) << "60 fixed steps";
    // Time to fall and come to rest on the road. The angle is judged afterwards, and up to 25
    // degrees either way passes.
    t.h.step(1.5);
    EXPECT_LT(std::fabs(citytrack::Signed(t.sweeper->transform().angleZ())), 25.0f);
}
