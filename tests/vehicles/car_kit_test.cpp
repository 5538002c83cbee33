// The stand-alone car kit: the 2D car's screen-half drive and reversing lock, the panel's touch
// buttons, the contact clock of the game over, the engine pitch ramp, and the 3D car on the small
// 3D world.
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics3d/colliders.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/render/screen.h"
#include "game/vehicles/car_kit/car_sound_controller.h"
#include "game/vehicles/car_kit/check_for_game_over.h"
#include "game/vehicles/car_kit/gui.h"
#include "game/vehicles/car_kit/move.h"
#include "game/vehicles/car_kit/move2d.h"
#include "track_fixture.h"

using game::Move;
using game::Move2D;
using vehicletest::Track;

namespace {

// A 2D kit car floating without gravity: a body "Body2D" and two wheels.
struct Kit2D : Track {
    Move2D* move = nullptr;
    engine::Rigidbody2D *body = nullptr, *w0 = nullptr;
    Kit2D() {
        auto* dummy = engine::CreateObject("Nobody");
        only(*dummy);
        // The flag is static and outlives each test, so the kit sets it instead of taking over
        // what an earlier panel left.
        game::Gui2D::TouchButtonsEnabledGlobal = false;
        auto* root = engine::CreateObject("KitCar");
        auto* b = engine::CreateObject("Body2D", root);
        b->transform().setPosition({0, 9, 0});
        body = b->addComponent<engine::Rigidbody2D>();
        // There is no road under this car; without gravity the body and wheel stay where they are
        // put.
        body->gravityScale = 0;
        b->addComponent<engine::BoxCollider2D>()->size = {2, 1};
        engine::CreateObject("CoM2D", b);
        auto* w = engine::CreateObject("Wheel", root);
        w->transform().setPosition({0, 5, 0});
        w0 = w->addComponent<engine::Rigidbody2D>();
        w0->gravityScale = 0;
        w->addComponent<engine::CircleCollider2D>()->radius = 0.5f;
        move = root->addComponent<Move2D>();
        // The wheels are handed over here, while CarBody is left unset: the car has to find it by
        // itself during the frames below.
        move->Wheels = {engine::Handle<engine::GameObject>(w)};
        move->WheelRadius.assign(1, 0);
        h.frames(2);
    }
};

}  // namespace

TEST(VehicleCarKit, ScreenHalfDrivesEvenThroughTheLeftTouchButton) {
    Kit2D t;
    ASSERT_NE(t.move, nullptr);
    EXPECT_EQ(&t.move->CarBody->transform(), &t.body->transform()) << "found by name at load";
    // The touch buttons are on; the left button sits right of the middle, so pressing it drives right.
    auto* panel = engine::CreateObject("Panel")->addComponent<game::Gui2D>();
    panel->TouchButtonsEnabledLocal = true;
    // The panel passes its local switch on to the static flag during this frame, so the press has
    // to come after it.
    t.h.frames(1);
    ASSERT_TRUE(game::Gui2D::TouchButtonsEnabledGlobal);
    const float w = static_cast<float>(engine::Screen::width());
    // Screen points count y upwards from the bottom, so y = 110 is H - 110 from the top: 40 pixels
    // below the button's upper edge, and x is 40 right of its left edge.
    t.h.down({w - 190, 110});  // inside the left button, at the top-left-based (W - 230, H - 150)
    t.h.step(0.1);
    // The product is 3; releasing the finger must bring it back to exactly 0.
    EXPECT_FLOAT_EQ(Move2D::Velocity, 15 * 1 * 0.02f * 10);
    EXPECT_LT(t.w0->angularVelocity(), 0) << "turned clockwise: forwards";
    t.h.up();
    t.h.step(0.1);
    EXPECT_EQ(Move2D::Velocity, 0);
}

TEST(VehicleCarKit, ReversingWhileRollingLocksTheWheelsUntilTheCarStands) {
    Kit2D t;
    ASSERT_NE(t.move, nullptr);
    t.body->setVelocity({3, 0});
    // Nothing else slows a floating body. At drag 3 the speed of 3 falls to about 1.6 after 0.2 s,
    // so the car still rolls right when the lock is checked, yet it comes to rest within the 5 s
    // allowed below.
    t.body->drag = 3;
    t.h.down({100, 300});  // left half, while rolling right
    t.h.step(0.2);
    EXPECT_TRUE(t.move->CarBrake);
    EXPECT_TRUE(t.w0->freezeRotation());
    // The finger stays down all the while, so the same press that locked the wheels drives the car
    // left once they are released.
    ASSERT_TRUE(t.h.runUntil([&] { return Move2D::CurrentSpeed == 0; }, 5));
    t.h.step(0.1);
    EXPECT_FALSE(t.move->CarBrake) << "released in the step the speed reads 0";
    EXPECT_FALSE(t.w0->freezeRotation());
    t.h.step(0.3);
    EXPECT_GT(t.w0->angularVelocity(), 0) << "now driving left";
    t.h.up();
}

TEST(VehicleCarKit, PanelButtonsAndAMissingTexture) {
    using G = game::Gui2D;
    struct Case {
        bool left, right, brake, flip;
        float axis;
        bool moveLeft, moveRight;
    };
    // ApplyButtons needs no panel or scene, it only writes Move2D's static fields. The second case
    // presses two buttons at once: the axis goes to 1 and the handbrake is set as well. The third
    // shows that axis and direction flags return to rest when neither arrow is held.
    const Case cases[] = {{true, false, false, false, -1, true, false},
                          {false, true, true, false, 1, false, true},
                          {false, false, false, true, 0, false, false}};
    for (const Case& k : cases) {
        G::ApplyButtons(k.left, k.right, k.brake, k.flip);
        EXPECT_EQ(Move2D::axisH, k.axis);
        EXPECT_EQ(Move2D::CarMoveLeft, k.moveLeft);
        EXPECT_EQ(Move2D::CarMoveRight, k.moveRight);
        EXPECT_EQ(Move2D::CarHandbrake, k.brake);
        EXPECT_EQ(Move2D::CarFlip, k.flip);
    }
    Track t;
    auto* panel = engine::CreateObject("Panel")->addComponent<G>();
    panel->TouchButtonsEnabledLocal = true;
    // Only the left button gets a picture, which is not enough for a complete set.
    panel->LeftBtnTexture.path = "sprites/ui/hint_go_right.svg";
    EXPECT_FALSE(panel->TexturesComplete());
    // A value none of the button cases above produces (-1, 1 or 0), so any write by the panel
    // would show.
    Move2D::axisH = 0.5f;
    panel->OnDevGui();  // the touch panel (and its switches) stays hidden: nothing written
    EXPECT_EQ(Move2D::axisH, 0.5f);
    EXPECT_TRUE(panel->TouchButtonsEnabledLocal);
}

TEST(VehicleCarKit, GameOverClockCountsStepsOfContactNotPairsAndRestartsAfterAGap) {
    Track t;
    auto* clock = engine::CreateObject("Clock")->addComponent<game::CheckForGameOver2D>();
    const float dt = 0.02f;
    // 150 steps of 0.02 s make 3 s, still short of the game over; the tolerance below covers the
    // rounding of 150 float additions.
    for (int i = 0; i < 150; ++i) EXPECT_FALSE(clock->Step(true, dt));
    EXPECT_NEAR(clock->CollisionDuration, 3, 1e-3f);
    EXPECT_FALSE(clock->Step(false, dt));
    EXPECT_EQ(clock->CollisionDuration, 0) << "no contact: the count starts again";
    int steps = 0;
    while (!clock->Step(true, dt)) ++steps;
    // The loop counts only the steps that returned false, so the one that ended the game is added.
    EXPECT_NEAR((steps + 1) * dt, clock->TimeToGameOver, dt);
    EXPECT_TRUE(clock->IsGameOver);
    EXPECT_FALSE(clock->Step(true, dt)) << "over once";

    // On a body touching the road with two colliders: one count per step.
    auto* o = engine::CreateObject("Crate");
    o->transform().setPosition({-30, -2.3f, 0});
    o->addComponent<engine::Rigidbody2D>();
    o->addComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* second = engine::CreateObject("Second", o);
    // Both boxes are 1 wide, so the second one stands right beside the first and touches the road
    // at the same height.
    second->transform().setLocalPosition({1, 0, 0});
    second->addComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* c2 = o->addComponent<game::CheckForGameOver2D>();
    t.h.step(1.0);
    // The two bounds work together: the lower one leaves up to 0.4 s for falling and settling, and
    // with more than 0.6 s of contact a count per pair would exceed 1.2 s and break the upper one.
    EXPECT_GT(c2->CollisionDuration, 0.6f);
    EXPECT_LE(c2->CollisionDuration, 1.0f) << "not once per touching pair";
}

TEST(VehicleCarKit, EnginePitchRisesWhileDrivingAndFallsBack) {
    Track t;
    // NextPitch returns the new pitch for the one passed in, so the test carries `p` from step to
    // step itself.
    auto& s = *engine::CreateObject("Engine")->addComponent<game::CarSoundController2D>();
    float p = 1;
    int up = 0;
    while (p < s.MaxPitch && up < 200) p = s.NextPitch(p, true, 0.02f), ++up;
    // Each step adds 0.02, so the way from 1 up to MaxPitch takes 0.8 / 0.02 = 40 steps; one more
    // or less is float rounding.
    EXPECT_NEAR(up, 40, 1) << "0.8 of pitch at 1 per second";
    EXPECT_EQ(s.NextPitch(p, true, 0.02f), p) << "held at the top";
    int down = 0;
    while (p > 1 && down < 200) p = s.NextPitch(p, false, 0.02f), ++down;
    // Falling by 0.8 takes 0.8 * 0.7 = 0.56 s, which is 28 steps of 0.02 s.
    EXPECT_NEAR(down, 28, 1) << "0.7 s per unit of pitch";
    EXPECT_EQ(s.NextPitch(1, false, 0.02f), 1);
}

// ---- the 3D variant on the small 3D world ----

namespace {
struct Kit3D : Track {
    Move* move = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Rigidbody* wheel[2] = {};
    Kit3D() {
        auto* dummy = engine::CreateObject("Nobody");
        only(*dummy);
        game::Gui::TouchButtonsEnabledGlobal = true;  // drive through the button values
        // Static as well: a value left by another test would drive the car off while it should
        // settle.
        Move::axisH = 0;
        auto* ground = engine::CreateObject("Ground3D");
        ground->transform().setPosition({0, 20, 0});
        // Centred at y = 20 and 1 high, so the surface lies at 20.5.
        ground->addComponent<engine::BoxCollider>()->size = {200, 1, 10};
        auto* root = engine::CreateObject("Car3D");
        auto* b = engine::CreateObject("Body", root);
        b->transform().setPosition({0, 21.6f, 0});
        body = b->addComponent<engine::Rigidbody>();
        b->addComponent<engine::BoxCollider>()->size = {2.4f, 0.6f, 1};
        engine::CreateObject("CoM", b)->transform().setLocalPosition({0, -0.3f, 0});
        move = root->addComponent<Move>();
        for (int i = 0; i < 2; ++i) {
            auto* w = engine::CreateObject("Wheel3D", root);
            // The wheels start with their lowest point at 21.0 - 0.4 = 20.6, just 0.1 above the
            // ground, so the car drops only a little before it rests.
            w->transform().setPosition({i ? 1.0f : -1.0f, 21.0f, 0});
            wheel[i] = w->addComponent<engine::Rigidbody>();
            wheel[i]->mass = 0.2f;
            w->addComponent<engine::SphereCollider>()->radius = 0.4f;
            // The hinge ties the wheel to the body, so turning wheels carry the body along.
            w->addComponent<engine::HingeJoint>()->connectedBody = engine::Handle<engine::Rigidbody>(body);
            move->Wheels.push_back(engine::Handle<engine::GameObject>(w));
        }
        move->WheelRadius.assign(2, 0);
        h.frames(2);
    }
    float x() const { return body->transform().position().x; }
};
}  // namespace

TEST(VehicleCarKit, ThreeDCarRestsOnItsWheelsDrivesAndBrakes) {
    Kit3D t;
    ASSERT_NE(t.move, nullptr);
    ASSERT_NE(engine::Physics3DSystem::current(), nullptr);
    // Time to drop and come to rest; the start position x0 is only meaningful after that.
    t.h.step(1.5);
    EXPECT_NEAR(t.wheel[0]->transform().position().y, 20.5f + 0.4f, 0.05f) << "resting on the ground";
    EXPECT_NEAR(t.body->velocity.y, 0, 0.05f);
    const float x0 = t.x();
    EXPECT_NEAR(x0, 0, 0.05f) << "stands still";
    Move::axisH = 1;  // the right touch button
    t.h.step(2.0);
    EXPECT_GT(t.x() - x0, 1.0f);
    EXPECT_GT(Move::CurrentSpeed, 0);
    // The drive is let go before the brake is pulled, so the stop is due to the locked wheels
    // alone.
    Move::axisH = 0;
    Move::CarHandbrake = true;
    t.h.step(3.0);
    EXPECT_TRUE(t.wheel[0]->freezeRotation);
    EXPECT_LT(std::fabs(t.body->velocity.x), 0.1f) << "the locked wheels slide it to a stop";
    // The Kit3D constructor resets the axis but not the handbrake, so without this line the next
    // 3D car would start with its brake on.
    Move::CarHandbrake = false;
}

TEST(VehicleCarKit, ThreeDContactStayReachesTheGameOverOncePerStep) {
    Kit3D t;
    // A crate resting on the 3D ground with the game over clock.
    auto* crate = engine::CreateObject("Crate3D");
    // Half the crate's height below y = 21 is 20.5, the ground's surface, so contact begins at
    // once and the clock can run for nearly the whole second. At x = 10 it stands well clear of
    // the car.
    crate->transform().setPosition({10, 21.0f, 0});
    crate->addComponent<engine::Rigidbody>();
    crate->addComponent<engine::BoxCollider>()->size = {1, 1, 1};
    auto* clock = crate->addComponent<game::CheckForGameOver>();
    t.h.step(1.0);
    EXPECT_NEAR(crate->transform().position().y, 21.0f, 0.05f);
    // Counting each corner would give about 4 s instead of 1.
    EXPECT_NEAR(clock->CollisionDuration, 1.0f, 0.1f) << "four touching corners count once";
}
