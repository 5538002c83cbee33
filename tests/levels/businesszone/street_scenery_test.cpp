// The street's set pieces on the scene itself: balloons, the breaking bridge and the hard landing,
// the elevator, the lamps, the hint zones and the fairground's sound zones.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/scenery/collider2d_event.h"
#include "levels/businesszone/street.h"

using namespace streettest;

namespace {
// True if one of the clips stem1 to stem<count> has played since the last mark. Use it where the
// scene may choose among numbered variants; call markNow first, or an earlier sound will count.
bool PlayedOneOf(Street& s, const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i)
        if (s.played(stem + std::to_string(i))) return true;
    return false;
}
}  // namespace

TEST(StreetPieces, ABalloonFliesUpAndBursts) {
    Street s;
    for (auto& zone : s.mgr->m_qiqius) {
        engine::GameObject& balloon = zone->gameObject();
        const float y0 = balloon.transform().position().y;
        // All balloons fly in the same scene, so a new mark for each one keeps the previous
        // balloon's burst out of its checks.
        s.markNow();
        s.mgr->FlyBalloon(*zone);
        EXPECT_TRUE(PlayedOneOf(s, "ballon_catch", 3));
        EXPECT_TRUE(PlayedOneOf(s, "ballon_fly", 4));
        s.h.step(1.0);
        EXPECT_FALSE(PlayedOneOf(s, "ballon_boom", 3));
        const float mid = balloon.transform().position().y - y0;
        EXPECT_GT(mid, 1.0f) << "on its way up";
        // 2.1 s after the start. The burst falls between the two checks, and by then the balloon
        // has risen 4 to 7 units, give or take 0.05.
        s.h.step(1.1);
        const float rise = balloon.transform().position().y - y0;
        EXPECT_GE(rise, 3.95f);
        EXPECT_LE(rise, 7.05f);
        EXPECT_TRUE(PlayedOneOf(s, "ballon_boom", 3));
        EXPECT_EQ(balloon.getComponent<engine::SkeletonAnimation>()->currentAnimationName(0), "boom");
    }
}

TEST(StreetPieces, TheBridgeBreaksUnderTheSweeperWhichLandsHardInThePit) {
    Street s;
    s.place(202, kStreetY);
    s.markNow();
    s.h.down(s.beside(300));  // the child drives onto the bridge
    ASSERT_TRUE(s.h.runUntil([&] { return s.played("bridge_break_up"); }, 3));
    // The sweeper comes to rest 1.26 above the pit's road, at about -10.63. This threshold of
    // -9.89 is crossed just before that, so the 1.5 s below cover the landing itself.
    ASSERT_TRUE(s.h.runUntil([&] { return s.pos().y < kPitY + 2; }, 4)) << "fell into the pit";
    s.h.up();
    s.h.step(1.5);
    EXPECT_NEAR(s.pos().y, kPitY + 1.26f, 0.3f) << "standing on the pit's road";
    EXPECT_TRUE(PlayedOneOf(s, "crash_wall", 3)) << "the hard landing";
    EXPECT_FALSE(s.mgr->m_hitGroundTri->hasTriggered) << "the landing zone is ready again";
    EXPECT_EQ(s.sweeper->gameObject().getComponent<game::Collider2DEvent>(), nullptr) << "its relay went";
    // The planks take longer than the fall: 4 s have passed since the sweeper reached the pit when
    // they are checked.
    s.h.step(2.5);
    for (auto& plank : s.mgr->qiaos->children()) {
        EXPECT_EQ(plank->layer(), game::Scene2Manager::kFallenLayer);
        EXPECT_FALSE(plank->activeSelf()) << "faded and gone";
    }
}

TEST(StreetPieces, TheElevatorRideEndsAtTheUpperStopAndTheEmptyElevatorCanBeSentBack) {
    Street s;
    // The zone is off while the sweeper is put inside it. Otherwise the ride could begin while it
    // settles, and lift_up would be lost before the mark.
    s.mgr->m_elevaterTrigger->gameObject().setActive(false);
    s.place(248, kPitY);
    s.mgr->m_elevaterTrigger->gameObject().setActive(true);
    s.markNow();
    ASSERT_TRUE(s.h.runUntil([&] { return s.played("lift_up"); }, 1)) << "the zone starts the ride";
    engine::GameObject& lift = *s.mgr->elevater;
    EXPECT_FALSE(s.sweeper->inputSubscribed);
    // As a child of the platform the sweeper is carried along with it; at the top it must be
    // released again, or sending the empty platform down would take it along.
    EXPECT_EQ(s.sweeper->transform().parent(), &lift);
    ASSERT_TRUE(s.h.runUntil([&] { return s.sweeper->inputSubscribed; }, 3));
    EXPECT_NEAR(lift.transform().localPosition().y, game::Scene2Manager::kElevatorUp, 0.01f);
    EXPECT_EQ(s.sweeper->transform().parent(), nullptr) << "off the platform at the top";
    EXPECT_NEAR(s.pos().y, kUpperY + 1.26f, 0.3f);
    EXPECT_FALSE(s.mgr->m_elevatorDown) << "the flag knows the platform is up";
    // The zones on the upper street send the empty platform down and fetch it up again.
    s.place(258, kUpperY);
    // 1 sends the platform down and 0 brings it up. The sweeper stands at 258, off the platform,
    // so only the platform moves.
    s.mgr->MoveElevator(1);
    s.h.step(2.1);
    EXPECT_NEAR(lift.transform().localPosition().y, game::Scene2Manager::kElevatorDown, 0.01f);
    EXPECT_TRUE(s.mgr->m_elevatorDown);
    // No time passes between these two calls, so a needless move started by the first would get in
    // the way of the second.
    s.mgr->MoveElevator(1);  // down already: nothing
    s.mgr->MoveElevator(0);
    s.h.step(2.1);
    EXPECT_NEAR(lift.transform().localPosition().y, game::Scene2Manager::kElevatorUp, 0.01f);
    EXPECT_FALSE(s.mgr->m_elevatorDown);
}

TEST(StreetPieces, EachLampLightsUpOnTheScreen) {
    Street s(game::GameMode::NormalMode, true);
    // With the input off the sweeper stays where it is put, and the two pictures differ by the
    // light and not by its driving.
    s.sweeper->SetInputEnabled(false);
    for (int i = 0; i < game::Scene2Manager::kLampCount; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& glow = *s.mgr->lights[static_cast<size_t>(i)];
        s.place(glow.transform().position().x - 8, kStreetY);  // the sweeper stands clear of the light
        auto* sr = glow.getComponent<engine::SpriteRenderer>();
        // The lamp zones fire as the sweeper passes: put the light out again to watch it come on.
        sr->color = {0, 0, 0, 0};
        // The light comes on by widening from x scale 0 to 1 as well as by fading in, so both are
        // reset.
        glow.transform().setLocalScale({0, 1, 1});
        // Draws one frame with the light out, so that the dark picture does not show the state
        // from before the reset.
        s.h.frames(1);
        const std::string name = "LampLight" + std::to_string(i);
        const auto at = s.h.screenPointOf(name);
        ASSERT_TRUE(at);
        // The two pictures need different names because shoot makes the file path from the name;
        // each lamp overwrites the files of the one before.
        rendertest::Picture dark(s.shoot("lamp_dark"));
        s.markNow();
        s.mgr->LightUpLamp(i);
        EXPECT_TRUE(s.played("linght"));
        s.h.step(0.6);
        EXPECT_NEAR(glow.transform().localScale().x, 1, 0.01f);
        EXPECT_NEAR(sr->color.a, 1, 0.01f);
        rendertest::Picture lit(s.shoot("lamp_lit"));
        ASSERT_TRUE(dark.ok() && lit.ok());
        // Under the lamp head the light falls pale on what is behind it.
        const rendertest::Rgba before = dark.pixel(at->x + 30, at->y - 20),
                               after = lit.pixel(at->x + 30, at->y - 20);
        // Compares the sums of the three colour channels: 60 in all is an average of 20 per
        // channel, enough to tell the light from small changes in the picture.
        EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 60)
            << before << " -> " << after;
    }
}

TEST(StreetPieces, HintZonesShowTheBusHintOnceAndPulseTheCobweb) {
    Street s;
    game::FingerGuideManager& guides = *s.mgr->m_guideManager;
    EXPECT_EQ(guides.LiveGuide(0), nullptr);
    s.place(158, kStreetY);
    EXPECT_NE(guides.LiveGuide(0), nullptr) << "the finger points at the bus";
    // The zone drops its relay after the first showing, which is why coming back below brings no
    // second hint.
    EXPECT_EQ(s.mgr->busFingerGuide->getComponent<game::Collider2DEvent>(), nullptr) << "shown once";
    guides.HideGuide(0);
    // Leaves the zone and enters it again, since a sweeper that merely stayed inside would cause
    // no new entry.
    s.place(150, kStreetY);
    s.place(158, kStreetY);
    EXPECT_EQ(guides.LiveGuide(0), nullptr) << "not again";

    engine::GameObject& ring = *s.mgr->spiderNetRoot->transform().child(0);
    const float rest = ring.transform().localScale().x;
    s.place(80, kStreetY);
    float peak = rest;
    // The predicate never returns true: runUntil serves here to sample the scale for the full 2 s
    // and keep the largest value, as a single reading could fall between two pulses.
    s.h.runUntil(
        [&] {
            peak = std::max(peak, ring.transform().localScale().x);
            return false;
        },
        2);
    EXPECT_GT(peak, rest * 1.05f) << "the cobweb's hint pulses";
}

TEST(StreetPieces, TheFairgroundsSoundZonesFollowTheSweeper) {
    struct Row {
        float x, y;
        bool rabbit, ferris;
    };
    // The rows sit on the edges. The rabbit's zone takes in 272 but not 271 or 298; the Ferris
    // wheel's takes in 266 but not 265 or 293. Both need y above -15, so -15 itself is out and
    // -14.9 is in.
    const Row rows[] = {{271, 0, false, true},    {272, 0, true, true},     {298, 0, false, false},
                        {265, 0, false, false},   {266, 0, false, true},    {293, 0, true, false},
                        {280, -15, false, false}, {280, -14.9f, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + ", " + std::to_string(r.y));
        EXPECT_EQ(game::Scene2Manager::InRabbitZone({r.x, r.y, 0}), r.rabbit);
        EXPECT_EQ(game::Scene2Manager::InFerrisZone({r.x, r.y, 0}), r.ferris);
    }
    Street s;
    s.markNow();
    // 280 lies in both zones, so one stop starts both sounds.
    s.place(280, kUpperY);
    s.h.step(1.1);
    EXPECT_TRUE(s.played("Ferris_in"));
    EXPECT_TRUE(s.played("rabbit"));
    s.h.step(1.0);
    EXPECT_TRUE(s.played("Ferris")) << "the loop after the intro";
    // 320 is outside both zones. The wheel answers with a closing sound, while the rabbit just
    // stops.
    s.place(320, kUpperY);
    s.h.step(1.1);
    EXPECT_TRUE(s.played("Ferris_out"));
    EXPECT_FALSE(s.mgr->m_ferrisSoundOn);
    EXPECT_FALSE(s.mgr->m_rabbitSoundOn);
    // Counted after the flags have gone off, so that a last sound from inside the zone is not
    // taken for a new one.
    const size_t rabbits = s.playedCount("rabbit");
    s.h.step(2);
    EXPECT_EQ(s.playedCount("rabbit"), rabbits) << "the rabbit is quiet outside its zone";
}
