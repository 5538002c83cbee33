// The village drive as the child sees it, drawn off screen: the truck pressing the shack's button
// opens the shack door, the box car drives off with its driver, and the bins are emptied into the
// truck.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "game/framework/managers/app.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/lajiche_controller.h"
#include "support/harness.h"
#include "support/scene_pictures.h"

using rendertest::Picture;
using rendertest::Rgba;

namespace {

// Height of the road at the shack. place() adds 1.2, so the truck is set down at y = -3.35 and
// settles from there.
constexpr float kRoad = -4.55f;

struct VillageView {
    testsupport::Harness h;
    game::Scene4Manager* mgr = nullptr;
    game::LajicheController* truck = nullptr;
    size_t mark = 0;
    // Static because it runs in the initializer list, before the harness it configures exists.
    static testsupport::HarnessOptions Offscreen() {
        testsupport::HarnessOptions o;
        o.offscreen = true;
        return o;
    }
    VillageView() : h(Offscreen()) {
        EXPECT_TRUE(h.loadScene("village"));
        mgr = engine::FindObjectOfType<game::Scene4Manager>();
        truck = engine::FindObjectOfType<game::LajicheController>();
        h.step(0.5);
    }
    // The constructor's EXPECTs record a failure but don't stop the test, so each test asserts
    // this before it touches mgr or truck.
    bool ok() const { return mgr && truck; }
    engine::Vec3 pos() const { return truck->transform().position(); }
    // Moves the truck by hand, levels it and gives it 1.5 s to settle. The trace mark is taken
    // last, so a later search from it skips any sound made by the move itself.
    void place(float x) {
        truck->transform().setPosition({x, kRoad + 1.2f, 0});
        truck->transform().setRotation(engine::Quat::identity());
        h.step(1.5);
        mark = h.trace().size();
    }
    std::string save(const std::string& name) { return testsupport::savePicture(h, "village_" + name); }
    static Rgba seen(const Picture& pic, engine::Vec2 world) { return testsupport::seenAt(pic, world); }
};

}  // namespace

TEST(VillageView, TheTruckPressesTheShackButtonAndTheDoorOpens) {
    VillageView v;
    ASSERT_TRUE(v.ok());
    auto* door = v.mgr->m_shackDoor.get();
    ASSERT_TRUE(door);
    EXPECT_EQ(v.truck->m_ShackDoor.get(), door) << "the truck knows the door it opens";
    v.place(250.5);
    ASSERT_TRUE(v.h.tap("ShackButton"));
    v.h.step(2.5);  // the truck drives up to its press point
    {
        // The picture has to be taken now, while the truck stands at the button; the door is
        // checked only 3.5 s later, when the press is over.
        Picture pic(v.save("shack_press"));
        const engine::Vec3 b = v.mgr->shackButton->transform().position();
        // Sampled slightly above the button's centre. A high red with a low green tells the button
        // from a pale or grey surface, where both would be high.
        const Rgba button = VillageView::seen(pic, {b.x, b.y + 0.1f});
        EXPECT_GT(button.r, 200) << "the red button is seen in front of the truck " << button;
        EXPECT_LT(button.g, 120) << button;
    }
    v.h.step(3.5);
    EXPECT_NEAR(v.pos().x, game::LajicheController::kFlowerDoorX, 0.3f) << "the truck pressed from its stop";
    EXPECT_EQ(door->currentAnimationName(0), "b1");
    EXPECT_TRUE(v.h.trace().contains("sound_play", {{"clip", "flower_door_open"}}, v.mark));
}

TEST(VillageView, TheBoxCarIgnoresTheFingersAndDrivesOffWithItsDriverWhenTheTruckComes) {
    VillageView v;
    ASSERT_TRUE(v.ok());
    game::Car* boxCar = v.mgr->boxCar.get();
    ASSERT_NE(boxCar, nullptr);
    auto* driver = v.mgr->boxCarPlayer->gameObject().getComponent<engine::SkeletonAnimation>();
    ASSERT_NE(driver, nullptr);
    const float carX = boxCar->transform().position().x;
    // Set directly and not through place(), because the road here lies at another height: -12.3
    // against the -3.35 that place() would use.
    v.truck->transform().setPosition({178, -12.3f, 0});
    v.truck->transform().setRotation(engine::Quat::identity());
    v.h.step(1.0);
    // A finger held right of the truck drives the truck, never the box car.
    const auto at = v.h.screenPointOf("Lajiche");
    ASSERT_TRUE(at);
    // The finger stays down through the waiting check and until the truck's arrival is heard,
    // since it is what drives the truck there.
    v.h.down({at->x + 400, at->y});
    v.h.step(0.8);
    EXPECT_NEAR(boxCar->transform().position().x, carX, 0.05f) << "the box car waits";
    EXPECT_EQ(driver->currentAnimationName(0), "idle");
    ASSERT_TRUE(v.h.runUntilEvent("sound_play", {{"clip", "truck_go"}}, 6))
        << "the truck reached the box car's zone";
    v.h.up();
    v.h.step(0.6);
    EXPECT_EQ(driver->currentAnimationName(0), "drive") << "its driver drives";
    // Read after the 0.6 s step and just before the picture, so that the sampled point matches
    // where the moving car is drawn.
    const engine::Vec3 car = boxCar->transform().position();
    EXPECT_GT(car.x, carX + 0.3f) << "it sets off to the right";
    Picture pic(v.save("boxcar"));
    const Rgba body = VillageView::seen(pic, {car.x - 0.9f, car.y - 0.1f});
    EXPECT_TRUE(rendertest::near(body, {232, 85, 63, 255}, 40))
        << "the red box car is in the picture " << body;
    // The car must keep going: more than 0.3 from its start after 0.6 s, more than 6 after 2.6 s.
    v.h.step(2.0);
    EXPECT_GT(boxCar->transform().position().x, carX + 6) << "and drives away";
}
