// The ruins drive loaded from its scene file: the lever takes the hammer down on the lift, the
// wooden barricade bursts as the hammer drives into it, a tapped statue breaks where the child sees
// it, and the end trigger asks for the end scene.
#include "levels/buildingruins/ruins_scene.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/app.h"
#include "game/levels/buildingruins/scene3_crash_object.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chuiche_controller.h"

using ruinstest::kLowerRoad;
using ruinstest::kUpperRoad;
using ruinstest::Ruins;

TEST(RuinsScene, TheLeverTakesTheHammerDownOnTheLiftAndGivesSteeringBack) {
    Ruins r;
    ASSERT_TRUE(r.ok());
    // Read before any place() call, so this is the position the scene itself gives the hammer
    // after the half second in the constructor.
    EXPECT_NEAR(r.pos().x, -2.5f, 0.3f) << "the drive starts at its start point";
    EXPECT_FALSE(r.mgr->canReturnBack);
    r.place(62, kUpperRoad);
    ASSERT_TRUE(r.h.tap("Jiguan"));
    // Getting a parent is the sign that the hammer has been taken onto the lift. The tap alone
    // does not put it there, hence the wait of up to 6 seconds.
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->transform().parent() != nullptr; }, 6));
    r.h.step(0.6);
    EXPECT_NEAR(r.pos().x, game::Scene3Manager::kLeverX, 0.2f);
    EXPECT_EQ(r.car->transform().parent(), engine::Find("Elevater")) << "it rides on the platform";
    engine::GameObject* lever = engine::Find("LeverPivot");
    ASSERT_NE(lever, nullptr);
    // The angle is compared in the 0 to 360 range, so a lever turned to -135 degrees reads as 225.
    EXPECT_NEAR(lever->transform().eulerAngles().z, 360 - 135, 1.0f);
    // Steering comes back at the end of the ride, so the parent and the height are checked only
    // after this wait.
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->inputSubscribed; }, 8));
    EXPECT_EQ(r.car->transform().parent(), nullptr);
    EXPECT_NEAR(r.pos().y, kLowerRoad + 1.3f, 0.4f) << "down on the lower road";
    EXPECT_FALSE(engine::Find("Guide0")) << "the lever's hint is gone";
}

TEST(RuinsScene, TheBarricadeBurstsAndTheStatueBreaksWhereTheChildSeesIt) {
    Ruins r;
    ASSERT_TRUE(r.ok());
    r.place(22, kUpperRoad);
    engine::GameObject* plank = engine::Find("plank0");
    ASSERT_NE(plank, nullptr);
    const float plankX = plank->transform().position().x;
    // Steering is off while the test drives the hammer by DriveToX, and is switched on again
    // before the statue is tapped.
    r.car->SetInputEnabled(false);
    r.car->DriveToX(36);
    r.h.step(3.5);
    // Either outcome passes: the plank is inactive, or it has moved right by at least 0.05. It
    // fails only if it is still active and short of that, for example 0.04 from where it stood.
    EXPECT_FALSE(plank->activeInHierarchy() && plank->transform().position().x < plankX + 0.05f)
        << "the plank flew off or faded";

    r.place(120, kLowerRoad);
    r.car->SetInputEnabled(true);
    engine::GameObject* statue = engine::Find("Diaosulong");
    ASSERT_NE(statue, nullptr);
    auto* crash = statue->getComponent<game::Scene3CrashObject>();
    // Taken before the tap, because the strike moves the statue itself. The later check is
    // relative to this local x: 0.5 further right, within 0.02.
    const float x0 = statue->transform().localPosition().x;
    ASSERT_TRUE(r.h.tap("Diaosulong"));
    // One tap sends the hammer over from x = 120, and the wait ends as soon as the counter reads
    // 2. The shift of the statue is checked a second later, not at the moment of the hit.
    ASSERT_TRUE(r.h.runUntil([&] { return crash->threeStageHitsLeft == 2; }, 6));
    EXPECT_NEAR(r.pos().x, 125.72f, 0.2f);
    r.h.step(1.0);
    EXPECT_NEAR(statue->transform().localPosition().x, x0 + 0.5f, 0.02f) << "the strike knocked it right";
    EXPECT_TRUE(r.car->inputSubscribed);
}

TEST(RuinsScene, TheEndTriggerAsksForTheEndScene) {
    Ruins r;
    ASSERT_TRUE(r.ok());
    r.place(370, kLowerRoad);
    r.mark = r.h.trace().size();
    r.car->SetInputEnabled(false);
    r.car->DriveToX(380);
    // The manager's own end state is awaited first and the load request after it, each with 4
    // seconds, so a failure tells which of the two did not come.
    ASSERT_TRUE(r.h.runUntil([&] { return r.mgr->ended(); }, 4));
    ASSERT_TRUE(r.h.runUntilEvent("scene_load_request", {{"scene", "buildingruinsend"}}, 4, r.mark));
    EXPECT_TRUE(r.h.trace().contains("analytics", {{"name", "EndExpbuildingruins"}}, r.mark));
}

TEST(RuinsScene, TheLiftTakesTheHammerBackUpOnlyAfterTheReturnZone) {
    Ruins r;
    ASSERT_TRUE(r.ok());
    engine::GameObject* lift = engine::Find("Elevater");
    engine::GameObject* lever = engine::Find("LeverPivot");
    ASSERT_TRUE(lift && lever);
    // Down on the lift, as the lever does it.
    r.place(66, kUpperRoad);
    r.car->SetInputEnabled(false);
    // Calls the manager directly instead of tapping the lever. Steering was switched off just
    // before, so the next wait cannot end at once on steering that was still on.
    r.mgr->SetElevatorLever(true);
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->inputSubscribed; }, 14));
    EXPECT_NEAR(lift->transform().localPosition().y, game::Scene3Manager::kLiftDownY, 0.01f);

    // Back into the shaft wall before the return zone: no ride.
    r.car->SetInputEnabled(false);
    // Drives towards the lift while canReturnBack has not been set. After 2.5 seconds the hammer
    // must have no parent and the lift must still be down.
    r.car->DriveToX(66);
    r.h.step(2.5);
    EXPECT_EQ(r.car->transform().parent(), nullptr);
    EXPECT_NEAR(lift->transform().localPosition().y, game::Scene3Manager::kLiftDownY, 0.01f);

    // Through the return zone and back: the ride up, the lever swings back, and once only.
    r.car->DriveToX(92);
    // Reaching the return zone on the way to 92 sets the flag that the ride up depends on, so the
    // hammer turns round only once it is set.
    ASSERT_TRUE(r.h.runUntil([&] { return r.mgr->canReturnBack; }, 8));
    r.car->DriveToX(60);
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->transform().parent() == lift; }, 12));
    // The flag is used up as the ride starts. Another ride up would need the return zone again.
    EXPECT_FALSE(r.mgr->canReturnBack);
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->inputSubscribed; }, 8));
    EXPECT_NEAR(lift->transform().localPosition().y, game::Scene3Manager::kLiftUpY, 0.01f);
    EXPECT_NEAR(r.pos().y, kUpperRoad + 1.3f, 0.4f) << "up on the upper road again";
    // -32 degrees reads as 328. With the lift down the lever stands at 225, so this shows that it
    // swung back.
    EXPECT_NEAR(lever->transform().eulerAngles().z, 360 - 32, 1.0f);
}

TEST(RuinsScene, TheAlarmBlinksWhileTheHammerIsInsideAndTheLampsLightUp) {
    Ruins r;
    ASSERT_TRUE(r.ok());
    engine::GameObject* alarm = r.mgr->_light.get();
    ASSERT_NE(alarm, nullptr);
    r.place(170, kLowerRoad);
    r.car->SetInputEnabled(false);
    r.car->DriveToX(178);
    // Waits until the hammer stands at 178, so the blinking counted below happens while it is at
    // rest inside.
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->arrivedTheTarget; }, 6));
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "alarm_mach"}}));
    // Every collider of the hammer that came in restarted the blinking; standing inside, it blinks on.
    int changes = 0;
    bool last = alarm->activeSelf();
    // Counts switches between on and off, not the frames that are lit: off, on, off, on, off gives
    // 4. An alarm that stays on or off gives 0 or 1 and fails.
    for (int i = 0; i < 60; ++i) {
        r.h.frames(1);
        changes += alarm->activeSelf() != last;
        last = alarm->activeSelf();
    }
    EXPECT_GE(changes, 4) << "it blinks";
    r.car->DriveToX(190);
    r.h.step(3);
    EXPECT_FALSE(alarm->activeSelf()) << "dark once the hammer left";

    engine::GameObject* lamp = engine::Find("StreetLamp1");
    ASSERT_NE(lamp, nullptr);
    auto* glow = lamp->transform().child(0)->getComponent<engine::SpriteRenderer>();
    // place() sets the position directly, so the hammer came to 170 without driving along the road
    // before it, and this lamp can still be dark. A horizontal scale of 0 is what dark means here.
    EXPECT_EQ(glow->transform().localScale().x, 0) << "off before the hammer passes";
    r.place(140, kLowerRoad);
    // Steering is still off from the alarm part. This time the hammer really drives the stretch
    // from 140 to 148, and the glow has to grow from scale 0 to 1.
    r.car->DriveToX(148);
    r.h.step(3);
    EXPECT_NEAR(glow->transform().localScale().x, 1, 0.01f);
    EXPECT_NEAR(glow->color.r, 1, 0.01f);
}
