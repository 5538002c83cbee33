// The snow-plough drive loaded from its scene file and driven by a held finger: where the plough
// starts, the ice cracks splitting under it, the snow pile pushed away in stages with its gem
// jumping onto the plough, the train and the yellow car, the snow line erased behind the blade, the
// ice block shattering, the snow tree dropping its snow, the penguin, the cars that drive off, the
// car wash and its roller, the stuck car pushed down the slope and the end of the level.
#include "snowfield_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/snowfield/scene5_car_wash.h"
#include "game/levels/snowfield/scene5_piles.h"
#include "game/levels/snowfield/scene5_road_actors.h"

using rendertest::Rgba;
using snowtest::Snowfield;

namespace {

// Loads a fresh Snowfield in every test, holds a finger to bring the plough just short of one set
// piece, records the state there, then drives on and compares. Expected places are world
// coordinates from the scene, so they must move together with the scene's objects. Pictures are
// sampled through the main camera as it stands when a point is read, so a picture has to be
// sampled before game time advances again. Sounds are counted from the last markNow, and the waits
// within a test add up, so changing one shifts the checks after it.
constexpr Rgba kCrackBlue{47, 111, 179, 255};
constexpr Rgba kSnowWhite{255, 255, 255, 255};
constexpr Rgba kGemBlue{79, 195, 247, 255};
// Heights are written as offsets from the road, so G + 0.62 is -1.88 in world units and follows
// kRoadY if that changes.
constexpr float G = Snowfield::kRoadY;

}  // namespace

TEST(SnowfieldScene, ThePloughStartsAtTheStartPointOnlyInTheNormalGameWithTheLevelMusic) {
    struct Case {
        game::GameMode mode;
        float x;
    };
    for (const Case& k : {Case{game::GameMode::NormalMode, -2.8f}, Case{game::GameMode::TestMode, -1.5f}}) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        Snowfield s(k.mode);
        ASSERT_TRUE(s.mgr && s.vehicle);
        // The two starts lie 1.3 apart, so a tolerance of 0.15 can't mistake one mode's start for
        // the other's.
        EXPECT_NEAR(s.x(), k.x, 0.15f);
        EXPECT_NEAR(s.pos().y, -1.268f, 0.1f) << "standing on the road";
        EXPECT_TRUE(s.played("bgm_level1"));
        EXPECT_TRUE(s.steering());
    }
}

TEST(SnowfieldScene, TheBladeGathersSnowRidesOverTheSnowballAndBrightensTheSnowmanItPasses) {
    Snowfield s;
    // Reads the name afresh at every call. The list is indexed only when the lambda runs, which is
    // after the check that it isn't empty.
    auto firstSnow = [&] { return s.vehicle->skel_snowsFirst[0]->currentAnimationName(); };
    ASSERT_FALSE(s.vehicle->skel_snowsFirst.empty());
    ASSERT_TRUE(s.driveTo(2));
    EXPECT_NE(firstSnow(), "1-appear") << "a clean blade at the start";
    s.markNow();
    ASSERT_TRUE(s.driveTo(7));
    s.h.step(0.5);
    EXPECT_EQ(firstSnow(), "1-appear") << "snow comes up on the blade in the snow zone";
    // One point stands for the whole snowman, and it must be on screen both from x = 7 and from x
    // = 24 because the same point is sampled in both pictures.
    const engine::Vec2 snowmanBody{22, G + 0.62f};
    {
        // Compared with the dim tint itself rather than with "not white", so a snowman that isn't
        // drawn at all fails here too.
        auto before = s.picture("snowman_before");
        EXPECT_TRUE(rendertest::near(Snowfield::seen(before, snowmanBody), Rgba{158, 173, 199, 255}, 20))
            << "dim before the blade passes: " << Snowfield::seen(before, snowmanBody);
    }
    // The limit is 10 s instead of the usual 60, so a plough held up for long by the snowball
    // fails here.
    ASSERT_TRUE(s.driveTo(16, 10)) << "over the snowball";
    EXPECT_TRUE(s.played("snowball_hit"));
    ASSERT_TRUE(s.driveTo(24));
    // The brightening is given time to finish, as the later check allows just 12 of difference
    // from pure white.
    s.h.step(1.2);
    auto after = s.picture("snowman_after");
    EXPECT_TRUE(rendertest::near(Snowfield::seen(after, snowmanBody), kSnowWhite, 12))
        << "bright once the blade has passed: " << Snowfield::seen(after, snowmanBody);
}

TEST(SnowfieldScene, TheIceCracksSplitOnceEachUnderThePloughAndTheDriverIsSurprisedOnlyAtTheFirst) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(33));
    // Sampled 1.4 to either side, the boxes cover 37.6 to 40.4, 41.6 to 44.4 and 45.6 to 48.4.
    // They don't overlap, so one crack can't count for its neighbour, and x = 49 lies past them
    // all.
    const engine::Vec2 cracks[] = {{39, G + 0.05f}, {43, G + 0.05f}, {47, G + 0.05f}};
    {
        auto before = s.picture("cracks_before");
        for (engine::Vec2 c : cracks)
            EXPECT_EQ(Snowfield::pointsNear(before, c, {1.4f, 0.2f}, kCrackBlue), 0);
    }
    s.markNow();
    ASSERT_TRUE(s.driveTo(49));
    // Either clip may be chosen, so the two counts are added: a sum of 1 means one surprise over
    // three cracks.
    EXPECT_EQ(s.playedCount("player_surpris1") + s.playedCount("player_surpris2"), 1u)
        << "surprised at the first crack only";
    auto after = s.picture("cracks_after");
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        // Four blue points out of the hundred are enough, since the picture taken before had none.
        EXPECT_GT(Snowfield::pointsNear(after, cracks[i], {1.4f, 0.2f}, kCrackBlue), 3) << "the crack shows";
        // Object, animation and sound share the crack's number: i = 0 looks up the object "1", the
        // animation "liefeng1" and the clip "ice_crack1".
        engine::GameObject& crack = s.find(std::to_string(i + 1).c_str());
        EXPECT_EQ(crack.getComponent<engine::SkeletonAnimation>()->currentAnimationName(),
                  "liefeng" + std::to_string(i + 1));
        EXPECT_FALSE(crack.getComponent<engine::Collider2D>()->enabled());
        EXPECT_EQ(s.playedCount("ice_crack" + std::to_string(i + 1)), 1u);
    }
}

TEST(SnowfieldScene, TheSnowPileIsPushedAwayInStagesAndItsGemJumpsOntoThePlough) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(47));
    auto* pile = s.find("SnowPile").getComponent<game::Scene5SnowController>();
    ASSERT_TRUE(pile && pile->gem);
    // Held apart from the pile, so the gem can still be checked after the pushing whatever the
    // pile does with its own field.
    engine::Handle<engine::GameObject> gem = pile->gem;
    // Copied now because the gem will have moved by the end. It marks the spot where the picture
    // should show the gem.
    const engine::Vec3 gemAt = gem->transform().position();
    // Centres of four sample boxes 1 wide and 0.8 high, the first reaching from 55.4 to 56.4. The
    // same boxes are read before and after the push.
    const std::vector<engine::Vec2> lumps = {
        {55.9f, G + 0.9f}, {57.8f, G + 0.9f}, {59.6f, G + 0.9f}, {61.3f, G + 0.9f}};
    {
        auto before = s.picture("pile_before");
        for (engine::Vec2 l : lumps)
            EXPECT_GT(Snowfield::pointsNear(before, l, {0.5f, 0.4f}, kSnowWhite, 12), 30);
        EXPECT_TRUE(rendertest::near(Snowfield::seen(before, {gemAt.x, gemAt.y}), kGemBlue, 40))
            << "the drawn gem peeks out of the pile";
    }
    // Each push stops at the blocking collider, which steps back when its stage ends.
    std::vector<int> stagesSeen;
    ASSERT_TRUE(s.driveUntil(
        [&] {
            // Notes a stage when it differs from the last one noted, so readings of 1, 1, 2, 2, 3
            // leave 1, 2, 3. A skipped or reversed stage would make the list differ from the one
            // expected below.
            if (stagesSeen.empty() || stagesSeen.back() != pile->stage) stagesSeen.push_back(pile->stage);
            return pile->stage == 5;
        },
        30));
    EXPECT_EQ(stagesSeen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(pile->snowCollider->enabled()) << "the way is open";
    // The handle is tested before it is followed: the gem must be switched off but still exist, or
    // its parent couldn't be read.
    ASSERT_TRUE(gem);
    EXPECT_FALSE(gem->activeSelf()) << "collected";
    EXPECT_EQ(gem->transform().parent(), &s.find("CollectTarget")) << "it jumped onto the plough";
    EXPECT_TRUE(s.played("gem_jump") && s.played("gem_collect"));
    ASSERT_TRUE(s.driveTo(66));
    s.h.step(1.5);
    auto after = s.picture("pile_after");
    // More than 30 of 100 points were white in each box before and fewer than 10 may be now. The
    // gap between the limits leaves room for stray flakes without letting an uncleared pile pass.
    for (engine::Vec2 l : lumps) EXPECT_LT(Snowfield::pointsNear(after, l, {0.5f, 0.4f}, kSnowWhite, 12), 10);
}

TEST(SnowfieldScene, TheMudPileBrownsTheSprayUntilItIsClearedAndTurnsTheBladeSnowToMud) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(108, 60));
    auto* mud = s.find("MudPile").getComponent<game::Scene5MudController>();
    ASSERT_NE(mud, nullptr);
    EXPECT_FALSE(mud->gem) << "no gem in mud";
    constexpr Rgba kMud{138, 97, 64, 255};
    const std::vector<engine::Vec2> lumps = {
        {115.9f, G + 0.8f}, {117.8f, G + 0.8f}, {119.6f, G + 0.8f}, {121.3f, G + 0.8f}};
    {
        auto before = s.picture("mud_before");
        for (engine::Vec2 l : lumps) EXPECT_GT(Snowfield::pointsNear(before, l, {0.5f, 0.3f}, kMud, 20), 30);
    }
    const engine::Color white = engine::Color::white();
    // White is checked before the mud is reached, otherwise the return to white at the end would
    // prove nothing.
    EXPECT_EQ(s.vehicle->m_particleFront->startColor, white);
    // Both are passing states, so they are latched while driving: once set, a flag stays set. A
    // look after stage 5 would find the spray white again and miss the brown.
    bool brown = false, bladeMud = false;
    ASSERT_TRUE(s.driveUntil(
        [&] {
            brown = brown || s.vehicle->m_particleFront->startColor == game::ChanxuecheController::kMudColor;
            bladeMud = bladeMud || s.vehicle->skel_snowsFirst[0]->currentAnimationName() == "2-transform";
            return mud->stage == 5;
        },
        30));
    EXPECT_TRUE(brown) << "mud sprays brown";
    EXPECT_TRUE(bladeMud) << "the snow on the blade turned to mud";
    EXPECT_EQ(s.vehicle->m_particleFront->startColor, white) << "snow colour back once cleared";
    ASSERT_TRUE(s.driveTo(126));
    s.h.step(1.0);
    auto after = s.picture("mud_after");
    for (engine::Vec2 l : lumps) EXPECT_LT(Snowfield::pointsNear(after, l, {0.5f, 0.3f}, kMud, 20), 10);
}

TEST(SnowfieldScene, TheTrainRushesByBehindAndTheYellowCarDrivesOffAndIsGone) {
    Snowfield s;
    ASSERT_TRUE(s.mgr->huoche);
    engine::GameObject& train = *s.mgr->huoche;
    engine::GameObject& yellow = s.find("YellowCar");
    EXPECT_FALSE(train.activeSelf()) << "hidden until it runs";
    const float yellowAt = yellow.transform().position().x;
    s.markNow();
    ASSERT_TRUE(s.driveUntil([&] { return train.activeSelf(); }, 15));
    // driveUntil lifts the finger and runs one more frame before it returns, so this is slightly
    // later than the moment the train appeared. The tolerances below absorb that.
    const double t0 = s.h.time();
    EXPECT_TRUE(s.played("train_rollby"));
    const float start = train.transform().position().x;
    s.h.step(2.5);
    // 30 units in 2.5 s fits a run of 60 units in 5 s.
    EXPECT_NEAR(train.transform().position().x - start, 30, 3) << "half its run in half its time";
    EXPECT_GT(yellow.transform().position().x, yellowAt + 5) << "the yellow car drives off";
    EXPECT_TRUE(s.played("dino_yellow_happy"));
    // Steps by whatever is left until 5.2 s after the start, about 2.7 s here, so the time already
    // spent in the checks isn't counted twice.
    s.h.step(t0 + 5.2 - s.h.time());
    EXPECT_FALSE(train.activeSelf()) << "gone at the end of its run";
    // The end is given in the parent's coordinates, hence localPosition here and the world
    // position for the distance above.
    EXPECT_NEAR(train.transform().localPosition().x, game::Scene5Manager::kTrainEndX, 0.01f);
    EXPECT_FALSE(yellow.activeSelf());
}

TEST(SnowfieldScene, TheSnowLineIsErasedBehindTheBladeAndGoneOnceThePloughHasPassedIt) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(122, 90));
    auto* line = s.find("SnowLine").getComponent<game::LineController>();
    ASSERT_NE(line, nullptr);
    // Sampled 1.5 to either side, these cover 132.5 to 135.5 and 144.5 to 147.5. The stop at x =
    // 139 falls between them, so one must be cleared while the other is untouched.
    const engine::Vec2 early{134, G + 0.25f}, late{146, G + 0.25f};
    {
        auto before = s.picture("line_before");
        EXPECT_GT(Snowfield::pointsNear(before, early, {1.5f, 0.1f}, kSnowWhite, 12), 80)
            << "snow lies on the road";
    }
    ASSERT_TRUE(s.driveTo(139));
    auto half = s.picture("line_half");
    EXPECT_LT(Snowfield::pointsNear(half, early, {1.5f, 0.1f}, kSnowWhite, 12), 20)
        << "cleared behind the blade";
    EXPECT_GT(Snowfield::pointsNear(half, late, {1.5f, 0.1f}, kSnowWhite, 12), 80) << "still lying ahead";
    EXPECT_FALSE(line->done);
    // Marked after the halfway checks, so a cheer heard earlier can't pass for the one at the
    // cleared line.
    s.markNow();
    ASSERT_TRUE(s.driveTo(168));
    s.h.step(0.2);
    EXPECT_TRUE(line->done);
    EXPECT_FALSE(s.find("SnowLine").getComponent<engine::LineRenderer>()->enabled());
    EXPECT_TRUE(s.played("happy1") || s.played("happy2") || s.played("happy3") || s.played("happy4"))
        << "the driver cheers at the cleared line";
}

TEST(SnowfieldScene, TheIceBlockShattersIntoPiecesThatFlyOnAndFade) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(165, 90));
    engine::GameObject& ice = s.find("Ice");
    std::vector<engine::Handle<engine::GameObject>> pieces;
    std::vector<float> startX;
    // Children without a sprite aren't pieces and are passed over. Both lists grow together, so
    // startX[i] belongs to pieces[i].
    for (size_t i = 0; i < ice.transform().childCount(); ++i)
        if (ice.transform().child(i)->getComponent<engine::SpriteRenderer>()) {
            pieces.emplace_back(ice.transform().child(i));
            startX.push_back(ice.transform().child(i)->transform().position().x);
        }
    ASSERT_EQ(pieces.size(), 6u);
    s.markNow();
    ASSERT_TRUE(s.driveUntil([&] { return ice.getComponent<game::Scene5Ice>()->shattered(); }, 10));
    s.h.step(1.0);
    int flewOn = 0;
    // Adds 1 for a piece more than half a unit ahead of where it lay. Four of the six are enough,
    // so a few may drop or be knocked aside.
    for (size_t i = 0; i < pieces.size(); ++i)
        flewOn += pieces[i]->transform().position().x > startX[i] + 0.5f;
    EXPECT_GE(flewOn, 4) << "the pieces fly on ahead of the plough";
    EXPECT_LT(pieces[0]->getComponent<engine::SpriteRenderer>()->color.a, 1) << "and fade";
    EXPECT_TRUE(s.played("ice_crach1") || s.played("ice_crach2") || s.played("ice_crach3"));
    // With the second already stepped, this is 3.2 s after the shattering.
    s.h.step(2.2);
    EXPECT_FALSE(ice.activeSelf()) << "hidden once faded";
}

TEST(SnowfieldScene, TheSnowTreeDropsItsSnowOnThePloughOnceAndLetsItThrough) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(180, 90));
    engine::GameObject& tree = s.find("SnowTree");
    // The sample box spans x from 187.05 to 189.05 and y from 0.55 to 1.15, high enough above the
    // road to leave out the snow lying there.
    const engine::Vec2 snowOnBranches{188.05f, G + 3.35f};
    {
        auto before = s.picture("tree_before");
        EXPECT_GT(Snowfield::pointsNear(before, snowOnBranches, {1, 0.3f}, kSnowWhite, 12), 40);
    }
    s.markNow();
    // Getting to 192, past the tree at about 188, is itself the proof that the tree lets the
    // plough through.
    ASSERT_TRUE(s.driveTo(192));
    EXPECT_EQ(s.playedCount("tree_crash_sno"), 1u);
    s.h.step(0.5);
    EXPECT_EQ(s.vehicle->skel_snowSecond[0]->currentAnimationName(), "1-appear") << "more snow on the blade";
    EXPECT_FALSE(tree.getComponent<engine::BoxCollider2D>()->enabled());
    // Makes two seconds in all since the plough passed, for the snow to finish falling before the
    // picture.
    s.h.step(1.5);
    auto after = s.picture("tree_after");
    EXPECT_LT(Snowfield::pointsNear(after, snowOnBranches, {1, 0.3f}, kSnowWhite, 12), 15)
        << "the snow fell off";
}

TEST(SnowfieldScene, ThePenguinInViewAtTheStartSkatesPastThePloughAndIsGoneOutOfView) {
    Snowfield s;
    // A handle rather than a reference, because the penguin is destroyed during the test and the
    // handle then reads as empty.
    engine::Handle<engine::GameObject> penguin(&s.find("Penguin"));
    const float start = penguin->transform().position().x;
    ASSERT_TRUE(s.driveUntil([&] { return s.played("penguin_skating"); }, 60));
    const double t0 = s.h.time();
    // Tracked along the way, as there is no position left to read once the penguin is gone.
    float farthest = start;
    ASSERT_TRUE(s.h.runUntil(
        [&] {
            // This check must come first: the line after it follows the handle. An empty handle is
            // also what ends the wait.
            if (!penguin) return true;
            farthest = std::max(farthest, penguin->transform().position().x);
            return false;
        },
        10))
        << "destroyed once out of view";
    EXPECT_GT(farthest, start + 15) << "it skated past the plough and off the view";
    EXPECT_LT(s.h.time() - t0, 4) << "before its skate was over";
}

TEST(SnowfieldScene, TheGreenAndRedCarsDriveOffOnTheLaneBehindCheerAndAreGone) {
    Snowfield s;
    // References are enough for these two, as the red car is switched off at the end and can still
    // be asked about.
    engine::GameObject& green = s.find("GreenCar");
    engine::GameObject& red = s.find("RedCar");
    const float greenAt = green.transform().position().x, redAt = red.transform().position().x;
    ASSERT_TRUE(s.driveTo(90, 60));
    s.markNow();
    s.h.step(2);
    EXPECT_GT(green.transform().position().x, greenAt + 2);
    EXPECT_GT(red.transform().position().x, redAt + 2);
    ASSERT_TRUE(s.driveTo(100));
    EXPECT_TRUE(s.played("dino_yellow_happy") && s.played("dino_red_happy")) << "the cheer zone";
    // The finger keeps driving during this wait, so the car has to vanish while the plough moves
    // on.
    ASSERT_TRUE(s.driveUntil([&] { return !red.activeSelf(); }, 60)) << "gone 10 s after its driver cheered";
}

TEST(SnowfieldScene, TheCarWashStopsThePloughWashesItsSnowOffAfterTheRollerTapAndGivesTheSteeringBack) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(205, 120));
    auto* wash = s.find("Xichejian").getComponent<game::Scene5Xichejian>();
    engine::GameObject& roller = s.find("Roller");
    ASSERT_TRUE(wash && wash->fingerGuide);
    engine::Handle<engine::GameObject> hint = wash->fingerGuide;
    std::vector<engine::GameObject*> roofSnow;
    // Matched by name because the vehicle has other children. The count of two is asserted so that
    // the loops over roofSnow below can't pass by having nothing to check.
    for (size_t i = 0; i < s.vehicle->transform().childCount(); ++i)
        if (s.vehicle->transform().child(i)->name() == "Snow")
            roofSnow.push_back(s.vehicle->transform().child(i));
    ASSERT_EQ(roofSnow.size(), 2u);
    // The plough is driven to the zone rather than to a fixed x, so the waits that follow are
    // measured from the loss of steering.
    ASSERT_TRUE(s.driveUntil([&] { return !s.steering(); }, 10)) << "the wash zone takes the steering";
    const float rollerX = roller.transform().position().x;
    s.h.step(3.1);
    // Taken once the plough has come to rest, and compared at the end to show that it stayed put
    // through the whole wash.
    const float stopX = s.x();
    EXPECT_NEAR(engine::Camera::main()->fieldOfView, 50, 0.5f) << "zoomed in";
    EXPECT_EQ(wash->phase(), game::Scene5Xichejian::Phase::Waiting);
    s.h.step(1.5);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->activeSelf()) << "the hint points at the roller";
    {
        auto pic = s.picture("wash_before");
        for (auto* snow : roofSnow) {
            const engine::Vec3 p = snow->transform().position();
            // Samples a small box 0.25 above each lump's own position, so the check follows the
            // lumps wherever the plough stopped.
            EXPECT_GT(Snowfield::pointsNear(pic, {p.x, p.y + 0.25f}, {0.3f, 0.1f}, kSnowWhite, 12), 50);
        }
    }
    s.markNow();
    ASSERT_TRUE(s.h.tap("Roller"));
    EXPECT_TRUE(s.played("click_thing1") || s.played("click_thing2"));
    // The waits from here are counted from the tap: 3.95 s now, 6.7 s after the next one, then
    // 8.95, 9.95 and 10.95 s.
    s.h.step(1 + 2.95);
    EXPECT_NEAR(roller.transform().position().x, rollerX - 9.75f, 0.3f) << "the roller ran over the plough";
    for (auto* snow : roofSnow) {
        EXPECT_EQ(snow->getComponent<engine::SkeletonAnimation>()->currentAnimationName(), "3-disappear");
        EXPECT_FALSE(snow->getComponent<engine::Collider2D>()->enabled());
    }
    {
        auto pic = s.picture("wash_after");
        for (auto* snow : roofSnow) {
            const engine::Vec3 p = snow->transform().position();
            EXPECT_LT(Snowfield::pointsNear(pic, {p.x, p.y + 0.25f}, {0.3f, 0.1f}, kSnowWhite, 12), 20)
                << "washed off";
        }
    }
    s.h.step(2.75);
    // The way back is ten units from where the roller was when it turned, half a second before the
    // way out would have ended.
    EXPECT_NEAR(roller.transform().position().x, rollerX + 0.25f, 0.1f) << "and back";
    EXPECT_TRUE(s.played("clean_bell"));
    // Brings the total to 8.95 s, just before the steering returns. The next second crosses that
    // moment, so the two steering checks bracket it.
    s.h.step(9.0 - 6.75);
    EXPECT_FALSE(s.steering()) << "not before the camera has zoomed out";
    s.h.step(1.0);
    EXPECT_TRUE(s.steering());
    EXPECT_NEAR(engine::Camera::main()->fieldOfView, 75, 0.5f);
    EXPECT_NEAR(s.x(), stopX, 0.3f) << "the plough waited in the wash";
    s.h.step(1.0);
    EXPECT_NEAR(s.find("GoOn").getComponent<engine::SpriteRenderer>()->color.a, 1, 0.01f)
        << "the go-on arrow";
    // Counted since the mark before the tap, so the way out and the way back give one each.
    EXPECT_EQ(s.playedCount("car_retreat"), 2u) << "both roller sounds";
}

TEST(SnowfieldScene, TheStuckCarIsPushedDownTheSlopePastTheRetreatMarkerAndTheLevelEnds) {
    Snowfield s;
    ASSERT_TRUE(s.driveTo(205, 120));
    ASSERT_TRUE(s.driveUntil([&] { return !s.steering(); }, 10));
    // The same wait as 3.1 + 1.5 s in the car wash test, after which the roller is ready for the
    // tap.
    s.h.step(4.6);
    ASSERT_TRUE(s.h.tap("Roller"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.steering(); }, 12));
    engine::GameObject& car = s.find("StuckCar");
    auto* push = car.getComponent<game::CarNeedToPush>();
    ASSERT_NE(push, nullptr);
    s.markNow();
    ASSERT_TRUE(s.driveTo(246));
    EXPECT_TRUE(s.played("car_goose_sta")) << "its engine starts as it is pushed";
    EXPECT_TRUE(s.played("dino_red_happy")) << "its driver cheers at the bump";
    ASSERT_TRUE(s.driveTo(262));
    EXPECT_TRUE(push->isRetreat);
    EXPECT_EQ(engine::Find("RetreatTrigger"), nullptr) << "the marker is gone";
    EXPECT_GT(car.transform().position().x, 262) << "rolling down ahead of the plough";
    // The trace only grows, so its present length serves as a mark: searches from here ignore
    // whatever was logged before the last stretch.
    const size_t atEnd = s.h.trace().size();
    ASSERT_TRUE(s.driveUntil([&] { return s.mgr->ended(); }, 30));
    const double t0 = s.h.time();
    EXPECT_TRUE(s.h.trace().contains("sound_play", {{"clip", "music_win"}}, atEnd));
    ASSERT_TRUE(s.h.runUntilEvent("scene_load_request", {{"scene", "snowfieldend"}}, 5));
    // Measured from the frame after the level reported its end, which the 0.1 s of tolerance
    // covers.
    EXPECT_NEAR(s.h.time() - t0, 2.0, 0.1);
    s.h.step(0.2);
    // Looked at again a little later, so a second request sent right after the first would be
    // caught.
    EXPECT_EQ(s.h.events("scene_load_request", atEnd).size(), 1u);
    EXPECT_TRUE(s.h.trace().contains("analytics", {{"name", "EndExpsnowfield"}}, atEnd));
}
