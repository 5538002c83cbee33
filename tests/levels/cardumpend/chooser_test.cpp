// The car chooser of the scrap-car press: frame names, snapping, the roll-in gate, choosing the
// centred car with one tap, centring another frame, dragging, and names that are not frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/gestures/gesture_events.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "levels/cardumpend/press_scene.h"

namespace {
using game::Scene1ScrollPlatform;
using presstest::PressScene;

// A name needs the exact prefix, case included, and then two digits with nothing after them.
// Parsing does not check the range: Car15 gives 15 although the last frame is 14, so whoever uses
// the index must check it.
TEST(ChooserFrames, FrameNamesParseOnlyAsCarAndTwoDigits) {
    const std::pair<const char*, std::optional<int>> cases[] = {{"Car00", 0},
                                                                {"Car06", 6},
                                                                {"Car14", 14},
                                                                {"Car15", 15},
                                                                {"Car", std::nullopt},
                                                                {"Car6", std::nullopt},
                                                                {"CarXY", std::nullopt},
                                                                {"Car0X", std::nullopt},
                                                                {"Car061", std::nullopt},
                                                                {"car06", std::nullopt},
                                                                {"ChosenCarPivot", std::nullopt}};
    for (auto [name, want] : cases) EXPECT_EQ(Scene1ScrollPlatform::FrameIndex(name), want) << name;
}

// Frames lie 7 units apart and the switch comes 3 units past a frame, not half way at 3.5. Frame 3
// rests at 21, so 23.9 stays on 3 and 24.0 goes to 4. Results are held within 0 to 14: 120 gives
// 14 and -5 gives 0.
TEST(ChooserFrames, SnapsThreeUnitsPastAFrameAndNeverBeyondTheLast) {
    const std::pair<float, int> cases[] = {{23.9f, 3}, {24.0f, 4},  {0, 0},   {2.99f, 0}, {3, 1},
                                           {42, 6},    {98.9f, 14}, {99, 14}, {120, 14},  {-5, 0}};
    for (auto [y, k] : cases) EXPECT_EQ(Scene1ScrollPlatform::NearestFrame(y, 7), k) << y;
}

TEST_F(PressScene, RollsInToFrameSixAndIgnoresTouchesUntilThen) {
    engine::GameObject& tower = platform()->gameObject();
    h->step(2.5);
    EXPECT_FALSE(platform()->inputEnabled());
    // The tap itself must succeed, half a second before the roll-in ends; it is the chooser that
    // has to ignore it.
    ASSERT_TRUE(h->tap("Car06"));
    EXPECT_EQ(manager()->chosenCar(), nullptr) << "a tap during the roll-in chooses nothing";
    ASSERT_TRUE(h->runUntil([&] { return platform()->inputEnabled(); }, 1.0));
    // Measured from the loading of the scene, with three frames of slack.
    EXPECT_NEAR(engine::Time::time() - t0, 3.0, 3 * presstest::kFrame);
    // Frame 6 rests at 6 * 7 = 42.
    EXPECT_NEAR(tower.transform().position().y, 42, 1e-3);
    EXPECT_TRUE(platform()->settled());
    EXPECT_FLOAT_EQ(platform()->currentIndex(), 6);
}

TEST_F(PressScene, OneTapOnTheCentredRestingCarChoosesIt) {
    // Just past the 3 s roll-in, when the chooser has begun to take input.
    h->step(3.1);
    const size_t m = mark();
    ASSERT_TRUE(h->tap("Car06"));
    engine::GameObject* car = carOf(6);
    ASSERT_EQ(manager()->chosenCar(), car);
    EXPECT_EQ(car->transform().parent(), engine::Find("ChosenCarPivot"));
    EXPECT_EQ(plays("car_select", m), 1u);
    EXPECT_EQ(platform(), nullptr) << "the chooser removes itself";
    EXPECT_EQ(record()->spriteOrder39[0]->sortingOrder, 39) << "the car is lifted above the tower";
    // The frames can still be tapped after the chooser has gone, so this shows that nothing else
    // reacts to them by changing the choice.
    ASSERT_TRUE(h->tap("Car05"));
    EXPECT_EQ(manager()->chosenCar(), car) << "later taps on frames change nothing";
}

// The two orders in which a touch's events can reach the chooser: each chooses exactly once.
TEST(ChooserEventOrder, DownUpTapAndDownTapUpBothChooseOnce) {
    enum Step { Down, Up, Tap };
    const std::vector<std::vector<Step>> orders = {{Down, Up, Tap}, {Down, Tap, Up}};
    for (const auto& order : orders) {
        // A new session for each order, since choosing removes the chooser and the scene cannot be
        // used for a second run.
        testsupport::Harness h;
        ASSERT_TRUE(h.loadScene("cardumpend"));
        h.step(3.1);
        auto* chooser = engine::FindObjectOfType<Scene1ScrollPlatform>();
        auto* manager = engine::FindObjectOfType<game::Scene1EndManager>();
        engine::GameObject* frame = engine::Find("Car06");
        ASSERT_TRUE(chooser && manager && frame);
        const engine::Vec2 at = *h.screenPointOf("Car06");
        const size_t m = h.trace().size();
        // Turns false once the chooser is destroyed, so the loop can stop before calling a dead
        // object. If the chooser outlives the tap, the remaining event still reaches it and must
        // not choose again.
        engine::Handle<Scene1ScrollPlatform> alive(chooser);
        for (Step s : order) {
            if (!alive) break;
            // The handlers are called directly, because tapping through the harness would not let
            // the test set the order of the events.
            if (s == Down) alive->OnFingerDown({.finger = 0, .position = at, .picked = frame});
            if (s == Up) alive->OnFingerUp({.finger = 0, .position = at, .picked = frame});
            if (s == Tap) alive->OnTap({.finger = 0, .position = at, .picked = frame, .downPicked = frame});
        }
        h.frames(2);
        // The second step is enough to name the failing order: it prints 1 for Up and 2 for Tap.
        EXPECT_EQ(manager->chosenCar(), engine::Find("ScrapCar06")) << "order " << order[1];
        size_t selects = 0;
        for (const auto& e : h.events("sound_play", m)) selects += e["clip"] == "car_select";
        EXPECT_EQ(selects, 1u) << "order " << order[1];
        EXPECT_FALSE(alive) << "order " << order[1];
    }
}

// The same tap does two different things depending on the tower: on a frame away from the centre
// it starts a glide, and on the centred frame at rest it chooses the car.
TEST_F(PressScene, ATapOnAnotherFrameCentresItAndTheNextTapChoosesIt) {
    h->step(3.1);
    engine::GameObject& tower = platform()->gameObject();
    // Hides the fixture's t0, which holds the time the scene was loaded; here the glide is timed
    // from the tap.
    const double t0 = engine::Time::time();
    ASSERT_TRUE(h->tap("Car05"));
    EXPECT_EQ(manager()->chosenCar(), nullptr);
    EXPECT_FALSE(platform()->settled());
    ASSERT_TRUE(h->runUntil([&] { return platform()->settled(); }, 1.5));
    EXPECT_NEAR(engine::Time::time() - t0, 0.75, 4 * presstest::kFrame);
    // Frame 5 rests at 5 * 7 = 35, one frame below the start at 42.
    EXPECT_NEAR(tower.transform().position().y, 35, 1e-3);
    EXPECT_FLOAT_EQ(platform()->currentIndex(), 5);
    ASSERT_TRUE(h->tap("Car05"));
    EXPECT_EQ(manager()->chosenCar(), carOf(5));
    // The index goes along with the car: the shards take the colour listed for car 5.
    EXPECT_EQ(manager()->suipianNeedChangeColor[0]->color, manager()->carSuipianColor[5]);
}

TEST_F(PressScene, AFingerDownDuringACentringStopsItAndTheTowerStillSettles) {
    h->step(3.1);
    engine::GameObject& tower = platform()->gameObject();
    ASSERT_TRUE(h->tap("Car05"));
    // Well inside the 0.75 s glide, so the finger lands while the tower is moving.
    h->step(0.2);
    const float midway = tower.transform().position().y;
    // If the tower were already near 35, the check that it stops would prove nothing.
    ASSERT_GT(midway, 35.5f);
    h->down(*h->screenPointOf("Car05"));
    h->frames(3);
    EXPECT_NEAR(tower.transform().position().y, midway, 0.05) << "the centring no longer moves the tower";
    h->up();
    h->frames(2);
    ASSERT_TRUE(h->runUntil([&] { return platform()->settled(); }, 2));
    const float y = tower.transform().position().y;
    // The frame it settles on is not fixed here; the tower only has to rest exactly on the one it
    // reports.
    EXPECT_NEAR(y, 7 * platform()->currentIndex(), 1e-3);
}

// Moves the finger up by `pixels`, one pixel every other frame, from `from`.
void creepUp(testsupport::Harness& h, engine::Vec2 from, int pixels) {
    // Each position is counted from the starting point, so no error builds up. At 60 frames a
    // second, 28 pixels take 56 frames, a little under a second, which is slow enough to play only
    // the short slide.
    for (int i = 1; i <= pixels; ++i) {
        h.move(from + engine::Vec2{0, static_cast<float>(i)});
        h.frames(2);
    }
}

TEST_F(PressScene, ADragMovesTheTowerAndTheReleaseSettlesOnTheNearestFrame) {
    h->step(3.1);
    engine::GameObject& tower = platform()->gameObject();
    const engine::Vec2 from = *h->screenPointOf("Car06");
    const size_t m = mark();
    // 28 reference pixels up, slowly (one world unit per pixel once the drag is recognised),
    // held until the tower has caught up with the finger, then lifted.
    h->down(from);
    h->frames(2);
    creepUp(*h, from, 28);
    h->step(1.5);
    const float held = tower.transform().position().y;
    // Up to 12 of the 28 pixels may be used up before the drag is recognised, so the tower must be
    // held between 58 and 70.
    EXPECT_GT(held, 42 + 28 - 12) << "the tower follows the finger";
    EXPECT_LT(held, 42 + 28 + 0.01);
    // Even at rest the tower does not count as settled while the finger is down.
    EXPECT_FALSE(platform()->settled());
    h->up();
    ASSERT_TRUE(h->runUntil([&] { return platform()->settled(); }, 3));
    // The expected frame comes from the held height. Held at 60, the tower is 4 past frame 8 at
    // 56, so it would go on to frame 9 at 63.
    const int k = Scene1ScrollPlatform::NearestFrame(held, 7);
    EXPECT_NEAR(tower.transform().position().y, 7 * k, 1e-3);
    EXPECT_FLOAT_EQ(platform()->currentIndex(), k);
    EXPECT_EQ(plays("car_slide_short", m), 1u);
    EXPECT_EQ(plays("car_slide_long", m), 0u);
    EXPECT_EQ(manager()->chosenCar(), nullptr) << "a drag chooses nothing";
    char frame[8];
    std::snprintf(frame, sizeof frame, "Car%02d", k);
    ASSERT_TRUE(h->tap(frame));
    EXPECT_EQ(manager()->chosenCar(), carOf(k)) << "one tap on the settled frame chooses it";
}

TEST_F(PressScene, AFastFlickPlaysTheLongSlideAndTheTargetStaysWithinTheTower) {
    h->step(3.1);
    engine::GameObject& tower = platform()->gameObject();
    const engine::Vec2 from = *h->screenPointOf("Car06");
    h->down(from);
    h->frames(2);
    creepUp(*h, from, 12);  // the drag is recognised
    h->step(1);
    // Marked after the slow start, so its sounds stay out of the counts for the flick and the
    // release.
    const size_t m = mark();
    // The finger is already at 12, so the jump to 92 is 80 pixels. Followed freely, it would carry
    // the tower from 42 to well over 100, far enough for the limit to act.
    h->move(from + engine::Vec2{0, 92});  // 80 px within one fixed step
    h->frames(2);
    EXPECT_EQ(plays("car_slide_long", m), 1u);
    h->step(2.5);
    EXPECT_LE(tower.transform().position().y, 99.0f);
    // While held, the tower may rest up to one unit past frame 14 at 98; the release brings it
    // back.
    EXPECT_GT(tower.transform().position().y, 98.0f);
    h->up();
    ASSERT_TRUE(h->runUntil([&] { return platform()->settled(); }, 3));
    EXPECT_NEAR(tower.transform().position().y, 98, 1e-3) << "never beyond frame 14";
    EXPECT_EQ(plays("car_slide_short", m), 1u) << "the long slide has ended by the release";
}

TEST_F(PressScene, ObjectsNamedLikeButNotFramesAreIgnored) {
    h->step(3.1);
    // The first two fail to parse. Car15 parses, but lies past the last frame.
    for (const char* name : {"Car", "CarXY", "Car15"}) {
        engine::GameObject* fake = engine::CreateObject(name);
        // Called directly because the new objects are bare names with nothing drawn to tap on.
        platform()->OnTap({.finger = 0, .position = {10, 10}, .picked = fake, .downPicked = fake});
        h->frames(1);
        // Must stop the test on failure, since the checks below use the chooser again.
        ASSERT_NE(platform(), nullptr) << name;
        EXPECT_EQ(manager()->chosenCar(), nullptr) << name;
        EXPECT_TRUE(platform()->settled()) << name;
        EXPECT_FLOAT_EQ(platform()->currentIndex(), 6) << name;
    }
    size_t warnings = 0;
    for (const auto& e : h->events("log"))
        warnings += e["level"] == "warning" &&
                    e["text"].get<std::string>().find("not a car frame") != std::string::npos;
    // Three ignored taps give one warning in all. Matching the text keeps other warnings out of
    // the count.
    EXPECT_EQ(warnings, 1u) << "logged once";
}

}  // namespace
