// The road's set pieces in the ruins scene as the child sees them: the conveyor belt that carries
// the standing hammer while its tread runs, the loaders that drive in the back lane, the bump zones,
// the bridge that drops the hammer and the viaduct it passes under.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/vehicles/chanche_controller.h"
#include "levels/buildingruins/ruins_scene.h"

using rendertest::Picture;
using rendertest::Rgba;
using ruinstest::kLowerRoad;
using ruinstest::Ruins;

namespace {

// How many of the points along a line differ between two pictures.
int changedAlong(const Picture& a, const Picture& b, engine::Vec2 from, engine::Vec2 to, int points) {
    int changed = 0;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        const engine::Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        changed += !rendertest::near(Ruins::seen(a, p), Ruins::seen(b, p), 8);
    }
    return changed;
}

}  // namespace

TEST(RuinsRoadScene, TheBeltCarriesTheStandingHammerWhileItsTreadRuns) {
    Ruins r(true);
    ASSERT_TRUE(r.ok());
    engine::GameObject* top = engine::Find("BeltTop");
    ASSERT_NE(top, nullptr);
    const float beltLeft = top->transform().position().x - top->transform().localScale().x / 2;
    const float beltRight = top->transform().position().x + top->transform().localScale().x / 2;
    const float treadY = top->transform().position().y;
    r.place(beltLeft + 1);
    ASSERT_TRUE(r.car->isOnConveyor) << "no finger, yet the belt has it";
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "conveyor_in"}}));
    const float x0 = r.pos().x;
    r.h.step(0.3);
    EXPECT_GT(r.pos().x, x0 + 0.3f) << "carried right";
    r.h.step(1.0);
    EXPECT_NEAR(r.pos().x - x0, 1.3f * r.car->speed / 2, 0.25f) << "at half the drive speed";
    // The hammer held still (the belt still running) and the camera settled on it: the tread's
    // pixels change from frame to frame.
    r.car->SetOnConveyor(0);
    r.h.step(2.0);
    ASSERT_TRUE(r.mgr->chuansongdaiMove);
    Picture c(r.save("belt_c"));
    r.h.frames(7);
    Picture d(r.save("belt_d"));
    const engine::Vec2 from{r.pos().x + 2.5f, treadY},
        to{std::min(r.pos().x + 7.0f, beltRight - 0.3f), treadY};
    EXPECT_GE(changedAlong(c, d, from, to, 40), 8) << "the tread runs";

    // Off the far end: the carry and the loop stop, the tread stands still.
    r.place(beltRight + 3);
    EXPECT_FALSE(r.car->isOnConveyor);
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "conveyor_out"}}, 0));
    r.h.step(2.5);  // the camera settles on the hammer
    Picture e(r.save("belt_e"));
    r.h.frames(7);
    Picture f(r.save("belt_f"));
    EXPECT_EQ(changedAlong(e, f, {beltRight - 6, treadY}, {beltRight - 0.5f, treadY}, 40), 0) << "stopped";
}

TEST(RuinsRoadScene, TheLoaderComesForTheBrickRubbleInTheBackLaneAndTakesItAway) {
    Ruins r(true);
    ASSERT_TRUE(r.ok());
    auto* loader = r.mgr->m_chanche.get();
    engine::GameObject* wall = r.mgr->brick.get();
    ASSERT_TRUE(loader && wall);
    EXPECT_FALSE(loader->gameObject().activeSelf()) << "waits out of the scene";
    r.place(130);
    r.car->SetInputEnabled(false);
    r.car->DriveToX(148);
    ASSERT_TRUE(r.h.runUntil([&] { return loader->gameObject().activeSelf(); }, 6)) << "the wall bursts";
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "dino_garbage"}}, r.mark));
    // It drops onto the road behind the wall and drives left, past the hammer, in the back lane.

    float nearest = 1e9f;
    std::unique_ptr<Picture> ahead, behind;
    Rgba cab{}, hammerAlone{}, hammerPassed{};  // seen at the time of each picture
    ASSERT_TRUE(r.h.runUntil(
        [&] {
            const float dx = loader->transform().position().x - r.pos().x;
            nearest = std::min(nearest, std::abs(dx));
            if (!ahead && dx < 9 && dx > 6.5f) {
                ahead = std::make_unique<Picture>(r.save("loader_ahead"));
                const engine::Vec3 l = loader->transform().position(), c = r.pos();
                cab = Ruins::seen(*ahead, {l.x - 0.6f, l.y - 0.35f});
                hammerAlone = Ruins::seen(*ahead, {c.x - 1.0f, c.y + 0.1f});
            }
            if (!behind && std::abs(dx) < 0.5f) {
                behind = std::make_unique<Picture>(r.save("loader_behind"));
                hammerPassed = Ruins::seen(*behind, {r.pos().x - 1.0f, r.pos().y + 0.1f});
            }
            return !loader->gameObject().activeSelf();
        },
        12))
        << "it leaves the picture at " << loader->transform().position().x;
    EXPECT_LT(nearest, 0.5f) << "it drove past the hammer";
    EXPECT_FALSE(wall->activeSelf()) << "and took the rubble along";
    ASSERT_TRUE(ahead && ahead->ok() && behind && behind->ok());
    // Coming in: its yellow cab is in the picture; going past: the hammer's orange body is in front.
    EXPECT_TRUE(rendertest::near(cab, {255, 201, 40, 255}, 40)) << cab;
    EXPECT_TRUE(rendertest::near(hammerAlone, {255, 154, 46, 255}, 40)) << hammerAlone;
    EXPECT_EQ(hammerPassed, hammerAlone);
}

TEST(RuinsRoadScene, TheEndLoaderSetsOffAheadOfTheHammerOnceAndDrivesOutOfTheRuins) {
    Ruins r(true);
    ASSERT_TRUE(r.ok());
    auto* loader = r.mgr->m_chancheEnd.get();
    ASSERT_NE(loader, nullptr);
    const float x0 = loader->transform().position().x;
    r.place(330);
    r.h.step(1.0);
    EXPECT_NEAR(loader->transform().position().x, x0, 0.05f) << "it waits for the hammer";
    r.car->SetInputEnabled(false);
    r.car->DriveToX(356);
    ASSERT_TRUE(r.h.runUntilLog("铲车向前开", 12));
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "dino_garbage"}}, r.mark));
    r.h.step(2.0);
    EXPECT_GT(loader->transform().position().x, x0 + 4) << "it drives right by itself";
    EXPECT_GT(loader->transform().position().x, r.pos().x) << "ahead of the hammer";
    // Back through the zone and in again: it was told once.
    r.car->DriveToX(348);
    r.h.step(3);
    r.car->DriveToX(356);
    r.h.step(3);
    size_t told = 0;
    for (const auto& t : r.h.trace().logTexts("info")) told += t == "铲车向前开";
    EXPECT_EQ(told, 1u);
    ASSERT_TRUE(r.h.runUntil([&] { return loader->transform().position().x > 395; }, 15))
        << "past the ruins' end wall, in its own lane: " << loader->transform().position().x;
    EXPECT_NEAR(loader->transform().position().y, game::Scene3Manager::kLoaderLaneY, 0.3f) << "on the road";
}

TEST(RuinsRoadScene, TheOrangeBridgeGivesWayUnderTheHammerWhichLandsInThePitWithOneCrash) {
    Ruins r(true);
    ASSERT_TRUE(r.ok());
    engine::Handle<engine::GameObject> bridge(engine::Find("橙色桥1"));
    ASSERT_TRUE(bridge);
    const engine::Vec3 deck = bridge->transform().position();
    constexpr float kPitFloor = -30.13f;
    r.place(deck.x - 9);
    r.h.step(1.5);  // the camera settles
    {
        Picture before(r.save("bridge_before"));
        const Rgba girder = Ruins::seen(before, {deck.x + 1.55f, deck.y});
        EXPECT_TRUE(rendertest::near(girder, {255, 154, 46, 255}, 40))
            << "an orange girder spans the pit " << girder;
    }
    // The hammer stops in the middle of the bridge, which sags, falls apart and drops it into the pit.
    r.car->SetInputEnabled(false);
    r.car->DriveToX(deck.x);
    ASSERT_TRUE(r.h.runUntil([&] { return !bridge; }, 10)) << "the bridge is gone after its parts fell";
    EXPECT_NEAR(r.pos().y, kPitFloor + 1.3f, 0.3f) << "down in the pit";
    size_t crashes = 0;
    for (const auto& e : r.h.trace().events("sound_play", r.mark)) {
        const std::string clip = e.value("clip", "");
        crashes += clip == "crash_wall1" || clip == "crash_wall2" || clip == "crash_wall3";
    }
    EXPECT_EQ(crashes, 1u) << "one crash on landing";
    EXPECT_TRUE(r.h.trace().contains("sound_play", {{"clip", "bridge_medal1"}}, r.mark) ||
                r.h.trace().contains("sound_play", {{"clip", "bridge_medal2"}}, r.mark) ||
                r.h.trace().contains("sound_play", {{"clip", "bridge_medal3"}}, r.mark) ||
                r.h.trace().contains("sound_play", {{"clip", "bridge_medal4"}}, r.mark));
    {
        Picture after(r.save("bridge_after"));
        const Rgba gone = Ruins::seen(after, {deck.x + 4.65f, deck.y});
        EXPECT_FALSE(rendertest::near(gone, {255, 154, 46, 255}, 40)) << "no girder left " << gone;
    }
    // Steering back: held right, it climbs out of the pit and drives on.
    r.car->SetInputEnabled(true);
    const auto held = r.h.screenPointOf("ChuiChe");
    ASSERT_TRUE(held);
    r.h.down({held->x + 400, held->y});
    EXPECT_TRUE(r.h.runUntil([&] { return r.pos().x > deck.x + 10; }, 10)) << r.pos().x;
    r.h.up();
    EXPECT_NEAR(r.pos().y, kLowerRoad + 1.3f, 0.3f) << "back up on the road";
}

TEST(RuinsRoadScene, BumpZonesPushTheHammerTwoUnitsAwayAndGiveSteeringBack) {
    struct Row {
        const char* zone;
        float road, startDx, driveDx;  // start and drive target relative to the zone
        float push;                    // where the hammer ends relative to where it braked
        bool thud;
    };
    const Row rows[] = {
        {"BumpForwardTri", ruinstest::kUpperRoad, 4, -4, +2, false},  // backing to the start wall
        {"BumpBackTri0", kLowerRoad, -5, 4, -2, true},                // into the broken house
        {"BumpBackTri1", kLowerRoad, -5, 4, -2, true},                // into the tower
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        Ruins r;
        ASSERT_TRUE(r.ok());
        engine::GameObject* zone = engine::Find(row.zone);
        ASSERT_NE(zone, nullptr);
        const float zx = zone->transform().position().x;
        r.place(zx + row.startDx, row.road);
        r.car->SetInputEnabled(false);
        r.car->DriveToX(zx + row.driveDx);
        ASSERT_TRUE(r.h.runUntil([&] { return r.car->alwaysFixRotate; }, 4)) << "caught by the zone";
        r.h.step(0.5);  // it brakes first
        const float braked = r.pos().x;
        r.h.step(0.9);
        EXPECT_FALSE(r.car->inputSubscribed) << "steering comes back after 1.5 s";
        r.h.step(0.2);
        EXPECT_TRUE(r.car->inputSubscribed);
        EXPECT_FALSE(r.car->alwaysFixRotate);
        r.h.step(1.5);
        EXPECT_NEAR(r.pos().x - braked, row.push, 0.3f) << "pushed back the way it came";
        EXPECT_EQ(r.h.trace().contains("sound_play", {{"clip", "crash_wall2"}}, r.mark), row.thud);
    }
}

TEST(RuinsRoadScene, TheViaductLetsTheHammerPassFromThePillarDoorAndIsSolidAgainBehindIt) {
    Ruins r(true);
    ASSERT_TRUE(r.ok());
    engine::GameObject* viaduct = r.mgr->gaojiaDridge.get();
    ASSERT_NE(viaduct, nullptr);
    const float vx = viaduct->transform().position().x;
    const auto layers = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < viaduct->transform().childCount(); ++i)
            out.push_back(viaduct->transform().child(i)->layer());
        return out;
    };
    EXPECT_EQ(layers(), std::vector<int>(3, 0)) << "solid: its piers stand in the road";
    // Up to the pillar door and through it: the viaduct lets the hammer by while it passes.
    r.place(330);
    r.car->SetInputEnabled(false);
    r.car->DriveToX(vx);
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->arrivedTheTarget; }, 12)) << "stuck at " << r.pos().x;
    EXPECT_EQ(layers(), std::vector<int>(3, game::Scene3Manager::kViaductPassLayer));
    EXPECT_NEAR(r.pos().x, vx, 0.2f) << "between its piers";
    r.h.step(1.5);  // the camera settles
    Picture under(r.save("viaduct"));
    const Rgba deck = Ruins::seen(under, {vx, kLowerRoad + 4.3f});
    EXPECT_TRUE(rendertest::near(deck, {179, 172, 161, 255}, 30)) << "its deck above the hammer " << deck;
    // On past the solid-again zone, then back: the right pier stops the hammer.
    r.car->DriveToX(vx + 10);
    ASSERT_TRUE(r.h.runUntil([&] { return r.car->arrivedTheTarget; }, 6));
    EXPECT_EQ(layers(), std::vector<int>(3, game::Scene3Manager::kViaductSolidLayer));
    r.car->DriveToX(vx - 6);
    r.h.step(4);
    EXPECT_GT(r.pos().x, vx + 2.5f) << "held by the pier at " << r.pos().x;
}

TEST(RuinsRoadScene, TheLoaderIsSentOnceByWhicheverRubbleComesFirst) {
    enum class Step { Statue, Lamp, Wall };
    struct Row {
        const char* what;
        std::vector<Step> steps;
        engine::Vec3 start;
        const char* debris;
    };
    const Row rows[] = {
        {"statue three times, then the lamp twice",
         {Step::Statue, Step::Statue, Step::Statue, Step::Lamp, Step::Lamp},
         game::Scene3Manager::kStatueDebrisStart,
         "StatueRubble"},
        {"the lamp twice, then the wall",
         {Step::Lamp, Step::Lamp, Step::Wall},
         game::Scene3Manager::kLampDebrisStart,
         "LampRubble"},
        {"the wall first", {Step::Wall}, game::Scene3Manager::kBrickDebrisStart, "BrickWall"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ruins r(true);  // drawn, so the loader can leave the picture
        ASSERT_TRUE(r.ok());
        auto* loader = r.mgr->m_chanche.get();
        ASSERT_NE(loader, nullptr);
        int sent = 0;
        std::optional<engine::Vec3> firstSeenAt;
        bool wasActive = false;
        const auto watch = [&] {
            const bool active = loader->gameObject().activeSelf();
            if (active && !wasActive) {
                ++sent;
                if (!firstSeenAt) firstSeenAt = loader->transform().position();
            }
            wasActive = active;
            return false;
        };
        for (Step s : row.steps) {
            if (s == Step::Wall) {
                r.h.runUntil(watch, 8);  // a loader already on its way goes on out of the picture
                r.place(130);
                r.car->SetInputEnabled(false);
                r.car->DriveToX(146);
                r.h.runUntil(watch, 5);
                continue;
            }
            const char* name = s == Step::Statue ? "Diaosulong" : "BrokenLight";
            engine::GameObject* target = engine::Find(name);
            ASSERT_NE(target, nullptr);
            if (r.pos().x > target->transform().position().x ||
                r.pos().x < target->transform().position().x - 12) {
                r.h.runUntil(watch, 8);
                r.place(target->transform().position().x - 10);
            }
            r.car->SetInputEnabled(true);
            r.mgr->OnClickObject(*target);
            r.h.runUntil(watch, 0.5);
            r.h.runUntil([&] { return watch() || r.car->inputSubscribed; }, 10);
            r.h.runUntil(watch, 0.2);
        }
        // The hammer drives on, as the child does, and the loader with its rubble is out of the picture.
        r.h.runUntil(watch, 8);
        r.car->SetInputEnabled(false);
        r.car->DriveToX(r.pos().x + 20);
        r.h.runUntil(watch, 6);
        EXPECT_EQ(sent, 1) << "the loader came once";
        ASSERT_TRUE(firstSeenAt);
        EXPECT_NEAR(firstSeenAt->x, row.start.x, 0.2f);
        EXPECT_NEAR(firstSeenAt->y, row.start.y, 0.2f);
        for (const char* debris : {"StatueRubble", "LampRubble", "BrickWall"}) {
            engine::GameObject* o = engine::Find(debris);
            EXPECT_EQ(o == nullptr || !o->activeInHierarchy(), std::string(debris) == row.debris) << debris;
        }
    }
}
