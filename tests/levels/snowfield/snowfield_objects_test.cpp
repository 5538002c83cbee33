// The snowfield's pieces on the test track: how a pile clears stage by stage (with or without a
// gem child to draw), the snow line following the plough (and a line with no length), the car
// wash run once from one roller tap with both roller sounds heard, and the ice cracks and the end
// of the road in the level manager.
#include <gtest/gtest.h>

#include "../../vehicles/track_fixture.h"
#include "engine/core/runtime.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/paths/terrain_path.h"
#include "game/levels/snowfield/scene5_car_wash.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/levels/snowfield/scene5_piles.h"
#include "game/levels/snowfield/scene5_road_actors.h"

namespace {

// Adds trace counters and object builders to the track. The counters look only at events after
// `mark`, which starts at 0 and so covers the whole trace until markNow is called.
struct Snow : vehicletest::Track {
    size_t mark = 0;
    Snow() {
        // A constructor cannot stop the test with an ASSERT, so a track that failed to load is
        // left alone here and each test asserts ok() before using it.
        if (ok()) only(plough->gameObject());
    }
    void markNow() { mark = h.trace().size(); }
    size_t played(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.events("sound_play", mark)) n += e.value("clip", "") == clip;
        return n;
    }
    // Counts by severity, such as "error" or "warning", and not by the text of the message.
    size_t logged(const std::string& level) const {
        size_t n = 0;
        for (auto& e : h.events("log", mark)) n += e.value("level", "") == level;
        return n;
    }
    // A contact from an object of that name, as the pile sees it.
    engine::Collision2D contactFrom(const std::string& name) {
        // The body stands 200 units from the pile, so physics makes no contact of its own. The
        // tests pass the returned collision to the handler by hand, and only its collider is
        // filled in.
        auto* o = engine::CreateObject(name);
        o->transform().setPosition({-500, 50, 0});
        auto* c = o->addComponent<engine::BoxCollider2D>();
        engine::Collision2D col;
        col.collider = engine::Handle<engine::Collider2D>(c);
        return col;
    }
    // Builds a pile with the given number of gem children. They are created inactive and before
    // the pile component, so a gem found active later was switched on by the pile.
    template <class Pile>
    Pile* pile(int gemChildren) {
        auto* o = engine::CreateObject("Pile");
        o->transform().setPosition({-300, 50, 0});
        for (int i = 0; i < gemChildren; ++i)
            engine::CreateObject("Gem" + std::to_string(i), o)->setActive(false);
        auto* box = o->addComponent<engine::BoxCollider2D>();
        auto* p = o->addComponent<Pile>();
        p->snowCollider = engine::Handle<engine::BoxCollider2D>(box);
        p->m_chanxueche = engine::Handle<game::ChanxuecheController>(plough);
        p->collectTarget = engine::Handle<engine::GameObject>(engine::CreateObject("Collect"));
        // The handles are set before the first frame runs, so whatever the pile does at start
        // finds its collider, plough and target in place.
        h.frames(2);
        return p;
    }
};

}  // namespace

TEST(SnowfieldPiles, FourContactsClearAPileStepByStepAndAGemIsOnlyDrawnFromChildrenThatExist) {
    struct Case {
        const char* what;
        bool mud;
        int children;
        float offsetY;
    };
    // Mud has nine children and must still draw no gem, which separates the kind of pile from the
    // number of children. Two children test a draw from a shorter list than nine.
    const Case cases[] = {
        {"snow with nine gems", false, 9, 5.5f},
        {"snow without children", false, 0, 5.5f},
        {"snow with two children", false, 2, 5.5f},
        {"mud", true, 9, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Snow t;
        ASSERT_TRUE(t.ok());
        game::Scene5SnowController* p = k.mud ? t.pile<game::Scene5MudController>(k.children)
                                              : t.pile<game::Scene5SnowController>(k.children);
        if (k.mud || k.children == 0) EXPECT_FALSE(p->gem);
        // With nine or two children the test accepts a pile that drew no gem, but a drawn one has
        // to be visible.
        if (p->gem) {
            EXPECT_TRUE(p->gem->activeSelf()) << "the drawn gem shows";
        }
        const engine::Collision2D plough = t.contactFrom("Chanxueche");
        const engine::Collision2D other = t.contactFrom("Rock");
        p->OnCollisionEnter2D(other);
        EXPECT_EQ(p->stage, 1) << "only the plough pushes";
        // wait before a contact -> stage and collider offset x seen just before it
        struct Step {
            double wait;
            int stage;
            float offsetX;
        };
        // Five contacts for four advances: the second comes 0.5 s after the first, while the pile
        // is still busy, and is not counted. One second after the first contact the pile is
        // therefore at stage 2, not 3. The later waits of 1.4 s and 1.3 s are long enough for the
        // next stage to be reached.
        const Step steps[] = {{0.02, 1, 0}, {0.5, 1, 0}, {0.5, 2, 5.63f}, {1.4, 3, 7.52f}, {1.3, 4, 9.18f}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.stage);
            t.h.step(s.wait);
            EXPECT_EQ(p->stage, s.stage);
            EXPECT_NEAR(p->snowCollider->offset.x, s.offsetX, 1e-4f);
            EXPECT_TRUE(p->snowCollider->enabled());
            // The amount is static and shared by everything that sprays, so it is cleared before
            // each contact. Otherwise the 40 left by the previous contact would satisfy the check.
            game::ChanxuecheController::emissionAmount = 0;
            p->OnCollisionEnter2D(plough);
            EXPECT_EQ(game::ChanxuecheController::emissionAmount, 40) << "every contact sprays";
            // A contact at stages 1 to 3 leaves the pile busy with its move. The one at stage 4
            // does not, and stage 5 with the collider off follows within 0.1 s.
            EXPECT_EQ(p->busy, s.stage < 4);
        }
        t.h.step(0.1);
        EXPECT_EQ(p->stage, 5);
        EXPECT_FALSE(p->snowCollider->enabled()) << "the way is open";
        EXPECT_NEAR(p->snowCollider->offset.x, 9.18f, 1e-4f);
        EXPECT_NEAR(p->snowCollider->offset.y, k.offsetY, 1e-4f);
        EXPECT_FALSE(p->busy || p->locked);
        if (p->gem) EXPECT_FALSE(p->gem->activeSelf()) << "the gem jumped onto the plough and was collected";
        // No mark was set in this test, so this covers the whole case, start-up included.
        EXPECT_EQ(t.logged("error"), 0u);
    }
}

namespace {
// Builds a line along the given points that follows the x of `follow`. The renderer and the path
// are added before the controller, and the object to follow is set before the first frame, so the
// controller finds them when it starts.
game::LineController* snowLine(Snow& t, std::vector<engine::Vec2> points, engine::GameObject& follow) {
    auto* o = engine::CreateObject("SnowLine");
    o->addComponent<engine::LineRenderer>();
    o->addComponent<engine::TerrainPath>()->points = std::move(points);
    auto* line = o->addComponent<game::LineController>();
    line->saoxueji = engine::Handle<engine::GameObject>(&follow);
    t.h.frames(1);
    return line;
}
}  // namespace

TEST(SnowfieldLine, TheLineIsErasedBehindThePloughInStepsAndALineWithoutLengthCountsAsCleared) {
    Snow t;
    ASSERT_TRUE(t.ok());
    auto* marker = engine::CreateObject("PloughX");
    // The path runs from x 0 to x 100, so the fraction is easy to read off: x 2 is 0.02. A bare
    // marker stands in for the plough and can be put at an exact x.
    game::LineController* line = snowLine(t, {{0, 0}, {50, 1}, {100, 0}}, *marker);
    // plough x -> cleared fraction afterwards, whether the spray was set, done
    struct Row {
        float x;
        float fraction;
        bool sprays;
        bool done;
    };
    // One line goes through the rows in order, so each row builds on the one before. At 2.2 the
    // fraction stays at 0.02 because the next step is not reached, and going back to 1.0 leaves it
    // there. The last row finishes the line at 99.5 without raising the fraction, so `done` is
    // what tells that a line is cleared.
    const Row rows[] = {{1.2f, 0.01f, false, false},
                        {2.0f, 0.02f, true, false},
                        {2.2f, 0.02f, false, false},
                        {1.0f, 0.02f, false, false},  // never backwards
                        {99.5f, 0.02f, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        marker->transform().setPosition({r.x, 0, 0});
        game::ChanxuecheController::emissionAmount = 0;
        // Update is called directly, with no frame in between, so the spray amount read below is
        // what this one call left.
        line->Update();
        EXPECT_NEAR(line->clearedFraction, r.fraction, 1e-5f);
        EXPECT_EQ(game::ChanxuecheController::emissionAmount == 40, r.sprays);
        EXPECT_EQ(line->done, r.done);
    }
    auto* renderer = line->gameObject().getComponent<engine::LineRenderer>();
    EXPECT_FALSE(renderer->enabled()) << "a cleared line is hidden";

    t.markNow();
    // Both points have x 5, so the line has no extent along x although it is 3 high. The mark set
    // just before keeps the first line's log entries out of the counts.
    game::LineController* flat = snowLine(t, {{5, 0}, {5, 3}}, *marker);
    t.h.frames(2);
    EXPECT_TRUE(flat->done) << "no division by a zero length";
    EXPECT_FALSE(flat->gameObject().getComponent<engine::LineRenderer>()->enabled());
    EXPECT_EQ(t.logged("warning"), 1u);
    EXPECT_EQ(t.logged("error"), 0u);
}

namespace {
// A car wash with its roller, hint and plough, wired by hand. The roller starts at x 3, the number
// the roller test measures its way out and back from.
struct Wash : Snow {
    game::Scene5Xichejian* wash = nullptr;
    engine::GameObject* roller = nullptr;
    engine::GameObject* guide = nullptr;
    Wash() {
        if (!ok()) return;
        roller = engine::CreateObject("Roller");
        roller->transform().setPosition({3, 2, 0});
        guide = engine::CreateObject("FingerGuide");
        guide->setActive(false);
        auto* host = engine::CreateObject("Xichejian");
        wash = host->addComponent<game::Scene5Xichejian>();
        // The handles are filled in before the first frame, so the wash does not start with empty
        // ones.
        wash->m_input = engine::Handle<game::UserInput>(input);
        wash->m_chanxueche = engine::Handle<game::ChanxuecheController>(plough);
        wash->roller = engine::Handle<engine::GameObject>(roller);
        wash->fingerGuide = engine::Handle<engine::GameObject>(guide);
        h.frames(1);
    }
    // Raises the tap event with a chosen object, skipping screen positions and picking. A null
    // object stands for a tap that hit nothing.
    void tap(engine::GameObject* picked) {
        engine::TapEvent e;
        e.picked = engine::Handle<engine::GameObject>(picked);
        input->tapRecognizer->onTap(e);
    }
};
}  // namespace

TEST(SnowfieldCarWash, OnlyARollerTapStartsTheWashAndItRunsOnceEvenWhenEnabledTwice) {
    struct Case {
        const char* what;
        const char* name;  // null: the tap picks nothing
        bool starts;
    };
    const Case cases[] = {{"nothing picked", nullptr, false},
                          {"another object", "Rock", false},
                          {"the roller", "Roller", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Wash t;
        ASSERT_TRUE(t.ok() && t.wash);
        t.wash->EnableRollerTap();
        // If the second call subscribed another handler, one tap would be handled twice and the
        // click and wash counts below would double.
        t.wash->EnableRollerTap();  // the zone fired twice
        t.h.step(1.6);
        EXPECT_TRUE(t.guide->activeSelf()) << "the hint shows after 1.5 s";
        t.markNow();
        engine::GameObject* picked = !k.name                           ? nullptr
                                     : std::string(k.name) == "Roller" ? t.roller
                                                                       : engine::CreateObject(k.name);
        t.tap(picked);
        // Sent in the same frame as the first tap, so the wash has to refuse it at once and cannot
        // rely on a later frame to change its state.
        t.tap(picked);
        t.h.frames(1);
        // Either click sound may be played, so the two are added up: one press gives a sum of 1
        // whichever it was.
        EXPECT_EQ(t.played("click_thing1") + t.played("click_thing2"), k.starts ? 1u : 0u);
        // The handle turns false when the hint object is destroyed, so a tap elsewhere must leave
        // it valid.
        EXPECT_EQ(static_cast<bool>(t.wash->fingerGuide), !k.starts) << "the hint goes with the press only";
        EXPECT_EQ(t.wash->phase() == game::Scene5Xichejian::Phase::Waiting, !k.starts);
        // A wash is over within 9.7 s of the tap, as the next test shows, so 12 s is enough for a
        // whole run to leave its sounds in the trace.
        t.h.step(12);
        EXPECT_EQ(t.played("car_retreat"), k.starts ? 2u : 0u) << "two roller sounds, one wash";
        EXPECT_EQ(t.played("clean_bell"), k.starts ? 1u : 0u);
    }
}

TEST(SnowfieldCarWash, TheRollerRunsOutAndBackAndControlReturnsOnlyAfterTheZoomOut) {
    Wash t;
    ASSERT_TRUE(t.ok() && t.wash);
    // Input is switched off first, so the touch check at the end proves that the wash gave control
    // back.
    t.plough->DisableInput();
    t.wash->EnableRollerTap();
    // Half a second is well short of the 1.5 s after which the hint would appear.
    t.h.step(0.5);
    t.markNow();
    // The handle can be tested after the object is destroyed, while the plain pointer in the
    // fixture would dangle.
    const engine::Handle<engine::GameObject> guide(t.guide);  // the press removes the hint
    t.tap(t.roller);
    t.h.step(0.2);
    EXPECT_FALSE(guide && guide->activeSelf()) << "a quick tap: the hint is never shown";
    EXPECT_GT(t.roller->transform().localScale().x, 1.1f) << "the roller presses";
    t.h.step(1.0);
    EXPECT_EQ(t.played("car_retreat"), 1u);
    t.h.step(2.9);  // 4.1 s after the tap: the second sound came while the first may still ring
    EXPECT_EQ(t.played("car_retreat"), 2u);
    // From its start at x 3 the roller must have moved more than 8 to the left, which puts it
    // below -5.
    EXPECT_LT(t.roller->transform().localPosition().x, 3 - 8.0f) << "out over the plough";
    t.h.step(4.8);  // 8.9 s
    EXPECT_NE(t.wash->phase(), game::Scene5Xichejian::Phase::Done) << "still zooming out";
    t.h.step(0.8);  // 9.7 s
    EXPECT_EQ(t.wash->phase(), game::Scene5Xichejian::Phase::Done);
    // The way back starts at 3 s, while the way out still has a little to go: it ends near, not at, the
    // start.
    EXPECT_NEAR(t.roller->transform().localPosition().x, 3, 0.5f) << "back at the plough's front";
    EXPECT_NEAR(t.roller->transform().localScale().x, 1, 1e-3f);
    EXPECT_TRUE(t.ploughCar->touchSubscribed) << "the child steers again";
}

namespace {
// The level manager on a host that has not started (its zones are not bound): the handlers are
// called as the zones and relays would.
struct Road : Snow {
    game::Scene5Manager* mgr = nullptr;
    Road() {
        if (!ok()) return;
        auto* host = engine::CreateObject("Scene5Manager");
        host->setActive(false);
        mgr = host->addComponent<game::Scene5Manager>();
        mgr->m_chanxueche = engine::Handle<game::ChanxuecheController>(plough);
        // The end test looks for these two values again: the first is the scene asked for, the
        // second forms the end of the analytics name "EndExpsnowfield".
        mgr->NextLevel = "snowfieldend";
        mgr->analyticSceneName = "snowfield";
    }
    // The object's name matters: crack "1" is expected to play "ice_crack1".
    engine::GameObject* crack(const std::string& name) {
        auto* o = engine::CreateObject(name);
        o->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        return o;
    }
    // Makes a new body for each call and returns its collider, which stays owned by its object in
    // the scene.
    engine::Collider2D& colliderTagged(const std::string& tag) {
        auto* o = engine::CreateObject("Body" + tag);
        o->setTag(tag);
        return *o->addComponent<engine::BoxCollider2D>();
    }
};
}  // namespace

TEST(SnowfieldRoad, IceCracksReactOnceEachToThePlayerWithSoundsNamedAfterTheCrack) {
    struct Case {
        const char* tag;
        const char* crack;
        bool reacts;
    };
    Road t;
    ASSERT_TRUE(t.ok() && t.mgr);
    engine::GameObject* first = t.crack("1");
    engine::GameObject* second = t.crack("2");
    bool seen = false;
    // The rows share one road and run in order. An untagged body must leave a crack unused for the
    // player who comes next, and the second visit to crack 1 finds its collider off.
    const Case cases[] = {{"Untagged", "1", false},
                          {"Player", "1", true},
                          {"Player", "1", false},
                          {"Untagged", "2", false},
                          {"Player", "2", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.tag) + " on " + k.crack);
        engine::GameObject* c = std::string(k.crack) == "1" ? first : second;
        t.markNow();
        // A disabled crack collider sends no more entries: only an enabled one is asked.
        if (c->getComponent<engine::Collider2D>()->enabled())
            t.mgr->OnIceCrackEnter(*c, t.colliderTagged(k.tag));
        t.h.frames(1);
        EXPECT_EQ(t.played(std::string("ice_crack") + k.crack), k.reacts ? 1u : 0u);
        if (k.reacts) EXPECT_FALSE(c->getComponent<engine::Collider2D>()->enabled());
        // Stays true from the first reaction on, so later rows expect the manager's flag to be
        // kept even when they play nothing.
        seen = seen || k.reacts;
        EXPECT_EQ(t.mgr->firstCrackSeen, seen) << "the driver is surprised at the first reaction only";
    }
}

TEST(SnowfieldRoad, TheEndTriggerDrivesOffAndAsksForTheEndSceneOnceTwoSecondsLater) {
    Road t;
    ASSERT_TRUE(t.ok() && t.mgr);
    t.markNow();
    const float x0 = t.plough->transform().position().x;
    t.mgr->OnEndTrigger();
    // The second call must not add another request: the count below is exactly one.
    t.mgr->OnEndTrigger();
    EXPECT_FALSE(t.ploughCar->touchSubscribed) << "the child no longer steers";
    t.h.step(1.9);
    EXPECT_TRUE(t.h.events("scene_load_request", t.mark).empty());
    EXPECT_GT(t.plough->transform().position().x, x0 + 1) << "the plough drives off to the right";
    // The two looks, at 1.9 s and 2.2 s after the trigger, enclose the two-second delay.
    t.h.step(0.3);
    auto loads = t.h.events("scene_load_request", t.mark);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].value("scene", ""), "snowfieldend");
    EXPECT_EQ(loads[0].value("type", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_TRUE(t.h.trace().contains("analytics", {{"name", "EndExpsnowfield"}}, t.mark));
    EXPECT_EQ(t.played("music_win"), 1u);
}

TEST(SnowfieldStuckCar, EngineSoundsFollowTheStateAndTheDriverCheersAtMostEveryThreeSeconds) {
    using S = game::CarNeedToPush::MoveState;
    struct Case {
        S from, to;
        std::vector<std::string> playsAtOnce;  // in order, right after the switch
    };
    // The last row sets the state the car already has and must play nothing, so repeating a state
    // does not restart its sound.
    const Case cases[] = {
        {S::Idle, S::Move, {"car_goose_sta"}},
        {S::Move, S::Idle, {"car_goose_down"}},
        {S::Idle, S::MoveRetreat, {"car_goose_down"}},
        {S::Move, S::MoveRetreat, {"car_goose_down"}},
        {S::MoveRetreat, S::IdleRetreat, {"car_ retreat_down"}},
        {S::Idle, S::Idle, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(engine::enumName(k.from)) + " -> " + engine::enumName(k.to));
        Snow t;
        ASSERT_TRUE(t.ok());
        auto* host = engine::CreateObject("StuckCar");
        auto* car = host->addComponent<game::CarNeedToPush>();
        // The starting state is written directly, because going through SetState could play a
        // sound of its own. The mark is set after that.
        car->state = k.from;
        t.markNow();
        car->SetState(k.to);  // read before the next frame's speed rule
        auto clips = [&] {
            std::vector<std::string> out;
            for (auto& e : t.h.events("sound_play", t.mark)) out.push_back(e.value("clip", ""));
            return out;
        };
        // Comparing whole lists checks the order and also that no extra clip was played.
        EXPECT_EQ(clips(), k.playsAtOnce);
        EXPECT_EQ(car->state, k.to);
    }

    // Bumps by the plough: at 0 and 2 s one cheer, at 3.1 s after the counted one a second.
    Snow t;
    ASSERT_TRUE(t.ok());
    auto* car = engine::CreateObject("StuckCar")->addComponent<game::CarNeedToPush>();
    const engine::Collision2D bump = t.contactFrom("Chanxueche");
    t.markNow();
    car->OnCollisionEnter2D(bump);
    // The silent bump at 2 s must not restart the three-second wait. The bump at 3.1 s is only 1.1
    // s after it but 3.1 s after the cheer, so it cheers again.
    t.h.step(2);
    car->OnCollisionEnter2D(bump);
    EXPECT_EQ(t.played("dino_red_happy"), 1u);
    t.h.step(1.1);
    car->OnCollisionEnter2D(bump);
    EXPECT_EQ(t.played("dino_red_happy"), 2u);
    car->OnCollisionEnter2D(t.contactFrom("Rock"));
    EXPECT_EQ(t.played("dino_red_happy"), 2u) << "only the plough counts";
}

TEST(SnowfieldPenguin, SkatesSixtyToTheRightOnceSeenAndIsGoneOnceOutOfView) {
    Snow t;
    ASSERT_TRUE(t.ok());
    auto* o = engine::CreateObject("Penguin");
    o->transform().setPosition({4, 0, 0});
    auto* penguin = o->addComponent<game::Scene5Penguin>();
    // Taken while the penguin exists, so that its destruction can be seen at the end without
    // touching a dead pointer.
    engine::Handle<engine::GameObject> handle(o);
    t.markNow();
    penguin->OnBecameVisible();
    // Becoming visible a second time must not start another skate: the sound count stays at one
    // and the end point below is still 4 + 60 = 64.
    penguin->OnBecameVisible();
    EXPECT_EQ(t.played("penguin_skating"), 1u);
    t.h.step(2);
    const float halfway = o->transform().localPosition().x;
    EXPECT_GT(halfway, 4.5f) << "it is skating";
    // After 2 s it must have covered more than 0.5 but less than 30 of the 60 units, which an even
    // speed over a run of about four seconds would not satisfy by a clear margin.
    EXPECT_LT(halfway, 4 + 30.0f) << "slow at first (in-sine)";
    t.h.step(2.2);
    EXPECT_NEAR(o->transform().localPosition().x, 64, 0.01f);
    penguin->OnBecameInvisible();
    // One frame passes so that the destruction has taken effect before the handle is tested.
    t.h.frames(1);
    EXPECT_FALSE(handle) << "destroyed once out of view";
}
