// The move-state machines of the wheeled body and the tracked controller, fed finger events
// directly (the finger path itself is driven in track_test), plus the faults they once had: a
// pending coast or brake overriding a command, the idle loop under a drive, a missing driver,
// steering carried into a new scene, taps relayed without a level or a name.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/dino_skel_controller.h"
#include "track_fixture.h"

using game::Car;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using S = Car::CarMoveState;
using vehicletest::Track;

namespace {

// Builds an event without going through the touch input. Only x and the picked object matter to
// these tests, so y is fixed. With no picked object the handle is empty, which stands for a finger
// on open ground.
engine::FingerEvent At(float x, engine::GameObject* picked = nullptr) {
    engine::FingerEvent e;
    e.position = {x, 400};
    e.picked = engine::Handle<engine::GameObject>(picked);
    return e;
}

// Finger positions are in screen pixels, so the vehicle's world position is projected through the
// main camera. ScreenX + 200 is then a finger to its right and ScreenX - 200 one to its left.
float ScreenX(const engine::GameObject& o) {
    return engine::Camera::main()->worldToScreenPoint(o.transform().position()).x;
}

// A level that only notes the names of the objects relayed to it, in order.
struct Clicks : game::BaseSceneManager {
    std::vector<std::string> names;
    void OnClickObject(engine::GameObject& o) override { names.push_back(o.name()); }
};

}  // namespace

// ---- wheeled body ----

TEST(VehicleCarStates, FingerUpInEachStateAndPickedFingersIgnored) {
    Track t;
    ASSERT_TRUE(t.ok());
    Car& c = *t.car;
    t.only(c.gameObject());
    struct Case {
        S before, after;
    };
    // Lifting the finger only matters while driving: both driving states go to DelayInertia, and
    // the other three stay as they are.
    const Case cases[] = {{S::Inertia, S::Inertia},
                          {S::LeftMove, S::DelayInertia},
                          {S::RightMove, S::DelayInertia},
                          {S::Brake, S::Brake},
                          {S::DelayInertia, S::DelayInertia}};
    for (const Case& k : cases) {
        c.SetMoveState(k.before);
        c.OnFingerUp(At(0));
        EXPECT_EQ(c.GetMoveState(), k.after) << int(k.before);
        // Leaves DelayInertia before the next case, so that a coast still pending from this one
        // cannot change the state there.
        c.SetMoveState(S::Brake);
    }
    // A finger on a picked object steers nothing.
    auto* stone = engine::CreateObject("Stone");
    for (S s : {S::Inertia, S::Brake, S::LeftMove}) {
        c.SetMoveState(s);
        // On open ground this finger, 200 pixels to the right, would steer right. LeftMove is
        // among the states so that a wrong change of direction would show too.
        c.OnFingerDown(At(ScreenX(c.gameObject()) + 200, stone));
        EXPECT_EQ(c.GetMoveState(), s);
    }
}

TEST(VehicleCarStates, DelayedCoastWithAndWithoutANewFinger) {
    Track t;
    ASSERT_TRUE(t.ok());
    Car& c = *t.car;
    t.only(c.gameObject());
    const float cx = ScreenX(c.gameObject());
    struct Case {
        const char* what;
        float downDx;  // 0: no new finger
        S want;        // after delayTime has passed
    };
    const Case cases[] = {{"no new finger", 0, S::Inertia},
                          {"same side again", 200, S::RightMove},
                          {"other side at low speed", -200, S::LeftMove}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from a standstill. The body and the wheels are both stopped, since
        // wheels still spinning would drive the car on, and the third case depends on a low speed.
        c.SetMoveState(S::Brake);
        c.bodyRig->setVelocity({0, 0});
        c.StopWheelSpin();
        t.h.frames(1);
        c.SetMoveState(S::RightMove);
        c.OnFingerUp(At(cx + 200));
        ASSERT_EQ(c.GetMoveState(), S::DelayInertia);
        t.h.step(0.1);
        if (k.downDx != 0) c.OnFingerDown(At(cx + k.downDx));
        // With the 0.1 s above, this ends 0.2 s after the lift plus delayTime. A coast that the
        // new finger had failed to cancel would have fired by then and left Inertia.
        t.h.step(c.delayTime + 0.1);
        EXPECT_EQ(c.GetMoveState(), k.want);
    }
}

TEST(VehicleCarStates, EveryEntryActionRunsWithoutADriver) {
    Track t;
    ASSERT_TRUE(t.ok());
    Car& c = *t.car;
    ASSERT_TRUE(c.isContainPlayer);
    // Only the handle is cleared and isContainPlayer stays true, so the entry actions cannot rely
    // on that flag to know that a driver is there.
    c.m_player = {};
    // Every state is entered at least once. RightMove and Brake come twice, each time from a
    // different state.
    for (S s : {S::RightMove, S::Inertia, S::LeftMove, S::Brake, S::DelayInertia, S::RightMove, S::Brake}) {
        c.SetMoveState(s);
        t.h.frames(2);
        EXPECT_EQ(c.GetMoveState(), s);
    }
    c.SetMoveState(S::RightMove);
    c.OnFingerUp(At(0));
    // Long enough for the delayed coast to fire, so the step from DelayInertia to Inertia is also
    // run without a driver.
    t.h.step(0.5);
    EXPECT_EQ(c.GetMoveState(), S::Inertia);
}

TEST(VehicleCarStates, DrivingAgainRightAfterAHardBrakeLeavesNoIdleLoopUnderTheEngine) {
    Track t;
    ASSERT_TRUE(t.ok());
    Car& c = *t.car;
    t.only(c.gameObject());
    t.h.step(1.5);  // past the start-up sounds of both wheeled vehicles
    // IsPlaying is asked about a clip, not about a vehicle. The other wheeled vehicle is silenced
    // so that its engine cannot answer for this one.
    t.ploughCar->isMute = true;
    t.ploughCar->StopEngineSounds();
    c.SetMoveState(S::RightMove);
    t.h.step(1.5);
    ASSERT_GT(c.bodyRig->velocity().x, 1) << "fast enough for the brake sounds";
    c.SetMoveState(S::Brake);
    // Braking for only 0.2 s means the car sets off again while the sounds that follow a brake may
    // still be due. The 1.5 s after that give a late idle loop time to show itself.
    t.h.step(0.2);
    c.SetMoveState(S::RightMove);
    t.h.step(1.5);
    auto& audio = game::App::Audio();
    EXPECT_FALSE(audio.IsPlaying(c.idle));
    // Either engine clip will do, as the moment when one hands over to the other is not what is
    // tested.
    EXPECT_TRUE(audio.IsPlaying(c.highSpeed) || audio.IsPlaying(c.power));
}

// ---- tracked controller ----

TEST(VehicleTrackedStates, FingerDownTable) {
    struct Case {
        const char* what;
        float dx;
        bool inContact, picked;
        L want;
    };
    // A finger exactly above the vehicle, at dx 0, counts as right. A vehicle in the air or a
    // finger on scenery leaves the state at Brake, and then no push is expected either.
    const Case cases[] = {
        {"ground right", 200, true, false, L::RightMove}, {"ground left", -200, true, false, L::LeftMove},
        {"exactly above", 0, true, false, L::RightMove},  {"in the air", 200, false, false, L::Brake},
        {"on scenery", 200, true, true, L::Brake},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Track t;
        ASSERT_TRUE(t.ok());
        auto& v = *t.hammer;
        t.only(v.gameObject());
        ASSERT_EQ(v.GetMoveState(), L::Brake);
        int pushes = 0;
        v.onDriveAction.add([&] { ++pushes; });
        // Written by hand right before the event, with no frame between, so that physics cannot
        // replace the value the case asks for.
        v.inContact = k.inContact;
        v.OnFingerDown(
            At(ScreenX(v.gameObject()) + k.dx, k.picked ? engine::CreateObject("Stone") : nullptr));
        EXPECT_EQ(v.GetMoveState(), k.want);
        t.h.frames(3);
        EXPECT_EQ(pushes, k.want == L::Brake ? 0 : 1) << "one start-up push per set-off";
    }
}

TEST(VehicleTrackedStates, LiftedFingerBrakesAfterAQuarterSecondUnlessAFingerReturns) {
    struct Case {
        const char* what;
        float downDx;  // 0: none
        L want;
        int pushes;  // after the first set-off
    };
    // A finger back on the same side finds the vehicle still in RightMove, so there is no new
    // set-off and no push. The other side is a new set-off and pushes once.
    const Case cases[] = {{"no finger", 0, L::Brake, 0},
                          {"same side", 200, L::RightMove, 0},
                          {"other side", -200, L::LeftMove, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Track t;
        ASSERT_TRUE(t.ok());
        auto& v = *t.hammer;
        t.only(v.gameObject());
        const float vx = ScreenX(v.gameObject());
        v.OnFingerDown(At(vx + 200));
        // Lets the push of the first set-off pass before the counter is attached below, so that
        // pushes counts later ones only.
        t.h.step(0.2);
        int pushes = 0;
        v.onDriveAction.add([&] { ++pushes; });
        v.OnFingerUp(At(vx + 200));
        EXPECT_EQ(v.GetMoveState(), L::RightMove) << "the brake is only requested";
        t.h.step(0.1);
        if (k.downDx != 0) v.OnFingerDown(At(vx + k.downDx));
        // The finger returned 0.1 s after the lift, within the quarter second. The check comes at
        // 0.4 s, when a brake that was not withdrawn would already have taken effect.
        t.h.step(0.3);
        EXPECT_EQ(v.GetMoveState(), k.want);
        EXPECT_EQ(pushes, k.pushes);
    }
}

TEST(VehicleTrackedStates, TappedSceneryReachesTheLevelOnlyWithALevelAndAName) {
    struct Case {
        const char* what;
        bool level;
        const char *down, *up;
        int clicks;
    };
    const Case cases[] = {{"same object", true, "Stone", "Stone", 1},
                          {"slid to another", true, "Stone", "Tree", 0},
                          {"no level", false, "Stone", "Stone", 0},
                          {"unnamed object", true, "", "", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Track t;
        ASSERT_TRUE(t.ok());
        auto& v = *t.hammer;
        // The recorder exists in every case and is only handed to the vehicle when the case has a
        // level, so the count can be read either way.
        Clicks* clicks = engine::CreateObject("Level")->addComponent<Clicks>();
        if (k.level) v.m_SceneManager = engine::Handle<game::BaseSceneManager>(clicks);
        auto* down = engine::CreateObject(k.down);
        // Compared as std::string, because == on two char pointers would compare addresses. Equal
        // names share one object here, so the finger comes up on the very object it went down on.
        auto* up = std::string(k.down) == k.up ? down : engine::CreateObject(k.up);
        v.OnFingerDown(At(100, down));
        v.OnFingerUp(At(100, up));
        EXPECT_EQ(static_cast<int>(clicks->names.size()), k.clicks);
        EXPECT_EQ(v.GetMoveState(), L::Brake) << "scenery never steers";
    }
}

TEST(VehicleTrackedStates, SteeringFactorHeldThroughASceneChangeStartsAtZero) {
    // A plain harness, because this test loads the scene itself, twice. The factor is static and
    // so outlives the first scene.
    testsupport::Harness h;
    ASSERT_TRUE(h.loadScene("test_track"));
    h.step(0.5);
    game::UserInput::horizontalFactor = 1;  // as a finger still held at the end of a scene leaves it
    ASSERT_TRUE(h.loadScene("test_track"));
    h.frames(3);
    EXPECT_EQ(game::UserInput::horizontalFactor, 0);
    for (auto* v : engine::FindObjectsOfType<game::BaseLvdaiCheController>())
        EXPECT_EQ(v->GetMoveState(), L::Brake) << v->gameObject().name();
}

// ---- the driver's long idle ----

TEST(VehicleDriver, LongIdleActComesAfterSixQuietSecondsAndAPressPutsItOff) {
    struct Case {
        const char* what;
        double pressAt;  // < 0: no press
        bool disabled;
        int acts;  // in the 7.5 s watched
    };
    // The act is due after 6 s of quiet. A press at 3 s moves it to 9 s, outside the 7.5 s
    // watched, so that case expects none.
    const Case cases[] = {
        {"quiet", -1, false, 1}, {"pressed at 3 s", 3, false, 0}, {"switched off", -1, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Track t;
        ASSERT_TRUE(t.ok());
        game::DinoSkelController* d = t.car->m_player.get();
        ASSERT_NE(d, nullptr);
        // Input is off on all four vehicles, so the tap below can only restart the driver's clock
        // and never set a vehicle moving.
        t.fork->SetInputEnabled(false);
        t.hammer->SetInputEnabled(false);
        t.ploughCar->SetTouchInput(false);
        t.car->SetTouchInput(false);
        d->EnableLongIdle();  // the clock starts now
        if (k.disabled) d->DisableLongIdle();
        int acts = 0;
        std::string last = d->Current();
        const double t0 = t.h.time();
        bool pressed = false;
        while (t.h.time() - t0 < 7.5) {
            if (!pressed && k.pressAt >= 0 && t.h.time() - t0 >= k.pressAt) {
                t.h.tapAt({60, 700});
                pressed = true;
            }
            t.h.frames(1);
            const std::string now = d->Current();
            // Counts the change into the act, not the frames it lasts.
            if (now != last && (now == d->longWaitName || now == d->longIdleName)) {
                ++acts;
                EXPECT_NEAR(t.h.time() - t0, k.pressAt < 0 ? 6.0 : k.pressAt + 6.0, 0.1);
            }
            last = now;
        }
        EXPECT_EQ(acts, k.acts);
    }
}

TEST(VehicleTrackedStates, ASteeringFingerTakesOverFromACommandedDrive) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto& v = *t.hammer;
    t.only(v.gameObject());
    int done = 0;
    const float target = v.transform().position().x + 6;
    v.DriveToX(target, 4, [&] { ++done; });
    t.h.step(0.3);
    ASSERT_TRUE(v.IsDriving());
    const float x0 = v.transform().position().x;
    // The drive goes right and the finger is on the left, so the two cannot be mistaken for each
    // other in the position check below.
    t.h.down(t.beside(v.gameObject(), -260));  // held left, against the drive
    t.h.step(1.0);
    EXPECT_FALSE(v.IsDriving()) << "the child has the vehicle now";
    EXPECT_EQ(v.GetMoveState(), L::LeftMove);
    EXPECT_LT(v.transform().position().x, x0 - 2) << "and it goes where the finger says";
    t.h.up();
    t.h.step(3.0);
    // A drive that is taken over is dropped without its callback. Code that waits for the callback
    // of DriveToX must not count on it once input is enabled.
    EXPECT_EQ(done, 0) << "the dropped drive never reports";
    EXPECT_EQ(v.GetMoveState(), L::Brake);
}
