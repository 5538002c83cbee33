// The tyre stage: where a dropped tyre goes, the cool-down between drops, one drag at a time with
// several fingers, and the camera fitted to the screen at the start.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/cardumpendrecycle/recycle_fixture.h"

using namespace recycletest;

namespace {

// Compares each axis on its own with a strict limit, so the accepted region is a cube and a point
// may be up to about 1.7 times eps away.
bool near3(engine::Vec3 a, engine::Vec3 b, float eps = 0.02f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

}  // namespace

TEST(RecycleTyreStage, ArrivalThenHandlersAndTheDragHint) {
    Recycle r;
    r.h.step(4.9);
    EXPECT_FALSE(r.m->tyreHandlersOn()) << "nothing to drag while the tyres ride in";
    r.toTyreStage();
    // The tyres stand at their home places on the conveyor.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(r.tyre(i).transform().localPosition().x,
                    CarDumpRecycleManager::GetTyreHomePosition(kTyres[i]).x, 0.05f)
            << kTyres[i];
    EXPECT_EQ(r.m->m_fingerGuideMgr->LiveGuide(0), nullptr);
    // LiveGuide gives null until the hint shows, and the hint is due 1 s after the handlers come
    // on; 1.05 s leaves three frames of slack.
    r.h.step(1.05);
    EXPECT_NE(r.m->m_fingerGuideMgr->LiveGuide(0), nullptr) << "hint 0 one second after the handlers";
}

TEST(RecycleTyreStage, DropTargets) {
    // untaggedAtOnce is read two frames after the lift, untaggedAfterCarry 1.1 s later. A tyre
    // counts as in the mixer when its tag becomes Untagged: over the mixer that is immediate,
    // below it the tyre is first carried for 1 s, and over nothing it goes home and stays
    // Interactive.
    struct Row {
        const char* name;
        engine::Vec3 over;
        bool untaggedAtOnce;
        bool untaggedAfterCarry;
        bool coolDownStarts;
    };
    const Row rows[] = {
        {"mixer", kOverMixer, true, true, true},
        {"below the mixer", kBelowMixer, false, true, true},
        {"nothing", kNowhere, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Recycle r;
        r.toTyreStage();
        engine::GameObject& t = r.tyre(0);
        const size_t mark = r.h.trace().size();
        r.carry(t, row.over);
        const double dropAt = r.now();
        EXPECT_EQ(t.compareTag("Untagged"), row.untaggedAtOnce);
        EXPECT_FALSE(r.m->isDragging);
        r.h.step(0.5);
        // At 0.5 s a tyre dropped below the mixer is still on its way, so a cool-down that began
        // at the lift would show here as a time other than 0. The missed drop must keep 0 as well.
        if (!row.untaggedAtOnce)
            EXPECT_EQ(r.m->lastDropTime, 0) << "the cool-down starts only when the tyre is in";
        r.h.step(0.6);
        EXPECT_EQ(t.compareTag("Untagged"), row.untaggedAfterCarry);
        EXPECT_EQ(r.m->lastDropTime > 0, row.coolDownStarts);
        if (row.coolDownStarts) {
            EXPECT_FALSE(r.m->isFirstDrop);
            // dropAt is read two frames after the lift, which uses up most of the three-frame
            // tolerance. Below the mixer the expected time is dropAt + 1, the end of the carry.
            EXPECT_NEAR(r.m->lastDropTime, dropAt + (row.untaggedAtOnce ? 0 : 1), 3 * kFrame);
        } else {
            // Home again with its physics back, still to be dragged.
            EXPECT_TRUE(t.compareTag("Interactive"));
            EXPECT_TRUE(near3(t.transform().localPosition(),
                              CarDumpRecycleManager::GetTyreHomePosition("轮胎1"), 0.1f));
            EXPECT_TRUE(Recycle::hasGravity(t));
            EXPECT_TRUE(Recycle::collidersOn(t));
            EXPECT_EQ(r.count("sound_play", {{"clip", "whoosh"}}, mark), 1);
            EXPECT_TRUE(r.m->isFirstDrop);
            r.h.step(1.0);
            EXPECT_NE(r.m->m_fingerGuideMgr->LiveGuide(0), nullptr) << "hint 0 again 2 s after a miss";
        }
        EXPECT_EQ(t.transform().localScale().x, 1) << "back to its size";
    }
}

TEST(RecycleTyreStage, SentHomeAfterTheFirstSuccessShowsNoHint) {
    Recycle r;
    r.toTyreStage();
    r.carry(r.tyre(0), kOverMixer);
    // Without this wait the second pick would be refused by the cool-down, the tyre would never
    // leave home, and the test would pass without a miss.
    r.pastCoolDown();
    r.h.step(1.5);  // the first hint has long been hidden by the pick
    r.carry(r.tyre(1), kNowhere);
    // Longer than the 2 s after which a miss before the first success brings hint 0 back, so a
    // wrongly shown hint would be visible by now.
    r.h.step(2.2);
    EXPECT_EQ(r.m->m_fingerGuideMgr->LiveGuide(0), nullptr);
    EXPECT_TRUE(r.tyre(1).compareTag("Interactive"));
}

TEST(RecycleTyreStage, CoolDownAfterADrop) {
    // A finger down on the next tyre this long after the last drop into the mixer.
    struct Row {
        double after;
        bool picked;
    };
    // The two rows stand 0.1 s either side of a 3 s cool-down, and the only difference expected is
    // whether the pick is accepted.
    for (Row row : {Row{2.9, false}, Row{3.1, true}}) {
        SCOPED_TRACE(row.after);
        Recycle r;
        r.toTyreStage();
        r.carry(r.tyre(0), kOverMixer);
        const double last = r.m->lastDropTime;
        // lastDropTime is 0 until a tyre has gone in, so this proves that the first carry
        // succeeded before the wait is measured from it.
        ASSERT_GT(last, 0);
        // The down is applied in the next frame's input phase.
        ASSERT_TRUE(r.h.runUntil([&] { return r.now() + kFrame >= last + row.after; }, 4));
        engine::GameObject& next = r.tyre(1);
        r.h.down(Recycle::screen(next));
        r.h.frames(2);
        EXPECT_EQ(r.m->isDragging, row.picked);
        EXPECT_EQ(Recycle::hasGravity(next), !row.picked);
        r.h.up();
        r.h.frames(2);
    }
}

TEST(RecycleTyreStage, SecondFingerOnAnotherTyreIsIgnored) {
    Recycle r;
    r.toTyreStage();
    engine::GameObject& first = r.tyre(0);
    engine::GameObject& second = r.tyre(1);
    r.h.down(Recycle::screen(first), 0);
    r.h.frames(2);
    ASSERT_TRUE(r.m->isDragging);
    r.h.down(Recycle::screen(second), 1);
    r.h.frames(2);
    EXPECT_EQ(r.m->currentObject.get(), &first);
    EXPECT_TRUE(Recycle::hasGravity(second)) << "the second tyre keeps its physics";
    EXPECT_TRUE(Recycle::collidersOn(second));
    // The second finger wanders and lifts: the drag stays with the first finger.
    const engine::Vec3 held = first.transform().position();
    r.h.move(Recycle::screen(engine::Vec3{-6, 3, 0}), 1);
    r.h.frames(10);
    r.h.up(1);
    r.h.frames(2);
    EXPECT_TRUE(r.m->isDragging);
    EXPECT_TRUE(near3(first.transform().position(), held, 0.05f))
        << "the first tyre did not jump to finger 1";
    // The first finger carries its tyre to the mixer.
    const engine::Vec2 from = Recycle::screen(first);
    const engine::Vec2 to = Recycle::screen(kOverMixer);
    // Moves in thirty equal steps, one per frame: at i = 15 the finger is halfway. The path starts
    // at the tyre's own place, where finger 0 is holding it, so the tyre is drawn along and does
    // not jump.
    for (int i = 1; i <= 30; ++i) {
        r.h.move(from + (to - from) * (static_cast<float>(i) / 30), 0);
        r.h.frames(1);
    }
    r.h.up(0);
    r.h.frames(2);
    EXPECT_TRUE(first.compareTag("Untagged"));
    EXPECT_FALSE(r.m->isDragging);
    r.h.step(1.2);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(Recycle::hasGravity(r.tyre(i))) << kTyres[i];
        EXPECT_TRUE(Recycle::collidersOn(r.tyre(i))) << kTyres[i];
        EXPECT_TRUE(r.tyre(i).compareTag("Interactive")) << kTyres[i];
    }
}

TEST(RecycleTyreStage, TyreFollowsTheFingerThatPickedIt) {
    Recycle r;
    r.toTyreStage();
    engine::GameObject& t = r.tyre(1);
    // Finger 0 stays down so that the picking finger has id 1; a drag that simply followed the
    // first touch would otherwise go unnoticed.
    r.h.down(Recycle::screen(engine::Vec3{-9, 4, 0}), 0);  // finger 0 on the wall
    r.h.frames(1);
    r.h.down(Recycle::screen(t), 1);
    r.h.frames(2);
    ASSERT_TRUE(r.m->isDragging);
    EXPECT_EQ(r.m->dragFinger(), 1);
    const engine::Vec3 start = t.transform().position();
    r.h.move(Recycle::screen(start + engine::Vec3{2, 1, 0}), 1);
    r.h.step(0.3);
    EXPECT_TRUE(near3(t.transform().position(), start + engine::Vec3{2, 1, 0}, 0.05f))
        << "follows finger 1, not finger 0";
    r.h.up(0);  // the other finger lifting drops nothing
    r.h.frames(2);
    EXPECT_TRUE(r.m->isDragging);
    r.h.up(1);
    r.h.frames(2);
    EXPECT_FALSE(r.m->isDragging);
    // The tyre was let go over no target, so it needs 1 s to get home before its gravity is back
    // and can be checked.
    r.h.step(1.1);
    EXPECT_TRUE(Recycle::hasGravity(t));
    EXPECT_TRUE(t.compareTag("Interactive"));
}

TEST(RecycleTyreStage, TyreStageEndsWhenAllThreeAreIn) {
    Recycle r;
    r.allTyresIn();
    const double lastIn = r.now();
    engine::GameObject& cam = engine::Camera::main()->gameObject();
    // Seen at the next once-a-second check, acted on after that check's wait; the pan then
    // starts after 2 s and takes 3 s.
    ASSERT_TRUE(r.h.runUntil([&] { return !r.m->tyreHandlersOn(); }, 2.2));
    // The check runs once a second, so it sees the last tyre 0 to 1 s after it went in and acts 1
    // s later: the handlers go off 1 to 2 s after the drop.
    EXPECT_GE(r.now() - lastIn, 1.0 - kFrame);
    EXPECT_LE(r.now() - lastIn, 2.0 + 2 * kFrame);
    EXPECT_TRUE(near3(cam.transform().position(),
                      {CarDumpRecycleManager::CameraFitShift(1334.0f / 750), 0, -10}, 1e-3f))
        << "no pan before the last tyre is seen";
    // The 2 s pause and the 3 s pan add up to 5 s; the extra 0.1 s lets the camera arrive before
    // its position is checked.
    r.h.step(5.1);
    EXPECT_TRUE(near3(cam.transform().position(), {8.97f, -2, -10}, 1e-3f));
    EXPECT_EQ(r.count("sound_play", {{"clip", "big_fire_start"}}), 1);
}

TEST(RecycleTyreStage, CameraFitsTheScreen) {
    struct Row {
        float aspect;
        float shift;
    };
    // The three values lie on one line, 7.68 times (aspect - 2.16533): 1624 by 750 needs no shift,
    // a narrower screen gives a negative one and a wider screen a positive one. For 16:9 this is
    // 7.68 times -0.3876, or -2.976.
    for (Row row : {Row{2.1653333f, 0}, Row{16.0f / 9, -2.976f}, Row{2.5f, 2.570f}})
        EXPECT_NEAR(CarDumpRecycleManager::CameraFitShift(row.aspect), row.shift, 2e-3f) << row.aspect;

    for (auto [w, hgt] : {std::pair{1600, 900}, std::pair{1624, 750}}) {
        testsupport::HarnessOptions o;
        o.width = w;
        o.height = hgt;
        Recycle r(o);
        r.h.frames(1);
        const float expected =
            CarDumpRecycleManager::CameraFitShift(static_cast<float>(w) / static_cast<float>(hgt));
        EXPECT_NEAR(engine::Camera::main()->transform().position().x, expected, 2e-3f) << w << "x" << hgt;
        EXPECT_NEAR(engine::Camera::main()->transform().position().y, 0, 1e-6f);
    }
}

TEST(RecycleTyreStage, SceneHoldsEveryObjectTheGameFindsByName) {
    Recycle r;
    for (const char* n :
         {"Lid", "搅拌器", "搅拌器下方", "SmashCollider", "WaterCollider", "Destroyer", "Dryer"})
        EXPECT_NE(r.named(n), nullptr) << n;
    // Picked by a finger: the lid and the two drop targets, under no solid collider of the scene.
    for (const char* n : {"Lid", "搅拌器", "搅拌器下方"}) {
        auto* c = r.named(n)->getComponent<engine::Collider2D>();
        ASSERT_NE(c, nullptr) << n;
        EXPECT_TRUE(c->isTrigger) << n << ": tyres and pieces pass through it";
        EXPECT_EQ(r.named(n)->layer(), 0) << n << ": pickable";
    }
    // An assert, because tyre(i) reads the list with at(), which throws when fewer than three are
    // there.
    ASSERT_EQ(r.m->brokenWheels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& t = r.tyre(i);
        SCOPED_TRACE(t.name());
        EXPECT_EQ(t.name(), kTyres[i]);
        EXPECT_TRUE(t.compareTag("Interactive"));
        ASSERT_NE(t.getComponent<engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(t.getComponents<engine::Collider2D>().size(), 1u) << "one collider: the crush removes it";
        // A tyre with no pieces would skip the whole piece loop and pass unchecked.
        ASSERT_GT(t.transform().childCount(), 0u);
        for (auto& piece : t.children()) {
            EXPECT_EQ(piece->getComponent<engine::Rigidbody2D>(), nullptr);
            bool sensor = false;
            for (auto* c : piece->getComponents<engine::Collider2D>()) {
                EXPECT_FALSE(c->enabled()) << "off until the crush";
                sensor = sensor || c->isTrigger;
            }
            EXPECT_TRUE(sensor) << "a trigger lets a wet piece wet the piece it touches";
        }
    }
    EXPECT_GE(r.m->wheelGears.size(), 2u);
    EXPECT_LT(r.m->lidDragRange.x, r.m->lidDragRange.y);
    EXPECT_NEAR(r.named("Lid")->transform().position().y, r.m->lidDragRange.y, 1e-4f) << "starts open";
}

TEST(RecycleTyreStage, ALiftThatNeverArrivesStillLetsGo) {
    Recycle r;
    r.toTyreStage();
    engine::GameObject& t = r.tyre(0);
    r.h.down(Recycle::screen(t));
    r.h.frames(2);
    ASSERT_TRUE(r.m->isDragging);
    // The finger-up detector is switched off while the finger is held, so its lift is not seen.
    r.m->userInput->fingerUp->setEnabled(false);
    // This frame runs with the detector off and the finger still down, so the lift comes strictly
    // afterwards and cannot be caught by it.
    r.h.frames(1);
    r.h.up();
    // Gives the manager three frames to end the drag by some way other than the lift event, which
    // never reaches it.
    r.h.frames(3);
    EXPECT_FALSE(r.m->isDragging);
    r.m->userInput->fingerUp->setEnabled(true);
    r.h.step(1.1);
    EXPECT_TRUE(Recycle::hasGravity(t));
    EXPECT_TRUE(Recycle::collidersOn(t));
    EXPECT_TRUE(t.compareTag("Interactive"));
    EXPECT_TRUE(
        near3(t.transform().localPosition(), CarDumpRecycleManager::GetTyreHomePosition("轮胎1"), 0.1f));
    // And the next finger can pick it again.
    r.h.down(Recycle::screen(t));
    r.h.frames(2);
    EXPECT_TRUE(r.m->isDragging);
}
