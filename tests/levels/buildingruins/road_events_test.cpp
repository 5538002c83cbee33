// The ruins road's obstacles and the bridge drop: a smash zone entered twice never gives a piece a
// second body, the ready zones stop acting after the first smash, and the landing-crash handler
// belongs to its level (a level that is gone is never reached, and a new level sounds once).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/scenery/collider2d_event.h"
#include "ruins_bench.h"

using game::Scene3Manager;
using ruinstest::RuinsBench;

namespace {

// An obstacle of `n` sprite pieces plus its hidden broken outline as the last child.
engine::GameObject* Obstacle(const char* name, float x, int n, bool bodies) {
    // The root sits one unit above the ground top, at y = -2. The pieces are spaced 0.6 apart with
    // boxes 0.5 high, so neighbours start with a gap of 0.1 and do not overlap.
    auto* root = engine::CreateObject(name);
    root->transform().setPosition({x, RuinsBench::kGroundTop + 1, 0});
    for (int i = 0; i < n; ++i) {
        auto* p = engine::CreateObject("piece" + std::to_string(i), root);
        p->transform().setLocalPosition({0, 0.6f * i, 0});
        p->addComponent<engine::SpriteRenderer>();
        p->addComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
        if (bodies) p->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Static;
    }
    // Has to be created after the pieces: the smash test finds the outline as the child at
    // childCount() - 1. It starts inactive, so finding it active later means that a smash switched
    // it on.
    auto* outline = engine::CreateObject("outline", root);
    outline->setActive(false);
    return root;
}

// Returns the highest number of bodies on a single direct child, not their sum: six pieces with
// one body each give 1, and one piece with two gives 2. A root without children gives 0.
size_t Bodies(engine::GameObject& root) {
    size_t most = 0;
    for (size_t i = 0; i < root.transform().childCount(); ++i)
        most = std::max(most, root.transform().child(i)->getComponents<engine::Rigidbody2D>().size());
    return most;
}

}  // namespace

TEST(RuinsRoad, ASecondSmashAddsNoSecondBodyAndTheOutlineShows) {
    struct Row {
        const char* what;
        void (Scene3Manager::*smash)();
        // True where the pieces already carry a Static body before the first smash. That smash has
        // to end with the same single body turned Dynamic, not with another one beside it.
        bool bodies;
    };
    const Row rows[] = {
        {"wood", &Scene3Manager::SmashWood, false},
        {"brick wall", &Scene3Manager::SmashBrickWall, true},
        {"cave wall", &Scene3Manager::SmashCaveWall, false},
        {"pillar door", &Scene3Manager::SmashPillarDoor, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh bench for each row, so bodies and manager state from one smash cannot reach the
        // next.
        RuinsBench b;
        ASSERT_TRUE(b.ok() && b.mgr);
        b.place(20);
        engine::GameObject* root = Obstacle(row.what, 24, 6, row.bodies);
        b.mgr->woodRoot = {engine::Handle<engine::GameObject>(root)};
        // The same root goes into each of these handles, so whichever one the row's smash method
        // reads leads to this obstacle.
        b.mgr->brick = b.mgr->brick2 = b.mgr->pillarBrick = engine::Handle<engine::GameObject>(root);
        (b.mgr->*row.smash)();
        b.h.step(0.1);
        (b.mgr->*row.smash)();
        b.h.step(0.1);
        // Two smashes have run by now. A 2 here would mean that the second one added a body to a
        // piece that already had one.
        EXPECT_EQ(Bodies(*root), 1u);
        auto* rb = root->transform().child(0)->getComponent<engine::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Dynamic);
        // The wood row is left out, since the outline is expected only from the other three
        // smashes.
        if (row.smash != &Scene3Manager::SmashWood)
            EXPECT_TRUE(root->transform().child(root->transform().childCount() - 1)->activeSelf())
                << "the outline shows";
        b.h.step(1.0);
        // The root stands at x = 24 and piece 0 has no sideways offset, so passing 24.05 takes a
        // real push to the right and not just a fall.
        EXPECT_GT(root->transform().child(0)->transform().position().x, 24.05f) << "pushed to the right";
    }
}

TEST(RuinsRoad, TheLandingCrashSoundsOnceAndNeverReachesALevelThatIsGone) {
    RuinsBench b;
    ASSERT_TRUE(b.ok() && b.mgr);
    b.place(20);
    const auto crashes = [&] {
        return b.played("crash_wall1") + b.played("crash_wall2") + b.played("crash_wall3");
    };
    // The first level arms the crash and is gone before the vehicle lands.
    b.mgr->OnDropFromBridge();
    engine::DestroyImmediate(&b.mgr->gameObject());
    // The bench holds a plain pointer, which would dangle after the destroy. The helpers used from
    // here on read only the vehicle and the trace.
    b.mgr = nullptr;
    b.markNow();
    // Puts the vehicle at y = 0, while place() sets it at -1.7, so the following second gives it a
    // fall and a landing.
    b.hammer->transform().setPosition({20, RuinsBench::kGroundTop + 3, 0});
    b.h.step(1.0);
    EXPECT_EQ(crashes(), 0u) << "no handler of a level that is gone";

    // A new level's drop sounds on the first landing only.
    auto* host = engine::CreateObject("Scene3Manager");
    auto* again = host->addComponent<Scene3Manager>();
    // The component is added by hand, so the vehicle is wired in here as the bench constructor
    // does it, before the two frames run and the drop is armed.
    again->m_car = engine::Handle<game::ChuicheController>(b.hammer);
    b.h.frames(2);
    again->OnDropFromBridge();
    b.markNow();
    // Two falls with a single arming: the first landing uses up the crash, so the total stays 1
    // instead of 2.
    for (int i = 0; i < 2; ++i) {
        b.hammer->transform().setPosition({20, RuinsBench::kGroundTop + 3, 0});
        b.h.step(1.0);
    }
    EXPECT_EQ(crashes(), 1u);
}

TEST(RuinsRoad, TheBeltCarriesWhileEnteredAndTheBumpZonesPushTwoAndGiveSteeringBack) {
    RuinsBench b;
    ASSERT_TRUE(b.ok() && b.mgr);
    b.place(20);
    auto* zone = engine::CreateObject("Belt");
    // A falling brick is heard by the belt's zone too, but neither starts nor stops the carry.
    auto* brick = engine::CreateObject("Brick")->addComponent<engine::BoxCollider2D>();
    auto* own = b.hammer->gameObject().getComponentInChildren<engine::BoxCollider2D>();
    ASSERT_NE(own, nullptr);
    b.markNow();
    b.mgr->OnConveyorEnter(*zone, *brick);
    EXPECT_FALSE(b.hammer->isOnConveyor);
    b.mgr->OnConveyorEnter(*zone, *own);
    // Two enters now stand against the exits below. The brick's exit must not count, and the
    // vehicle's first exit leaves one collider on the belt.
    b.mgr->OnConveyorEnter(*zone, *own);  // a second collider of the vehicle
    EXPECT_TRUE(b.hammer->isOnConveyor);
    b.mgr->OnConveyorExit(*zone, *brick);
    b.mgr->OnConveyorExit(*zone, *own);
    EXPECT_TRUE(b.hammer->isOnConveyor) << "carried until its last collider is off the belt";
    EXPECT_EQ(b.played("conveyor_in"), 1u);
    // The seeds are the opposite ends of the expected range, so the first sample replaces them or
    // agrees with them. The offset has to wrap within (-1, 0] over the 100 seconds that follow.
    float lowest = 0, highest = -1;
    for (int i = 0; i < 200; ++i) {
        b.h.step(0.5);
        lowest = std::min(lowest, b.mgr->beltOffset);
        highest = std::max(highest, b.mgr->beltOffset);
    }
    EXPECT_GT(lowest, -1.0f);
    EXPECT_LE(highest, 0.0f);
    // played() compares whole clip names, so conveyor_in is not counted here. One event after 100
    // seconds means that the loop was started once and not played again and again.
    EXPECT_EQ(b.played("conveyor"), 1u) << "the loop follows the start sound";
    // The second exit matches the second enter, and only now do the carry and the tread stop. The
    // offset is then compared exactly, since a stopped belt must not change it at all.
    b.mgr->OnConveyorExit(*zone, *own);
    const float frozen = b.mgr->beltOffset;
    b.h.step(1);
    EXPECT_EQ(b.mgr->beltOffset, frozen);
    EXPECT_FALSE(b.hammer->isOnConveyor);
    EXPECT_EQ(b.played("conveyor_out"), 1u);

    struct Bump {
        const char* what;
        void (Scene3Manager::*zoneEntered)();
        float dx;
    };
    for (const Bump& k : {Bump{"forward", &Scene3Manager::OnBumpForwardZone, 2},
                          Bump{"back", &Scene3Manager::OnBumpBackZone, -2}}) {
        SCOPED_TRACE(k.what);
        // Both rows share one bench, so the vehicle is put back at 40 before its position is read.
        // The first row would otherwise leave it about two units further on.
        b.place(40);
        const float x0 = b.x();
        (b.mgr->*k.zoneEntered)();
        EXPECT_FALSE(b.steering());
        EXPECT_TRUE(b.hammer->alwaysFixRotate);
        // 1.4 s and then 0.2 s more bracket the 1.5 s hold: steering is still off at 1.4 and back
        // at 1.6.
        b.h.step(1.4);
        EXPECT_FALSE(b.steering());
        b.h.step(0.2);
        EXPECT_TRUE(b.steering()) << "steering is back 1.5 s after the zone";
        EXPECT_FALSE(b.hammer->alwaysFixRotate);
        b.h.step(1.0);
        EXPECT_NEAR(b.x() - x0, k.dx, 0.2f);
    }
}
