// The wheel drives, the hit sounds and the sweeper's one-way belt zone.
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joints2d.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/vehicles/hit_audio.h"
#include "game/vehicles/wheel_controllers.h"
#include "vehicles/city_track.h"

using citytrack::Track;

// Takes the sweeper through the belt zone in one run: in from the left steering right, then left
// while inside, then right until it is out. Each phase builds on where the last one left the
// vehicle, so the phases can't be reordered. The zone is 4 wide and 3 high around (-1, 3.3), so it
// covers x from -3 to 1.
TEST(BeltZone, InsideTheSweeperMovesOnlyWhileSteeredRightAndLeavingRestoresItsSpeed) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.onlySweeper();
    auto* zone = engine::CreateObject("BeltZone");
    zone->transform().setPosition({-1, 3.3f, 0});
    auto* box = zone->addComponent<engine::BoxCollider2D>();
    box->size = {4, 3};
    box->isTrigger = true;
    auto* wall = zone->addComponent<game::WallForBeltCar>();
    wall->m_saodiche = t.sweeper;
    wall->playerColliderName = "BodyCollider";
    t.h.frames(2);
    // The speed is read before the sweeper enters the zone, because inside it the value can drop
    // to 0. The later checks compare with this reading and not with a fixed number.
    const float start = t.sweeper->speed;
    ASSERT_GT(start, 0);

    t.h.down(t.beside("Saodiche", 300));
    ASSERT_TRUE(t.h.runUntil([&] { return wall->playerInside; }, 4));
    t.h.step(0.3);
    EXPECT_FLOAT_EQ(t.sweeper->speed, start) << "steered right";
    t.h.up();
    t.h.step(0.5);

    // Only the speed field falls to 0. The move state still becomes LeftMove, so the finger is
    // obeyed as usual and the vehicle simply has nothing to drive with.
    t.h.down(t.beside("Saodiche", -300));
    t.h.step(0.5);
    EXPECT_EQ(t.sweeper->GetMoveState(), game::BaseLvdaiCheController::LvdaiControlState::LeftMove);
    EXPECT_FLOAT_EQ(t.sweeper->speed, 0) << "steered left inside the zone";
    t.h.step(1.0);  // the start-up push has died away
    const float x = t.sweeperX();
    t.h.step(0.5);
    EXPECT_NEAR(t.sweeperX(), x, 0.05f) << "no travel to the left";
    t.h.up();
    t.h.step(0.5);

    // Steering right has to bring the speed back while still inside, or the sweeper could not
    // reach the exit within the wait.
    t.h.down(t.beside("Saodiche", 300));
    ASSERT_TRUE(t.h.runUntil([&] { return !wall->playerInside; }, 5));
    t.h.up();
    EXPECT_FLOAT_EQ(t.sweeper->speed, start) << "restored on leaving";
    // Checked again half a second after the finger has lifted, so a late change of the speed would
    // show too.
    t.h.step(0.5);
    EXPECT_FLOAT_EQ(t.sweeper->speed, start);
}

namespace {
// A body with wheel bodies, floating without gravity far from the roads.
struct Rig {
    // The wheels are not joined to the body and stand 3 apart, at x -1.5, 1.5, 4.5 and so on, 10
    // above it. With no gravity and no drag on the body, or angular drag on the wheels, a velocity
    // set by a test stays until the controller changes it.
    engine::GameObject* body = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    std::vector<engine::Rigidbody2D*> wheels;
    explicit Rig(const std::vector<float>& radii) {
        body = engine::CreateObject("RigBody");
        body->transform().setPosition({0, 60, 0});
        rb = body->addComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->drag = 0;
        for (size_t i = 0; i < radii.size(); ++i) {
            auto* w = engine::CreateObject("RigWheel" + std::to_string(i));
            w->transform().setPosition({static_cast<float>(i) * 3 - 1.5f, 70, 0});
            auto* wrb = w->addComponent<engine::Rigidbody2D>();
            wrb->gravityScale = 0;
            wrb->angularDrag = 0;
            w->addComponent<engine::CircleCollider2D>()->radius = radii[i];
            wheels.push_back(wrb);
        }
    }
};
}  // namespace

// Steps one controller through driving, the speed cap, the reversal lock and autoMove. The body's
// velocity is set by hand, as the loose wheels can't push it, and it carries over from one phase
// to the next.
TEST(WheelTorque, RadiiAreSizedToTheWheelsAndReversalLocksUntilSlow) {
    Track t;
    ASSERT_TRUE(t.ok());
    // The track's own vehicles stop listening to the finger, so the presses below steer only the
    // rig.
    t.sweeper->SetInputEnabled(false);
    t.car->SetTouchInput(false);
    Rig r({0.4f, 0.6f});
    auto* c = r.body->addComponent<game::WheelControllerByTorque>();
    c->carBody = r.body;
    for (auto* w : r.wheels) c->wheels.emplace_back(w);
    // After the first frames the list must have one entry per wheel, each taken from that wheel's
    // collider: the 0.3 given here is replaced by 0.4, and 0.6 is added.
    c->wheelRadius = {0.3f};  // shorter than the wheel list
    t.h.frames(2);
    ASSERT_EQ(c->wheelRadius.size(), 2u);
    EXPECT_FLOAT_EQ(c->wheelRadius[0], 0.4f);
    EXPECT_FLOAT_EQ(c->wheelRadius[1], 0.6f);

    // Rolling right slowly, held on the right: torque turns the wheels clockwise.
    r.rb->setVelocity({1, 0});
    t.h.down({1200, 600});
    t.h.frames(3);
    EXPECT_LT(r.wheels[0]->angularVelocity(), -1.0f);
    EXPECT_FALSE(c->CarBrake);
    // Above the speed cap: no torque at all.
    for (auto* w : r.wheels) w->setAngularVelocity(0);
    // The spin was zeroed first, so even a small torque would show as a value other than 0.
    r.rb->setVelocity({4, 0});  // 14.4 km/h
    t.h.frames(3);
    EXPECT_FLOAT_EQ(r.wheels[0]->angularVelocity(), 0);
    t.h.up();
    // Held on the left while rolling right: locked until below 1 km/h, then released.
    t.h.frames(1);
    // The body still moves right at 4, since it has no drag, so a press on the left asks for a
    // reversal and not for a start.
    t.h.down({100, 600});
    t.h.frames(3);
    EXPECT_TRUE(c->CarBrake);
    EXPECT_TRUE(r.wheels[0]->freezeRotation() && r.wheels[1]->freezeRotation());
    // The lock depends on the speed and not on the finger: lifting it leaves the wheels frozen.
    t.h.up();
    t.h.frames(3);
    EXPECT_TRUE(r.wheels[1]->freezeRotation()) << "still rolling at 14.4 km/h";
    // 0.2 units per second is 0.72 km/h, just under the limit of 1 km/h.
    r.rb->setVelocity({0.2f, 0});
    t.h.frames(3);
    EXPECT_FALSE(c->CarBrake);
    EXPECT_FALSE(r.wheels[0]->freezeRotation() || r.wheels[1]->freezeRotation());

    // autoMove: any held pointer drives right, input off or not.
    c->autoMove = true;
    // Two things would normally prevent driving right here, the disabled input and a finger on the
    // left side. The wheels must turn clockwise all the same.
    c->inputEnabled = false;
    r.rb->setVelocity({0, 0});
    for (auto* w : r.wheels) w->setAngularVelocity(0);
    t.h.down({100, 600});
    t.h.frames(3);
    t.h.up();
    EXPECT_LT(r.wheels[1]->angularVelocity(), -1.0f);
}

// Calls StepMotors once per case and compares the three joints. Steering gives the full speedF
// whatever the size of the factor, here 0.5, with the sign reversed: a positive factor gives -500.
TEST(WheelMotors, SteeringRunDownAndTraction) {
    Track t;
    ASSERT_TRUE(t.ok());
    Rig r({0.4f, 0.4f, 0.4f});
    auto* c = r.body->addComponent<game::WheelController>();
    std::vector<engine::WheelJoint2D*> joints;
    for (auto* w : r.wheels) {
        auto* j = r.body->addComponent<engine::WheelJoint2D>();
        j->connectedBody = w;
        joints.push_back(j);
    }
    c->frontwheel = joints[0];
    c->backwheel = joints[1];
    c->backwheel2 = joints[2];
    c->speedF = 500;
    c->torqueF = 100;
    // Left enabled, the controller could step the motors on its own, and a case would no longer
    // see exactly one step.
    c->setEnabled(false);  // stepped by hand below
    struct Case {
        const char* what;
        float factor;
        bool touching;
        float backSpeed;  // motor speed on the back joint before the step
        bool motorsOn;
        float expectSpeed;  // every joint's motor speed after it
    };
    // The last three rows bound the run-down: a factor of 0.1 does not yet count as steering, one
    // step takes 300 to 294, and at 150 the motors are switched off instead.
    const Case cases[] = {
        {"steered right", 0.5f, true, 0, true, -500},
        {"steered left", -0.5f, true, 0, true, 500},
        {"factor at 0.1 runs down", 0.1f, true, 300, true, 294},
        {"no finger runs down", 0.5f, false, 300, true, 294},
        {"slow, no finger: off", 0.5f, false, 150, false, 150},
    };
    for (const auto& k : cases) {
        for (auto* j : joints) {
            j->useMotor = true;
            // All three joints start from the case's speed, so one expected value fits them all.
            j->motor = {k.backSpeed, 100};
        }
        c->StepMotors(k.factor, k.touching);
        for (auto* j : joints) {
            EXPECT_EQ(j->useMotor, k.motorsOn) << k.what;
            // The speed is compared only while the motors are on, so the 150 in the last row is
            // not checked.
            if (k.motorsOn) EXPECT_FLOAT_EQ(j->motor.motorSpeed, k.expectSpeed) << k.what;
        }
    }
    // Without front traction the front joint keeps what it had while steering.
    c->TractionFront = false;
    // Off and 123 are values that no steering step produces, so any write to the front joint would
    // show. The back joint must still go to -500.
    joints[0]->useMotor = false;
    joints[0]->motor = {123, 7};
    c->StepMotors(0.5f, true);
    EXPECT_FALSE(joints[0]->useMotor);
    EXPECT_FLOAT_EQ(joints[0]->motor.motorSpeed, 123);
    EXPECT_FLOAT_EQ(joints[1]->motor.motorSpeed, -500);
}

TEST(HitAudio, WheelBumpsSoundOnlyInsideAreasAndSpacedAndTheBodyIgnoresTheLowerCaseWall) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto* area = engine::CreateObject("HitArea");
    auto* areaBox = area->addComponent<engine::BoxCollider2D>();
    areaBox->isTrigger = true;
    auto* host = engine::CreateObject("WheelHost");
    auto* wheel = host->addComponent<game::WheelAudioController>();
    wheel->canHitAreas = area;
    wheel->carHitAudioNames = {"car_hit1"};
    auto* bodyHost = engine::CreateObject("BodyHost");
    auto* body = bodyHost->addComponent<game::CarBodyAudioController>();
    body->carHitAudioNames = {"car_hit2"};
    // These colliders share one spot and differ only in name, which is what the handlers are
    // tested on.
    auto other = [](const char* name) {
        auto* o = engine::CreateObject(name);
        o->transform().setPosition({0, 80, 0});
        return o->addComponent<engine::BoxCollider2D>();
    };
    auto* rock = other("rock");
    auto* bridge = other("bridge");
    auto* water = other("fallInWater");
    auto* wallLower = other("cubeWall");
    auto* wallUpper = other("CubeWall");
    t.h.frames(2);
    t.h.step(1.0);  // past 1.5 s of game time since the start

    // Calls the handler directly with only the collider filled in, so the moment of each bump is
    // exact and no real contact is needed.
    auto bump = [](engine::Component& c, engine::Collider2D* with) {
        engine::Collision2D col;
        col.collider = with;
        c.gameObject().getComponent<engine::Component>();  // keeps the receiver's type out of the way
        if (auto* w = dynamic_cast<game::WheelAudioController*>(&c)) w->OnCollisionEnter2D(col);
        if (auto* b = dynamic_cast<game::CarBodyAudioController*>(&c)) b->OnCollisionEnter2D(col);
    };
    // Plays are counted from this point of the trace on, so earlier sounds don't matter.
    size_t mark = t.h.trace().size();
    bump(*wheel, rock);
    EXPECT_TRUE(t.plays("car_hit1", mark).empty()) << "outside every hit area";
    engine::Collider2D& probe = *rock;
    // The test adds no Collider2DEvent to the area itself; it has to be there once the first
    // frames have run with canHitAreas set.
    area->getComponent<game::Collider2DEvent>()->OnTriggerEnter2D(probe);
    ASSERT_TRUE(wheel->inHitArea);
    bump(*wheel, bridge);
    bump(*wheel, water);
    EXPECT_TRUE(t.plays("car_hit1", mark).empty()) << "bridge and fallInWater are ignored";
    // Bumps at 0, 1.0 and 1.6 s give two sounds, the first and the last. The silent bump at 1.0 s
    // must not restart the wait, or the one 0.6 s later would be silent as well. Nor may the
    // ignored bumps before have started it.
    bump(*wheel, rock);
    t.h.step(1.0);
    bump(*wheel, rock);
    t.h.step(0.6);
    bump(*wheel, rock);
    t.h.frames(2);
    EXPECT_EQ(t.plays("car_hit1", mark).size(), 2u) << "1 s apart: one; 1.6 s: another";
    area->getComponent<game::Collider2DEvent>()->OnTriggerExit2D(probe);
    EXPECT_FALSE(wheel->inHitArea);

    // The body has no hit area set, yet "CubeWall" must sound: unlike the wheel, it isn't bound to
    // areas.
    mark = t.h.trace().size();
    bump(*body, wallLower);
    t.h.frames(2);
    EXPECT_TRUE(t.plays("car_hit2", mark).empty()) << "\"cubeWall\" is ignored";
    bump(*body, wallUpper);
    t.h.frames(2);
    EXPECT_EQ(t.plays("car_hit2", mark).size(), 1u) << "the conventional \"CubeWall\" is not";
}
