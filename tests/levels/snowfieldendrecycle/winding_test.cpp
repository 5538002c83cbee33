// Winding in the paper-pulping game: the spool wheel's steps, its closing spin, the sheets in the
// paper zones, the crank around the wheel (the belt runs only while cranking clockwise), which
// drags each phase honours, and the one finish whichever of its two ends comes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "pulping_scene.h"

namespace pulpingtest {
namespace {

using engine::GesturePhase;
using game::RollWheel;

// Winding is tested at three depths: calling the wheel's own steps, calling the manager's drag
// handler with made-up events, and pressing and moving a pointer through the harness. A clockwise
// drag becomes wheel steps, the steps grow the roll, and passing the last full turn runs the end
// action, which leads to the finish. The manager also finishes when every sheet carries the
// finished name. Tests that need the winding phase must first stir and wait for the outflow to
// reach step 7. Rows of a table share one scene and add up, so their order matters.
TEST(SnowfieldSpoolWheel, StepsGrowTheRollAndRunTheEndOnlyPastTheLastFullTurn) {
    PulpingScene s;
    RollWheel& w = *s.m->m_rollWheel;
    int ends = 0;
    w.endAction.add(&w, [&ends] { ++ends; });
    struct Row {
        int steps;
        float rollScale, pointerY;
        int ends;
    };
    // The step counts are totals, and 360 steps make one turn. Each turn adds 0.2 to the roll's
    // scale and 0.25 to the pointer's height, so 720 steps give 2.4 and 2.9. Step 720 does not yet
    // run the end action, 721 does, and 722 runs it again, so listeners must cope with repeated
    // calls. The roll does not grow past the last full turn.
    const Row rows[] = {{0, 2, 2.4f, 0},
                        {360, 2.2f, 2.65f, 0},
                        {720, 2.4f, 2.9f, 0},
                        {721, 2.4f, 2.9f, 1},
                        {722, 2.4f, 2.9f, 2}};
    for (const Row& r : rows) {
        while (w.turnCount() < r.steps) w.TurnStep();
        SCOPED_TRACE(r.steps);
        // Row 0 takes no step that would refresh the spool, so it is drawn by hand here.
        if (r.steps == 0) w.UpdateSpool(0);
        EXPECT_NEAR(w.rollCircle->transform().localScale().x, r.rollScale, 1e-4f);
        EXPECT_NEAR(w.ropePointer->transform().localPosition().y, r.pointerY, 1e-4f);
        EXPECT_EQ(ends, r.ends);
        // This is the world angle, so the handle has to turn back against the wheel that carries
        // it.
        EXPECT_NEAR(w.wheelHand->transform().eulerAngles().z, 0, 1e-3f) << "the handle stays upright";
    }
}

TEST(SnowfieldSpoolWheel, TheClosingSpinReelsTheWebInPointByPointAndStops) {
    PulpingScene s;
    RollWheel& w = *s.m->m_rollWheel;
    const int points = w.line->positionCount();
    ASSERT_GT(points, 2);
    // A copy, because the closing spin overwrites the positions in the line itself.
    const std::vector<engine::Vec3> original = w.line->positions;
    w.AutoFinish();
    // The extra 0.005 s places the end of the wait between the fifth and sixth fixed steps, so
    // rounding cannot lose or add one.
    s.h.step(5 * 0.02 + 0.005);  // five fixed steps of 0.02 s
    EXPECT_EQ(w.line->positions[0], original[5]) << "one point goes at each fixed step";
    // The number of points stays the same while the first slot moves on to later points, so code
    // that reads the line must not take the count as the length still to reel in.
    EXPECT_EQ(w.line->positionCount(), points);
    // Five steps are done, so points - 6 more make points - 1. With 10 points that is 4 more and 9
    // in all, after which the first slot holds the last point.
    s.h.step((points - 6) * 0.02);
    EXPECT_EQ(w.line->positions[0], original.back()) << "after n - 1 steps only the last point is left";
    const float spinning = w.rollWheel->transform().localEulerAngles().z;
    // The web is in, but the wheel must still be turning at this moment, by more than 5 degrees in
    // ten frames.
    s.h.frames(10);
    EXPECT_GT(std::abs(w.rollWheel->transform().localEulerAngles().z - spinning), 5);
    s.h.step(1.6);
    const float still = w.rollWheel->transform().localEulerAngles().z;
    s.h.frames(10);
    EXPECT_FLOAT_EQ(w.rollWheel->transform().localEulerAngles().z, still) << "the spin stops 1.5 s after";
    EXPECT_NEAR(w.wheelHand->transform().eulerAngles().z, 0, 1e-3f);
}

TEST(SnowfieldPaperZones, SheetsFadeInWhitenOnceAndFinishInTheirZones) {
    PulpingScene s;
    s.h.frames(2);
    engine::GameObject& sheet = *s.m->paperPieces.front();
    auto zone = [](const char* n) -> engine::Collider2D& {
        return *engine::Find(n)->getComponent<engine::Collider2D>();
    };
    auto* sprite = sheet.getComponent<engine::SpriteRenderer>();
    struct Row {
        const char* zone;
        const char* name;
        float alpha;
        bool whitened, shown;
    };
    // The rows take one sheet along its way through the zones. TurnWhite comes twice to show that
    // a second entry leaves the name, the colour and the alpha as they were. The names are exact
    // strings that the manager gives the sheet.
    const Row rows[] = {{"Enter", "Paper", 1, false, true},
                        {"TurnWhite", "White", 1, true, true},
                        {"TurnWhite", "White", 1, true, true},
                        {"Exit", "Finised", 0, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.zone);
        s.m->OnPaperTrigger(sheet, zone(r.zone));
        // Long enough for the fade to end before the alpha and the active state are read.
        s.h.step(0.6);
        EXPECT_EQ(sheet.name(), r.name);
        EXPECT_NEAR(sprite->color.a, r.alpha, 0.01f);
        // White is recognised by an exact match of the green channel alone.
        EXPECT_EQ(sprite->color.g == SnowfieldEndRecycleManager::kPaperWhite.g, r.whitened);
        EXPECT_EQ(sheet.activeSelf(), r.shown);
    }
    EXPECT_FALSE(s.m->AllPaperFinished());
    // One finished sheet was not enough above. Renaming the others is, although they are still
    // visible, so the check goes by name and not by whether a sheet shows.
    for (auto& other : s.m->paperPieces) other->setName(SnowfieldEndRecycleManager::kFinishedName);
    EXPECT_TRUE(s.m->AllPaperFinished());
}

TEST(SnowfieldCrank, TheBeltRunsOnlyWhileTheWheelIsCrankedClockwise) {
    PulpingScene s;
    s.toWinding();
    game::MgrAudio& audio = game::App::Audio();
    engine::GameObject& wheelObj = s.m->m_rollWheel->gameObject();
    const engine::Vec2 c = PulpingScene::screenOf(wheelObj);
    RollWheel& w = *s.m->m_rollWheel;
    // The start event carries the wheel as the picked object, which makes the handler accept the
    // drag. The updates below carry none and rely on the flag set here.
    s.m->OnRollWheelDrag(PulpingScene::drag(GesturePhase::Started, c, &wheelObj));
    ASSERT_TRUE(s.m->isDragging);
    struct Row {
        const char* what;
        float deg, radius;
        int steps;
        float beltSpeed;
        bool rollSound;
    };
    // An update adds at most one step, whatever its angle: 5 degrees clockwise gives 1, not 5.
    // Turning back stops the belt at once, but the rolling sound goes on for a moment. At 320 px
    // the finger is out of reach, so that update changes neither the steps nor the belt speed. The
    // last row returns to the last near point, 80 degrees at 120 px, which is no movement and
    // stops the belt.
    const Row rows[] = {
        {"first point", 90, 120, 0, 0, false},       {"clockwise", 85, 120, 1, 2.5f, true},
        {"clockwise again", 80, 120, 2, 2.5f, true}, {"anticlockwise", 85, 120, 2, 0, true},
        {"clockwise", 80, 120, 3, 2.5f, true},       {"beyond 300 px", 20, 320, 3, 2.5f, true},
        {"held still", 80, 120, 3, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        s.m->OnRollWheelDrag(
            PulpingScene::drag(GesturePhase::Updated, PulpingScene::around(c, r.radius, r.deg)));
        s.h.frames(1);
        EXPECT_EQ(w.turnCount(), r.steps);
        EXPECT_FLOAT_EQ(s.m->surfaceA->speed, r.beltSpeed);
        EXPECT_EQ(audio.IsPlaying("spiale_roll_loop"), r.rollSound);
    }
    s.h.step(0.35);
    EXPECT_FALSE(audio.IsPlaying("spiale_roll_loop")) << "holding still stops the sounds 0.25 s later";
    // From 80 to 75 degrees is clockwise again, so the belt restarts within the call, without
    // waiting for a frame. Letting go stops it just as directly, while the sounds follow after
    // their delay.
    s.m->OnRollWheelDrag(PulpingScene::drag(GesturePhase::Updated, PulpingScene::around(c, 120, 75)));
    EXPECT_FLOAT_EQ(s.m->surfaceA->speed, 2.5f);
    s.m->OnRollWheelDrag(PulpingScene::drag(GesturePhase::Ended, PulpingScene::around(c, 120, 75)));
    EXPECT_FLOAT_EQ(s.m->surfaceA->speed, 0);
    s.h.step(0.35);
    EXPECT_FALSE(audio.IsPlaying("spiale_roll_loop"));
    EXPECT_TRUE(s.m->paperDot->isStopped());
}

TEST(SnowfieldCrank, EachPhaseHonoursOnlyItsOwnDrag) {
    PulpingScene s;
    s.h.step(5);
    s.stirClockwise(1080);
    // Step 5 of the outflow is the rinsing phase, in which the shooter may be dragged and the
    // wheel may not.
    ASSERT_TRUE(s.h.runUntil([&] { return s.m->outflowStep() == 5; }, 6));
    s.h.frames(1);
    engine::GameObject& wheelObj = s.m->m_rollWheel->gameObject();
    engine::GameObject* shooter = engine::Find("Shooter");
    ASSERT_NE(shooter, nullptr);
    const engine::Vec2 c = PulpingScene::screenOf(wheelObj);
    // Rinsing: the wheel does not listen; a drag from elsewhere is no shooter drag either.
    s.m->OnRollWheelDrag(PulpingScene::drag(GesturePhase::Started, c, &wheelObj));
    EXPECT_TRUE(s.m->isDragging) << "called by hand, the handler still sees the start";
    // The direct call above left the flag set. Without clearing it, the next check could not tell
    // whether the pointer drag was refused.
    s.m->isDragging = false;
    s.h.drag(PulpingScene::screenOf(*s.m->stirFan),
             PulpingScene::screenOf(*s.m->stirFan) + engine::Vec2{200, 0}, 0.3);
    EXPECT_FALSE(s.m->isDragging) << "a drag not started on the shooter";
    s.h.down(PulpingScene::screenOf(*shooter));
    s.h.frames(2);
    // Taken before the first move, as the reference both for following the finger and for gliding
    // back.
    const engine::Vec3 home = shooter->transform().position();
    for (int i = 0; i < 20; ++i) {
        // The target is worked out afresh from where the shooter is now, so the finger stays ahead
        // by the same offset and the cannon keeps being pulled.
        s.h.move(PulpingScene::screenOf(*shooter) + engine::Vec2{60, 40});
        s.h.frames(1);
    }
    EXPECT_TRUE(s.m->isDragging) << "a drag from the shooter is honoured while rinsing";
    EXPECT_GT(shooter->transform().position().x, home.x + 0.3f) << "the cannon follows the finger";
    s.h.up();
    s.h.step(1.2);
    EXPECT_FALSE(s.m->isDragging);
    EXPECT_NEAR(shooter->transform().position().x, home.x, 0.05f) << "let go, it glides home";
    ASSERT_TRUE(s.h.runUntil([&] { return s.m->outflowStep() == 7; }, 16));
    s.h.frames(1);
    // Winding: a drag from the wheel cranks it, a drag from the shooter does nothing.
    const engine::Vec2 w = PulpingScene::screenOf(wheelObj);
    // The same press and move that worked while rinsing, now in the winding phase, must leave the
    // wheel at 0 steps.
    s.h.down(PulpingScene::screenOf(*shooter));
    s.h.frames(2);
    s.h.move(PulpingScene::screenOf(*shooter) + engine::Vec2{60, 40});
    s.h.frames(3);
    s.h.up();
    s.h.frames(2);
    EXPECT_EQ(s.m->m_rollWheel->turnCount(), 0);
    s.h.down(w);
    s.h.frames(2);
    // Eighteen positions from 90 down to 5 degrees. If the first one just sets the starting angle,
    // as in the crank table, up to 17 steps can follow, so more than 10 leaves some room.
    for (float a = 90; a > 0; a -= 5) {
        s.h.move(PulpingScene::around(w, 120, a));
        s.h.frames(1);
    }
    EXPECT_GT(s.m->m_rollWheel->turnCount(), 10);
    s.h.up();
    s.h.frames(2);
}

// With wheelFirst false, the sheets are all marked finished while the wheel has not been turned at
// all.
struct FinishCase {
    const char* name;
    bool wheelFirst;
};

TEST(SnowfieldFinish, TheGameFinishesOnceWhicheverEndComesFirst) {
    for (FinishCase c : {FinishCase{"all sheets out first", false}, FinishCase{"wheel full first", true}}) {
        SCOPED_TRACE(c.name);
        PulpingScene s;
        s.toWinding();
        const size_t mark = s.h.trace().size();
        RollWheel& w = *s.m->m_rollWheel;
        if (c.wheelFirst) {
            for (auto& sheet : s.m->paperPieces)
                sheet->transform().setPosition({-8, -3.5f, 0});  // far from "Exit"
            s.h.frames(2);
            ASSERT_FALSE(s.m->AllPaperFinished());
            while (w.turnCount() <= w.roundTimes * 360) w.TurnStep();
            // The loop stops one step past roundTimes * 360, the first step at which the end
            // action runs, so the finish comes although no sheet is out.
            EXPECT_TRUE(s.m->finished());
            // The belts run on by themselves and carry the sheets out afterwards.
            for (auto& sheet : s.m->paperPieces) sheet->setName(SnowfieldEndRecycleManager::kFinishedName);
            // The end action runs again on this step, and the sheets are all finished too, so both
            // ends now ask for a finish that has already happened.
            w.TurnStep();  // a further step after the end
        } else {
            // Nothing is called after the renaming. The manager has to notice it by itself while
            // the frames below run.
            for (auto& sheet : s.m->paperPieces) sheet->setName(SnowfieldEndRecycleManager::kFinishedName);
        }
        ASSERT_TRUE(s.h.runUntil([&] { return s.h.trace().contains("scene_load_request", {}, mark); }, 3));
        // One more second after the scene request, so that a second finish would still show up in
        // the counts.
        s.h.step(1);
        EXPECT_EQ(s.h.trace().count("log", {{"text", "GameOver"}}, mark), 1u);
        EXPECT_EQ(s.h.trace().count("analytics", {{"name", "EndExpSnowField"}}, mark), 1u);
        EXPECT_EQ(s.h.trace().count("sound_play", {{"clip", "victory"}}, mark), 1u);
        EXPECT_EQ(s.h.trace().count("scene_load_request", {{"scene", "title"}}, mark), 1u);
    }
}

}  // namespace
}  // namespace pulpingtest
