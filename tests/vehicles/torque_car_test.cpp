// The stand-alone torque car (CarController) and the simple tracked body (BaseLvdaiChe), built in
// code on the test track with the track's own vehicles switched off.
#include <cmath>

#include "engine/input/gestures/finger_detectors.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "game/vehicles/base_lvdai_che.h"
#include "game/vehicles/car_controller.h"
#include "track_fixture.h"

using game::BaseLvdaiChe;
using game::CarController;
using vehicletest::Track;

namespace {

// Local angles come back as 0 to 360, so a lean to the other side reads as 357 instead of -3.
// Folding them at 180 gives the lean a sign, which the peak search and the expected values rely
// on.
float SignedZ(const engine::GameObject& o) {
    const float z = o.transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// A torque car floating without gravity: a body with its sprite as first child, two wheels.
struct TorqueCar : Track {
    CarController* car = nullptr;
    engine::GameObject* sprite = nullptr;
    engine::Rigidbody2D *body = nullptr, *w0 = nullptr, *w1 = nullptr;
    TorqueCar() {
        // `only` compares each vehicle with the object it is given. This one matches none of them,
        // so all of them stop listening.
        auto* dummy = engine::CreateObject("Nobody");
        only(*dummy);  // the track's vehicles ignore the fingers
        auto* o = engine::CreateObject("TorqueCar");
        o->transform().setPosition({0, 8, 0});
        body = o->addComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        // Created before the centre of mass and the wheels, because the sprite has to be the first
        // child. Moving this down would make another object lean.
        sprite = engine::CreateObject("BodySprite", o);
        auto* com = engine::CreateObject("CoM", o);
        com->transform().setLocalPosition({0, -0.3f, 0});
        engine::Rigidbody2D* w[2];
        for (int i = 0; i < 2; ++i) {
            auto* wo = engine::CreateObject("Wheel", o);
            wo->transform().setLocalPosition({i ? 1.0f : -1.0f, -3, 0});
            w[i] = wo->addComponent<engine::Rigidbody2D>();
            w[i]->gravityScale = 0;
            // Without drag a wheel keeps its spin, so a reading shows what the torque has done.
            w[i]->angularDrag = 0;
            wo->addComponent<engine::CircleCollider2D>()->radius = 1;
        }
        w0 = w[0];
        w1 = w[1];
        car = o->addComponent<CarController>();
        car->CenterOfMass = engine::Handle<engine::GameObject>(com);
        car->Wheels = {engine::Handle<engine::Rigidbody2D>(w0), engine::Handle<engine::Rigidbody2D>(w1)};
        car->MaxSpeed = 10;
        car->carMass = 1;
        // The car gets its first frames once its wheels, colliders and centre of mass are in
        // place. It works out its wheel radii itself: a test reads {1, 1} without having set them.
        h.frames(2);
    }
    // The two points lie on either side of 667, the middle of a screen 1334 wide.
    engine::FingerEvent finger(bool right) const {
        engine::FingerEvent e;
        e.position = {right ? 1000.0f : 300.0f, 600};
        return e;
    }
};

}  // namespace

TEST(VehicleTorqueCar, ThrottleDirectionAndRighting) {
    // The last argument limits the size in both directions: 3 passes below 130, while the same
    // input to the left would be -3 and is cut to -2.
    EXPECT_FLOAT_EQ(CarController::Throttle(15, 1, 0.02f, 130), 3);
    EXPECT_FLOAT_EQ(CarController::Throttle(15, -1, 0.02f, 2), -2) << "clamped";
    struct Dir {
        bool held;
        float x, vx, want;
    };
    // A held finger decides by its side of the screen alone, so 600 gives -1 even while the car
    // rolls right at 5. With nothing held, half a throttle works against the rolling, but just
    // above speed 1: at 2 it is -0.5, at 1 it is 0.
    const Dir dirs[] = {
        {true, 700, 0, 1},    {true, 600, 5, -1},   {true, 667, 0, -1},  // the middle counts as left
        {false, 0, 2, -0.5f}, {false, 0, -2, 0.5f}, {false, 0, 1, 0},
        {false, 0, -1, 0},    {false, 0, 0.5f, 0}};
    for (const Dir& d : dirs)
        EXPECT_EQ(CarController::DriveDirection(d.held, d.x, 1334, d.vx), d.want)
            << d.held << " " << d.x << " " << d.vx;
    struct Tilt {
        float z, want;
    };
    // The angle is first brought to the range around 0, then anything beyond 15 degrees is
    // answered with -5 times the tilt: 16 gives -80, 340 is -20 and gives 100, and 200 is -160 and
    // gives 800.
    const Tilt tilts[] = {{200, 800}, {10, 0}, {15, 0}, {-15, 0}, {16, -80}, {-20, 100}, {340, 100}};
    for (const Tilt& t : tilts)
        EXPECT_NEAR(CarController::RightingTorque(t.z, 2, 0.1f), t.want * 2 * 0.1f, 1e-3f) << t.z;
}

TEST(VehicleTorqueCar, WheelsTurnOnlyBelowMaxSpeedAndTheHandbrakeHolds) {
    TorqueCar t;
    ASSERT_NE(t.car, nullptr);
    EXPECT_EQ(t.car->WheelRadius, (std::vector<float>{1, 1}));
    // Nothing held, at rest: direction 0, no torque.
    t.h.step(0.3);
    EXPECT_EQ(t.w0->angularVelocity(), 0);
    // Held on the right: torque -6 per step on a radius-1 wheel turns it clockwise.
    t.h.down({1200, 600});
    t.h.step(0.3);
    EXPECT_LT(t.w0->angularVelocity(), -10);
    EXPECT_FLOAT_EQ(t.car->throttle, 3);
    t.h.up();
    // MaxSpeed 0: no torque at all.
    t.w0->setAngularVelocity(0);
    // The wheel was stopped by hand just before, since without drag it would still carry the spin
    // of the last part and the check for 0 would fail.
    t.car->MaxSpeed = 0;
    t.h.down({1200, 600});
    t.h.step(0.3);
    EXPECT_EQ(t.w0->angularVelocity(), 0);
    t.h.up();
    // The handbrake keeps every wheel frozen.
    CarController::CarHandbrake = true;
    t.h.step(0.1);
    EXPECT_TRUE(t.w0->freezeRotation() && t.w1->freezeRotation());
    EXPECT_TRUE(t.car->CarBrake);
    // The handbrake is static and so shared by all torque cars. Left on, it would freeze the
    // wheels in the tests that follow.
    CarController::CarHandbrake = false;
    t.h.step(0.1);
    EXPECT_FALSE(t.w0->freezeRotation() || t.w1->freezeRotation());
}

// Pressing a finger compares the wanted direction with the rolling. Rolling against it locks the
// wheels; the body leans fully from a standstill, by 0.4 of that when rolling fast, and not at all
// when rolling slowly. The full lean is 5 to the right and -3 to the left, so the fast cases peak
// at 2 and -1.2.
TEST(VehicleTorqueCar, LeanAndWheelLockCases) {
    struct Case {
        const char* what;
        bool right;
        float vx;
        bool lock;
        float lean;  // peak of the body sprite's lean (0: no lean)
    };
    const Case cases[] = {
        {"right, rolling back slowly", true, -2, true, 0},
        {"right, rolling back fast", true, -4, true, 5 * 0.4f},
        {"right, standing", true, 0, false, 5},
        {"left, rolling on slowly", false, 2, true, 0},
        {"left, rolling on fast", false, 4, true, -3 * 0.4f},
        {"left, standing", false, 0, false, -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TorqueCar t;
        ASSERT_NE(t.car, nullptr);
        t.body->setVelocity({k.vx, 0});
        t.car->TiltOnFingerDown(t.finger(k.right));
        float peak = 0;
        bool locked = false;
        // The lean comes and goes within these frames and the lock is temporary, so both are
        // gathered frame by frame. The peak is chosen by size but keeps its sign.
        for (int i = 0; i < 40; ++i) {
            t.h.frames(1);
            const float z = SignedZ(*t.sprite);
            if (std::fabs(z) > std::fabs(peak)) peak = z;
            locked = locked || t.car->CarBrake;
        }
        EXPECT_EQ(locked, k.lock);
        EXPECT_NEAR(peak, k.lean, 0.15f);
        t.h.step(1.5);
        EXPECT_NEAR(SignedZ(*t.sprite), 0, 0.01f) << "back upright";
        EXPECT_FALSE(t.car->CarBrake) << "the lock ends after 60 frames";
    }
}

// ---- simple tracked body ----

namespace {
// A tracked body floating without gravity or angular drag. Its spin changes through the pulses of
// its own moves alone and stays as they leave it, so comparing two readings tells whether a pulse
// came in between.
struct SimpleTracked : Track {
    BaseLvdaiChe* v = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    SimpleTracked() {
        auto* dummy = engine::CreateObject("Nobody");
        only(*dummy);
        auto* o = engine::CreateObject("Washer");
        o->transform().setPosition({0, 8, 0});
        rb = o->addComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->angularDrag = 0;
        o->addComponent<engine::BoxCollider2D>()->size = {2, 1};
        auto* com = engine::CreateObject("carCOM", o);
        v = o->addComponent<game::WasherCarController>();
        // The vehicle listens to the scene's own finger detectors. They are handed over before its
        // first frames run.
        v->fingerDown = engine::Handle<engine::FingerDownDetector>(
            engine::FindObjectOfType<engine::FingerDownDetector>());
        v->fingerUp =
            engine::Handle<engine::FingerUpDetector>(engine::FindObjectOfType<engine::FingerUpDetector>());
        v->carCOM = engine::Handle<engine::GameObject>(com);
        v->carBodyRig = engine::Handle<engine::Rigidbody2D>(rb);
        v->speed = 5;
        h.frames(2);
    }
    // Worked out anew for each press, since the vehicle has moved on and an old point could end up
    // on its other side.
    engine::Vec2 side(float dx) const {
        auto p = engine::Camera::main()->worldToScreenPoint(v->transform().position());
        return {p.x + dx, p.y + 100};
    }
    float x() const { return v->transform().position().x; }
};
}  // namespace

TEST(VehicleSimpleTracked, PulsesOnEachChangeOfDirectionAndBrakesAfterTheDelay) {
    SimpleTracked t;
    ASSERT_NE(t.v, nullptr);
    using M = BaseLvdaiChe::LvdaiMoveState;
    const float x0 = t.x();
    t.h.down(t.side(200));
    t.h.step(0.3);
    EXPECT_EQ(t.v->GetMoveState(), M::RightMove);
    // The spin after the first pulse, the baseline for the two comparisons below.
    const float spin = t.rb->angularVelocity();
    EXPECT_GT(spin, 0) << "the set-off pulse";
    EXPECT_GT(t.x(), x0);
    // Lifted and pressed again on the same side within 1.25 s: no new pulse, still driving.
    t.h.up();
    t.h.step(0.5);
    t.h.down(t.side(200));
    t.h.step(0.3);
    EXPECT_FLOAT_EQ(t.rb->angularVelocity(), spin);
    t.h.up();
    t.h.step(1.0);
    // This is 1.8 s after the first lift, longer than the delay of 1.25 s. The second press must
    // therefore have called off the brake that the first lift had started.
    EXPECT_EQ(t.v->GetMoveState(), M::RightMove) << "the brake waits 1.25 s";
    // The other side: the opposite pulse at once.
    t.h.down(t.side(-200));
    t.h.step(0.3);
    EXPECT_EQ(t.v->GetMoveState(), M::LeftMove);
    EXPECT_LT(t.rb->angularVelocity(), spin);
    t.h.up();
    t.h.step(1.4);
    EXPECT_EQ(t.v->GetMoveState(), M::Brake);
    const float xStop = t.x();
    t.h.step(0.3);
    EXPECT_NEAR(t.x(), xStop, 0.01f);

    // Brake stops the travel at the next step; a running pulse still finishes.
    t.v->SetMoveState(M::RightMove);
    // One frame is enough to start the pulse but not to finish it, so the brake comes in the
    // middle.
    t.h.frames(1);
    const float before = t.rb->angularVelocity();
    t.v->SetMoveState(M::Brake);
    const float xb = t.x();
    t.h.step(0.2);
    // One fixed step at speed 5 covers 5 x 0.02 = 0.1, and the last 0.01 is tolerance.
    EXPECT_NEAR(t.x(), xb, 0.11f);  // at most the step already under way
    EXPECT_GT(t.rb->angularVelocity(), before) << "the pulse went on";
}
