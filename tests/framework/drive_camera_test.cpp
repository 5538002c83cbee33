// The drive camera (look-ahead, zoom, clamp, shake, view shifts, missing target) and the simple
// follow camera (aspect-fitted limits, exact follow after the first second).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/screen.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "framework/vehicle_hooks_override.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/camera/camera_follow.h"

using namespace fwtest;
using namespace lstest;
using engine::Vec3;
using game::CameraController;

namespace {

// Moves its object along x by `step` in every fixed step.
struct Mover : engine::Component {
    // Units per fixed step, not per second: 0.2 with steps of 0.02 s is 10 units per second. The
    // transform is moved directly, so a body's velocity doesn't show this motion.
    float step = 0;
    void FixedUpdate() override {
        Vec3 p = transform().position();
        p.x += step;
        transform().setPosition(p);
    }
};

// Plain pointers to objects that the engine owns; a test that builds several rigs destroys them
// itself. body stays null unless the rig was made with byRig.
struct CameraRig {
    engine::GameObject* target = nullptr;
    engine::Rigidbody2D* body = nullptr;
    Mover* mover = nullptr;
    CameraController* cam = nullptr;
    engine::Camera* view = nullptr;
};

// A target (with a kinematic body when byRig) and a camera 10 units in front of it.
CameraRig makeRig(bool perspective, bool byRig, engine::Vec4 clamp = {-100, -100, 100, 100}) {
    CameraRig r;
    r.target = engine::CreateObject("Truck");
    r.mover = r.target->addComponent<Mover>();
    if (byRig) {
        r.body = r.target->addComponent<engine::Rigidbody2D>();
        // Kinematic and without gravity, so a velocity set by a test stays as it is and nothing
        // else moves the target.
        r.body->bodyType = engine::RigidbodyType2D::Kinematic;
        r.body->gravityScale = 0;
    }
    // Created inactive so that target, zoom mode and clamp are all in place before the controller
    // wakes at setActive(true). Activated earlier, it would start without a target, which makes it
    // log an error and disable itself.
    engine::GameObject* camObj = inactiveObject("Main Camera");
    camObj->setTag("MainCamera");
    // Ten units before a target at z 0; the tests expect the camera to keep this distance.
    camObj->transform().setPosition({0, 0, -10});
    r.view = camObj->addComponent<engine::Camera>();
    r.view->orthographic = !perspective;
    r.cam = camObj->addComponent<CameraController>();
    r.cam->_target = r.target;
    r.cam->zoomByRig = byRig;
    r.cam->clampSize = clamp;
    camObj->setActive(true);
    return r;
}

struct DriveCamera : ::testing::Test {
    World w;
    float drive = 0;
    // Stands in for the drive factor of the object named "Truck" and gives no value for others. It
    // reads the drive member at the time of the call, so a test can change the factor while the
    // world runs.
    DriveFactorOverride driveHook{[this](const engine::GameObject& o) -> std::optional<float> {
        if (o.name() == "Truck") return drive;
        return std::nullopt;
    }};
    void fixedSteps(int n) { w.h().step(n * engine::Time::fixedDeltaTime()); }
};

}  // namespace

TEST_F(DriveCamera, LookAheadJumpsToTheTravelSideAndReturnsAtTwoUnitsPerSecond) {
    CameraRig r = makeRig(false, false);
    w.h().frames(1);
    // Five steps to the right put the offset at +1. Two steps the other way are enough for -1,
    // which shows a jump: at the return speed of 2 per second they would cover just 0.08.
    r.mover->step = 0.2f;
    fixedSteps(5);
    EXPECT_TRUE(near(r.cam->lookAheadOffset, {1, 0, 0}));
    r.mover->step = -0.2f;
    fixedSteps(2);
    EXPECT_TRUE(near(r.cam->lookAheadOffset, {-1, 0, 0}));
    r.mover->step = 0;
    w.h().frames(1);  // the mover's last step may fall in this frame
    // Measured after that frame, since a late step of the mover would set the offset back to its
    // full length.
    const float before = r.cam->lookAheadOffset.x;
    w.h().step(0.25);
    EXPECT_NEAR(r.cam->lookAheadOffset.x - before, 0.5f, 0.05f) << "2 units per second";
    // At 2 per second the whole unit is gone after 0.5 s, so one more second leaves the offset at
    // zero, without swinging past it.
    w.h().step(1.0);
    EXPECT_TRUE(near(r.cam->lookAheadOffset, {0, 0, 0}));
    // The camera settles on the target plus its distance.
    w.h().step(3.0);
    const Vec3 t = r.target->transform().position();
    EXPECT_TRUE(near(r.view->transform().position(), {t.x, t.y, t.z - 10}, 0.01f));
}

TEST_F(DriveCamera, ZoomFollowsTheSpeed) {
    struct Case {
        bool byRig;
        float speed;  // body x velocity, or the drive factor
        float fov;
    };
    // By rig, the angle is 75 plus the speed without its sign: 5 gives 80 and -10 gives 85. By
    // drive factor, full drive either way gives 80 and none gives 75.
    const Case cases[] = {{true, 0, 75},  {true, 5, 80},   {true, -10, 85},
                          {false, 1, 80}, {false, -1, 80}, {false, 0, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.byRig) + " " + std::to_string(c.speed));
        drive = 0;
        CameraRig r = makeRig(true, c.byRig);
        w.h().frames(1);
        EXPECT_FLOAT_EQ(r.cam->currentZoom, 5) << "starts at the minimum";
        if (c.byRig)
            r.body->setVelocity({c.speed, 0});
        else
            drive = c.speed;
        // The zoom is eased towards its goal, so it gets two seconds before the angle is compared.
        w.h().step(2.0);
        EXPECT_NEAR(r.view->fieldOfView, c.fov, 0.05f);
        // Removed, with a frame run for it to take effect, so that the next case doesn't share the
        // world with a second "Truck" and main camera.
        engine::Destroy(&r.view->gameObject());
        engine::Destroy(r.target);
        w.h().frames(1);
    }
    CameraRig r = makeRig(true, true);
    w.h().frames(1);
    r.cam->SetZoom(5);
    r.cam->setEnabled(false);
    // An angle well outside the range seen above: if the disabled controller wrote to the camera
    // at all, 20 would be gone.
    r.view->fieldOfView = 20;
    w.h().step(0.2);
    EXPECT_EQ(r.view->fieldOfView, 20) << "disabled: the camera is left alone";
    r.cam->setEnabled(true);
    w.h().step(0.1);
    EXPECT_NEAR(r.view->fieldOfView, 75, 0.05f);
}

TEST_F(DriveCamera, PerspectiveCameraStaysInsideItsClampOrthographicIgnoresIt) {
    struct Case {
        Vec3 targetAt;
        bool perspective;
        Vec3 camAt;  // x and y after settling
    };
    // The clamp used below reads min x, min y, max x, max y, so x stays in -4 to 4 and y in -1 to
    // 2. A target at x 30 holds the perspective camera at 4, one at (1, 1) is followed exactly,
    // and the orthographic camera goes all the way to (30, 20).
    const Case cases[] = {
        {{30, 0, 0}, true, {4, 0, 0}},   {{-30, 0, 0}, true, {-4, 0, 0}}, {{0, 20, 0}, true, {0, 2, 0}},
        {{0, -20, 0}, true, {0, -1, 0}}, {{1, 1, 0}, true, {1, 1, 0}},    {{30, 20, 0}, false, {30, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetAt.x) + "," + std::to_string(c.targetAt.y));
        CameraRig r = makeRig(c.perspective, false, {-4, -1, 4, 2});
        r.target->transform().setPosition(c.targetAt);
        w.h().frames(1);
        bool everOutside = false;
        // Checked after each of 200 fixed steps and not just at the end, because smoothing could
        // carry the camera over the edge for a moment on its way.
        for (int i = 0; i < 200; ++i) {
            fixedSteps(1);
            const Vec3 p = r.view->transform().position();
            if (c.perspective && (p.x < -4 || p.x > 4 || p.y < -1 || p.y > 2)) everOutside = true;
        }
        EXPECT_FALSE(everOutside);
        const Vec3 p = r.view->transform().position();
        EXPECT_NEAR(p.x, c.camAt.x, 0.02f);
        EXPECT_NEAR(p.y, c.camAt.y, 0.02f);
        // The clamp covers x and y; the distance in z is kept either way.
        EXPECT_NEAR(p.z, c.targetAt.z - 10, 0.02f);
        engine::Destroy(&r.view->gameObject());
        engine::Destroy(r.target);
        w.h().frames(1);
    }
}

TEST_F(DriveCamera, ShakeStaysWithinItsShrinkingRadiusAndEnds) {
    CameraRig r = makeRig(false, false);
    w.h().step(2.0);  // settled
    // Made after the camera, so it runs after it in every fixed step and sees each step's result.
    struct Probe : engine::Component {
        std::function<void()> fn;
        void FixedUpdate() override { fn(); }
    };
    const float dt = engine::Time::fixedDeltaTime();
    // Position and follow velocity together are the whole input of a smoothing step, so both are
    // remembered from one step to the next.
    Vec3 lastPos = r.view->transform().position(), lastVel = r.cam->followVelocity;
    float lastIntensity = 0;
    int shakenSteps = 0, checkedSteps = 0;
    float worst = 0;
    auto* probe = engine::CreateObject("Probe")->addComponent<Probe>();
    // Repeats the camera's smoothing from the remembered input and takes what is left over as the
    // shake. The target stands still, so there is no look-ahead to add to the aim.
    probe->fn = [&] {
        const Vec3 aim = r.target->transform().position() + Vec3{0, 0, r.cam->zDistance};
        // A copy, because smoothDamp writes the new velocity back through this argument.
        Vec3 vel = lastVel;
        const Vec3 smooth = engine::smoothDamp(lastPos, aim, vel, CameraController::smoothTime, dt);
        const Vec3 d = r.view->transform().position() - smooth;
        const float off = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The intensity from before the step decides, since the camera shakes with that value and
        // lowers it afterwards.
        if (lastIntensity > 0) {
            ++shakenSteps;
            // The offset as a share of the radius allowed at that moment, so one limit of 1 holds
            // for the whole shake although the radius shrinks.
            worst = std::max(worst, off / (0.5f * lastIntensity));
        } else {
            EXPECT_LT(off, 1e-4f) << "no shake: the plain smoothing step";
        }
        ++checkedSteps;
        // The shaken position is kept, not the smooth one: the next smoothing step starts from
        // where the camera really is.
        lastPos = r.view->transform().position();
        lastVel = r.cam->followVelocity;
        lastIntensity = r.cam->shakeIntensity;
    };
    w.h().frames(2);
    r.cam->Shake({0.5f, 1, 2});
    // Shake is called between steps, so the probe's copy must be renewed by hand. Left at 0, the
    // first shaken step would be judged as a calm one and fail.
    lastIntensity = r.cam->shakeIntensity;
    w.h().step(1.0);
    // One second is about 50 fixed steps; this makes sure that the probe really ran and the other
    // checks aren't empty.
    EXPECT_GT(checkedSteps, 40);
    EXPECT_NEAR(shakenSteps, 25, 1) << "intensity 1 lost at 2 per second: 0.5 s of fixed steps";
    EXPECT_LE(worst, 1.0f + 1e-4f) << "within 0.5 x the remaining intensity";
    EXPECT_GT(worst, 0.1f) << "it did shake";
    // The last subtraction may go slightly below zero, so the test asks for zero or less.
    EXPECT_LE(r.cam->shakeIntensity, 0);
}

TEST_F(DriveCamera, RaiseAndResetViewMoveTheAimThreeUnits) {
    CameraRig r = makeRig(false, false);
    w.h().step(2.0);
    r.cam->RaiseView();
    w.h().step(3.0);
    EXPECT_NEAR(r.view->transform().position().y, 3, 0.01f);
    // From +3 the view goes to -3 and not back to 0: raising and lowering set the shift and don't
    // add up.
    r.cam->LowerView();
    w.h().step(3.0);
    EXPECT_NEAR(r.view->transform().position().y, -3, 0.01f);
    r.cam->ResetView();
    // The public offset moves the aim as well, and works on x while ResetView has brought y back
    // to zero.
    r.cam->CameraOffset.x = 6;
    w.h().step(3.0);
    EXPECT_NEAR(r.view->transform().position().y, 0, 0.01f);
    EXPECT_NEAR(r.view->transform().position().x, 6, 0.01f);
}

TEST_F(DriveCamera, WithoutItsTargetItLogsAndDisablesItself) {
    struct Case {
        bool withTarget, byRig, targetHasBody;
    };
    // Three ways to lack something needed: no target at all, zoom by rig with a target that has no
    // body, and zoom by drive factor with a target the hook gives no factor for. The name
    // "NotTracked" below produces the last one.
    const Case cases[] = {{false, true, false}, {true, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        engine::GameObject* target = engine::CreateObject(c.byRig ? "Truck" : "NotTracked");
        if (c.targetHasBody) target->addComponent<engine::Rigidbody2D>();
        engine::GameObject* camObj = inactiveObject("Cam");
        camObj->addComponent<engine::Camera>();
        auto* cam = camObj->addComponent<CameraController>();
        if (c.withTarget) cam->_target = target;
        cam->zoomByRig = c.byRig;
        camObj->setActive(true);
        const size_t m = w.mark();
        // Long enough for several updates, so exactly one error line shows that the controller
        // stops at the first failure instead of logging again in each step.
        w.h().step(0.1);
        EXPECT_FALSE(cam->enabled());
        EXPECT_FALSE(cam->IsFollowing());
        EXPECT_EQ(w.logs("error", m).size(), 1u);
        engine::Destroy(camObj);
        engine::Destroy(target);
    }
    // A target destroyed later: logged once, then disabled.
    CameraRig r = makeRig(false, false);
    // Two frames with a valid target first, so the loss is met while following and not at the
    // start.
    w.h().frames(2);
    engine::Destroy(r.target);
    w.h().step(0.2);
    EXPECT_FALSE(r.cam->enabled());
}

TEST(CameraFollowTest, LimitsFitTheAspectAndTheFollowIsExactAfterOneSecond) {
    struct Case {
        int w, h;
        engine::Vec2 max, min;  // as set
        bool limited;
        float maxX, minX;  // after fitting
    };
    // The limits are meant for a 4:3 screen and move by orthographicSize x (aspect - 4/3). At 1600
    // x 900 that is 5 x 0.4444 = 2.2222 inwards on both sides; at 1000 x 800 it is 5 x -0.0833, so
    // they widen by 0.4167. All four values zero mean no limits, but a zero maximum with a nonzero
    // minimum still limits.
    const Case cases[] = {
        {1024, 768, {10, 5}, {-10, -5}, true, 10, -10},
        {1600, 900, {10, 5}, {-10, -5}, true, 10 - 2.2222f, -10 + 2.2222f},
        {1000, 800, {10, 5}, {-10, -5}, true, 10 + 0.4167f, -10 - 0.4167f},
        {1600, 900, {0, 0}, {0, 0}, false, 0, 0},
        {1600, 900, {0, 0}, {-10, -5}, true, -2.2222f, -10 + 2.2222f},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The size has to be set before the camera object is activated: the fitted limits are
        // checked straight after setActive, with no frame between.
        engine::Screen::setSize(c.w, c.h);
        engine::GameObject* target = engine::CreateObject("Target");
        target->transform().setPosition({30, 20, 0});
        engine::GameObject* camObj = inactiveObject("Cam");
        camObj->transform().setPosition({0, 0, -10});
        camObj->addComponent<engine::Camera>()->orthographicSize = 5;
        auto* f = camObj->addComponent<game::CameraFollow>();
        f->MaxXAndY = c.max;
        f->MinXAndY = c.min;
        f->Target = target;
        f->XOffset = 1;
        f->YOffset = -1;
        camObj->setActive(true);
        EXPECT_EQ(f->UseLimits, c.limited);
        if (c.limited) {
            EXPECT_NEAR(f->MaxXAndY.x, c.maxX, 1e-3);
            EXPECT_NEAR(f->MinXAndY.x, c.minX, 1e-3);
            EXPECT_EQ(f->MaxXAndY.y, c.max.y) << "y limits stay";
        }
        // Just past the first second, after which the follow no longer lags, so the position can
        // be compared exactly.
        w.h().step(1.1);
        const Vec3 p = camObj->transform().position();
        if (!c.limited) {
            // The target at (30, 20) plus the offsets 1 and -1.
            EXPECT_FLOAT_EQ(p.x, 31);
            EXPECT_FLOAT_EQ(p.y, 19);
        } else {
            // The same goal held inside the fitted limits: at 1600 x 900 with a maximum of 10 and
            // 5, the goal (31, 19) ends at (7.7778, 5).
            EXPECT_FLOAT_EQ(p.x, std::max(std::min(31.0f, f->MaxXAndY.x), f->MinXAndY.x));
            EXPECT_FLOAT_EQ(p.y, std::max(std::min(19.0f, f->MaxXAndY.y), f->MinXAndY.y));
        }
        EXPECT_FLOAT_EQ(p.z, -10);
        engine::Destroy(camObj);
        engine::Destroy(target);
    }
    // The screen size is static and outlives this world, so the 1334 x 750 that other tests count
    // on is restored.
    engine::Screen::setSize(1334, 750);
}
