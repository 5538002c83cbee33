// The hammer vehicle on the test track: the strike, the retracted arm, the conveyor creep, the
// collapse of the orange bridge it drives into, the elevator wall through its level, and the
// collect token.
#include <cmath>
#include <map>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/chuiche_level.h"
#include "track_fixture.h"

using game::ChuicheController;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using vehicletest::Track;

namespace {

// The constructor runs before a test can assert ok(), so it checks the hammer pointer itself.
// arm(), head() and x() do not, and may be called only after that assertion. The first two are
// local offsets, x() is a world position.
struct Hammer : Track {
    Hammer() {
        if (hammer) only(hammer->gameObject());
    }
    float arm() const { return hammer->shichui->transform().localPosition().x; }
    float head() const { return hammer->chui->transform().localPosition().x; }
    float x() const { return hammer->transform().position().x; }
};

// A level with the elevator: counts what the hammer asks of it.
struct ElevatorLevel : game::Scene3ManagerBase {
    int rides = 0, leverOff = 0, leverOn = 0;
    void OnClickObject(engine::GameObject&) override {}
    void RideElevatorUp() override {
        ++rides;
        // One ride uses up the permission, so a hammer that stays against the wall or touches it
        // again gets no second ride from this level.
        canReturnBack = false;
    }
    // The conditional picks the counter and the increment applies to it: false adds to leverOff,
    // true to leverOn.
    void SetElevatorLever(bool on) override { ++(on ? leverOn : leverOff); }
};
// A level without one.
struct PlainLevel : game::BaseSceneManager {
    void OnClickObject(engine::GameObject&) override {}
};

engine::GameObject* Wall(const char* name, float x) {
    auto* w = engine::CreateObject(name);
    w->transform().setPosition({x, -1.5f, 0});
    w->addComponent<engine::BoxCollider2D>()->size = {0.5f, 3};
    return w;
}

}  // namespace

TEST(VehicleHammer, StrikeGoesOutAndIsBackAtRestAfterEightTenths) {
    Hammer t;
    ASSERT_TRUE(t.ok());
    EXPECT_FLOAT_EQ(t.arm(), ChuicheController::kArmRest);
    EXPECT_FLOAT_EQ(t.head(), ChuicheController::kHeadRest);
    t.hammer->Strike();
    EXPECT_TRUE(game::App::Audio().IsPlaying("extend"));
    EXPECT_EQ(t.hammer->m_attackFXSkelAni->currentAnimationName(), "fuza");
    // Sampled in mid-strike, hence the wide tolerances here and the exact comparisons once the
    // strike is over.
    t.h.step(0.3);
    EXPECT_NEAR(t.arm(), ChuicheController::kArmOut, 0.15f);
    EXPECT_NEAR(t.head(), ChuicheController::kHeadOut, 0.1f);
    EXPECT_EQ(t.hammer->GetMoveState(), L::Brake) << "a strike leaves the drive alone";
    // 0.3 + 0.52 = 0.82 s, just past the 0.8 s a strike lasts. The rest values are compared
    // exactly, so the movement has to finish on them and not merely near them.
    t.h.step(0.52);
    EXPECT_FLOAT_EQ(t.arm(), ChuicheController::kArmRest);
    EXPECT_FLOAT_EQ(t.head(), ChuicheController::kHeadRest);

    // Two quick strikes overlap and still end at rest.
    t.hammer->Strike();
    t.h.step(0.1);
    // The second strike starts 0.1 s into the first, with the arm already on its way out. If a
    // strike took the current position as its rest, the arm would end too far out. The 0.85 s that
    // follow outlast the second strike.
    t.hammer->Strike();
    t.h.step(0.85);
    EXPECT_FLOAT_EQ(t.arm(), ChuicheController::kArmRest);
    EXPECT_FLOAT_EQ(t.head(), ChuicheController::kHeadRest);

    // Retracted and back (also under the level's name for it).
    t.hammer->SetHammerRetracted(true);
    t.h.step(0.52);
    EXPECT_FLOAT_EQ(t.arm(), ChuicheController::kArmRetracted);
    // This undoes SetHammerRetracted(true) from above: the arm must come back to kArmRest, not
    // stay at kArmRetracted.
    t.hammer->SetHammerReady(0);
    t.h.step(0.52);
    EXPECT_FLOAT_EQ(t.arm(), ChuicheController::kArmRest);
}

TEST(VehicleHammer, ConveyorCreepsAtHalfSpeedOnceAndStops) {
    Hammer t;
    ASSERT_TRUE(t.ok());
    // With input off and the state at Brake, the conveyor is the only thing left that carries the
    // hammer, so the distance below is the creep alone.
    t.hammer->SetInputEnabled(false);
    ASSERT_EQ(t.hammer->GetMoveState(), L::Brake);
    // Half the driving speed for one fixed step. Over the second measured below that makes about
    // 50 * perStep, and the tolerance accepts 48 to 52 steps. A second creep started by the
    // repeated call would give about 100.
    const float perStep = t.hammer->speed * engine::Time::fixedDeltaTime() / 2;
    t.hammer->SetOnConveyor(true);
    t.hammer->SetOnConveyor(true);  // already carried: no second creep
    const float x0 = t.x();
    t.h.step(1.0);  // 50 fixed steps, give or take the frame edges
    EXPECT_NEAR(t.x() - x0, 50 * perStep, 2 * perStep);
    t.hammer->SetOnConveyor(false);
    const float x1 = t.x();
    t.h.step(0.5);
    EXPECT_NEAR(t.x(), x1, 0.02f);
    t.hammer->SetOnConveyor(false);  // not carried: nothing
    EXPECT_FALSE(t.hammer->isOnConveyor);
}

TEST(VehicleHammer, OrangeBridgeCollapsesPartByPartOnce) {
    Hammer t;
    ASSERT_TRUE(t.ok());
    // The bridge: a frozen body with a box collider in front of the hammer, four frozen parts.
    const float bx = t.x() + 4;
    auto* bridge = engine::CreateObject(ChuicheController::kBridgeName);
    bridge->transform().setPosition({bx, -1.8f, 0});
    bridge->addComponent<engine::Rigidbody2D>()->constraints = engine::RigidbodyConstraints2D::FreezeAll;
    bridge->addComponent<engine::BoxCollider2D>()->size = {1, 2};
    // Handles, not raw pointers, because the collapse destroys the parts while the loop below
    // still asks about them. A handle to a destroyed object tests false, which is how the removal
    // is noticed.
    engine::Handle<engine::GameObject> parts[4];
    for (int i = 0; i < 4; ++i) {
        auto* p = engine::CreateObject("part" + std::to_string(i), bridge);
        // The parts sit at world height -1.8 + 4 = 2.2, well above the bridge's own box, which is
        // 2 high around -1.8.
        p->transform().setLocalPosition({1.0f + i, 4, 0});
        // Children 0 to 2 have their body below them, child 3 on itself.
        auto* holder = i < 3 ? engine::CreateObject("plank", p) : p;
        auto* rb = holder->addComponent<engine::Rigidbody2D>();
        rb->constraints = engine::RigidbodyConstraints2D::FreezeAll;
        holder->addComponent<engine::BoxCollider2D>()->size = {0.8f, 0.2f};
        parts[i] = engine::Handle<engine::GameObject>(p);
    }
    const engine::Handle<engine::GameObject> b(bridge);
    // Works for both layouts, since the search covers the part itself and what is below it. It is
    // false again once the part is gone, so the loop has to note the release when it first sees
    // it.
    const auto released = [&](int i) {
        auto* rb = parts[i] ? parts[i]->getComponentInChildren<engine::Rigidbody2D>() : nullptr;
        return rb && rb->constraints == engine::RigidbodyConstraints2D::None;
    };

    t.hammer->SetInputEnabled(false);
    t.hammer->DriveToX(bx + 3, 4);
    // The new name marks the start of the collapse, and all times below count from it. The raw
    // bridge pointer is still usable here because the removal comes 3.75 s later.
    ASSERT_TRUE(t.h.runUntil([&] { return bridge->name() == ChuicheController::kBridgeDoneName; }, 3));
    const double t0 = t.h.time();
    // First release and first removal of each part, and of the bridge's own body.
    std::map<int, double> release, gone;
    double bridgeReleased = -1, bridgeGone = -1;
    // 4.2 s reaches past the last expected event, the removal of the bridge at 3.75 s.
    while (t.h.time() - t0 < 4.2) {
        t.h.frames(1);
        const double now = t.h.time() - t0;
        for (int i = 0; i < 4; ++i) {
            // The count() test keeps the first time only; without it each later frame would
            // overwrite the entry.
            if (!release.count(i) && released(i)) release[i] = now;
            if (!gone.count(i) && !parts[i]) gone[i] = now;
        }
        // The handle is tested before it is followed, because the bridge disappears within this
        // loop.
        if (bridgeReleased < 0 && b &&
            b->getComponent<engine::Rigidbody2D>()->constraints == engine::RigidbodyConstraints2D::None) {
            bridgeReleased = now;
            EXPECT_FALSE(b->getComponent<engine::BoxCollider2D>()->enabled()) << "its collider is off";
        }
        if (bridgeGone < 0 && !b) bridgeGone = now;
    }
    // Much smaller than the 0.25 s between two stages, so the times also prove the order.
    const double tol = 0.06;
    // Child 1 goes first, then child 0, then 2 and 3 together, and the bridge's own body at 2.25
    // s. Each is removed 1.5 s after its release: child 1 at 3.0 s, child 0 at 3.25 s, the last
    // two at 3.5 s.
    const double want[4] = {1.75, 1.5, 2.0, 2.0};  // children 0..3
    for (int i = 0; i < 4; ++i) {
        // Stops the test before the lookups below, since operator[] on a missing key would insert
        // 0 and report a misleading time.
        ASSERT_TRUE(release.count(i) && gone.count(i)) << "part " << i;
        EXPECT_NEAR(release[i], want[i], tol) << "part " << i;
        EXPECT_NEAR(gone[i], want[i] + 1.5, tol) << "part " << i;
    }
    EXPECT_NEAR(bridgeReleased, 2.25, tol);
    EXPECT_NEAR(bridgeGone, 3.75, tol);
}

TEST(VehicleHammer, ABridgeMissingPartsOrASecondTouchDoesNoHarm) {
    Hammer t;
    ASSERT_TRUE(t.ok());
    // Only two parts, no bodies at all: the collapse skips what is missing.
    auto* bridge = engine::CreateObject(ChuicheController::kBridgeName);
    bridge->transform().setPosition({t.x() + 4, -1.8f, 0});
    bridge->addComponent<engine::BoxCollider2D>()->size = {1, 2};
    engine::CreateObject("part0", bridge);
    engine::CreateObject("part1", bridge);
    const engine::Handle<engine::GameObject> b(bridge);
    t.hammer->SetInputEnabled(false);
    t.hammer->DriveToX(t.x() + 2.6f, 3);
    ASSERT_TRUE(t.h.runUntil([&] { return bridge->name() == ChuicheController::kBridgeDoneName; }, 3));
    // Longer than the 3.75 s after which a complete bridge is gone, so missing parts must not hold
    // up the removal.
    t.h.step(4.0);
    EXPECT_FALSE(b) << "the bridge is still removed";

    // A renamed bridge no longer reacts.
    auto* done = engine::CreateObject(ChuicheController::kBridgeDoneName);
    // This object carries the finished name from the start. It is placed from the hammer's present
    // position, as the first drive has moved it.
    done->transform().setPosition({t.x() + 3, -1.8f, 0});
    done->addComponent<engine::BoxCollider2D>()->size = {1, 2};
    const engine::Handle<engine::GameObject> d(done);
    t.hammer->DriveToX(t.x() + 2.6f, 3);
    // Again 4 s, long enough for a whole collapse. The handle still being set afterwards shows
    // that none was started.
    t.h.step(4.0);
    EXPECT_TRUE(d);
}

TEST(VehicleHammer, ElevatorWallRidesOnlyWhileTheLevelAllowsIt) {
    struct Case {
        const char* what;
        bool elevatorLevel, canReturnBack;
        int rides;
    };
    const Case cases[] = {
        {"may return", true, true, 1}, {"already up", true, false, 0}, {"other level", false, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh track for each case, because a ride changes the level and the drive moves the
        // hammer.
        Hammer t;
        ASSERT_TRUE(t.ok());
        auto* host = engine::CreateObject("Scene3Manager");
        ElevatorLevel* level = nullptr;
        if (k.elevatorLevel) {
            level = host->addComponent<ElevatorLevel>();
            level->canReturnBack = k.canReturnBack;
            t.hammer->m_SceneManager = engine::Handle<game::BaseSceneManager>(level);
        } else {
            t.hammer->m_SceneManager =
                engine::Handle<game::BaseSceneManager>(host->addComponent<PlainLevel>());
        }
        Wall(ChuicheController::kElevatorWall, t.x() + 3.5f);
        t.hammer->SetInputEnabled(false);
        // The target lies 2.5 beyond the wall, so the drive has to run into it.
        t.hammer->DriveToX(t.x() + 6, 4);
        t.h.step(2.0);
        // The plain level has no counters. Its case only has to get through the contact with a
        // level that is not a Scene3ManagerBase.
        if (level) {
            EXPECT_EQ(level->rides, k.rides);
            // The lever goes off once for each ride and is left alone when there is none.
            EXPECT_EQ(level->leverOff, k.rides);
            EXPECT_EQ(level->leverOn, 0);
        }
    }
}

TEST(VehicleHammer, CollectTokenCopyIsGoneAfterItsPulse) {
    Hammer t;
    ASSERT_TRUE(t.ok());
    // Counts children by the start of their name, so that copies with something added to it count
    // along with the original.
    const auto tokens = [&] {
        int n = 0;
        for (size_t i = 0; i < t.hammer->transform().childCount(); ++i)
            if (t.hammer->transform().child(i)->name().rfind("CollectSprite", 0) == 0) ++n;
        return n;
    };
    ASSERT_EQ(tokens(), 1);
    t.hammer->PopCollectSprite();
    t.hammer->PlayCollectEffect();
    // Each of the two calls adds a copy of its own: 1 + 2 = 3. Both are still there at 0.4 s and
    // gone by 0.8 s.
    EXPECT_EQ(tokens(), 3);
    t.h.step(0.4);
    EXPECT_EQ(tokens(), 3);
    t.h.step(0.4);
    EXPECT_EQ(tokens(), 1);
    EXPECT_EQ(t.hammer->collectSprite->transform().localScale().x, 0) << "the original stays untouched";
}
