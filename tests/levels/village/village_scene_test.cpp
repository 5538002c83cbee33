// The village drive and its hand-over end scene loaded from their scene files: where the truck
// starts, what the child can tap at the start, a held finger driving the truck over the grass
// mat and past the bin, and the end scene handing over to the title.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/lajiche_controller.h"
#include "support/harness.h"

namespace {
struct Village {
    testsupport::Harness h;
    game::Scene4Manager* mgr = nullptr;
    game::LajicheController* truck = nullptr;
    explicit Village(game::GameMode mode = game::GameMode::NormalMode) {
        game::App::Data().gameMode = mode;
        EXPECT_TRUE(h.loadScene("village"));
        mgr = engine::FindObjectOfType<game::Scene4Manager>();
        truck = engine::FindObjectOfType<game::LajicheController>();
        EXPECT_TRUE(mgr && truck);
        h.step(0.5);
    }
    ~Village() { game::App::Data().gameMode = game::GameMode::NormalMode; }
    float x() const { return truck->transform().position().x; }
    bool tappable(const char* name) const {
        engine::GameObject* o = engine::Find(name);
        auto* box = o ? o->getComponent<engine::BoxCollider>() : nullptr;
        return box && box->enabled();
    }
};
}  // namespace

TEST(VillageScene, TheTruckStartsAtTheStartPointWithTheMusicAndOneTapSubscription) {
    Village v;
    ASSERT_TRUE(v.mgr && v.truck);
    EXPECT_NEAR(v.x(), 2.07f, 0.2f);
    EXPECT_TRUE(v.h.trace().contains("sound_play", {{"clip", "bgm_level2"}}));
    EXPECT_EQ(v.mgr->tapSubscriptions(), 1);
    EXPECT_TRUE(v.tappable("垃圾桶1"));
    EXPECT_TRUE(v.tappable("TreasureBox"));
    EXPECT_TRUE(v.tappable("ShackButton"));
    EXPECT_FALSE(v.tappable("DinoRubbishBox")) << "the dinosaur's box waits for its push";
}

TEST(VillageScene, AHeldFingerDrivesOverTheGrassMatWhichBouncesTheTruck) {
    Village v;
    ASSERT_TRUE(v.mgr && v.truck);
    auto p = v.h.screenPointOf("Lajiche");
    ASSERT_TRUE(p);
    const size_t mark = v.h.trace().size();
    v.h.down({p->x + 400, p->y + 150});
    ASSERT_TRUE(v.h.runUntil([&] { return v.x() > 20; }, 15)) << "at " << v.x();
    v.h.up();
    EXPECT_TRUE(v.h.trace().contains("sound_play", {{"clip", "ground_up"}}, mark));
    EXPECT_TRUE(v.h.trace().contains("sound_play", {{"clip", "player_bounce"}}, mark));
}
