// Finger hints: showing and hiding copies by index with one pending delayed show, dead copies and
// bad indexes, the timing of the swiping and tapping hands, the hint button and the point pulse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/tweeners.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/hints/guide_button.h"
#include "game/framework/hints/point_hint.h"
#include "game/framework/scenery/collider2d_event.h"

using namespace fwtest;
using namespace lstest;
using engine::Vec3;
using game::FingerGuideManager;

namespace {

struct Hints {
    FingerGuideManager* mgr = nullptr;
    engine::GameObject* parent = nullptr;
};

Hints makeHints(int count) {
    Hints h;
    h.parent = engine::CreateObject("Hints");
    // Moving the parent to x = 100 makes local and world positions differ, so a copy placed by the
    // wrong one is noticed.
    h.parent->transform().setPosition({100, 0, 0});
    h.mgr = engine::CreateObject("Guides")->addComponent<FingerGuideManager>();
    for (int i = 0; i < count; ++i) {
        // Templates are named "Hint0", "Hint1" and so on, while the manager names its copies by
        // the bare index. liveCopies depends on that difference.
        engine::GameObject* t = engine::CreateObject("Hint" + std::to_string(i), h.parent);
        t->transform().setLocalPosition({float(i), 2, 0});
        t->transform().setLocalScale({0.5f, 0.5f, 1});
        h.mgr->fingerGuides.emplace_back(t);
    }
    return h;
}

// Names of the live copies under the hints' parent (not being destroyed), in child order.
std::string liveCopies(const Hints& h) {
    std::string out;
    for (auto& c : h.parent->children())
        if (c->activeSelf() && !c->isPendingDestroy() && c->name().rfind("Hint", 0) != 0)
            out += (out.empty() ? "" : " ") + c->name();
    return out;
}

}  // namespace

TEST(FingerGuideManagerTest, ScriptTable) {
    using Op = std::function<void(FingerGuideManager&)>;
    struct Step {
        double at;  // seconds after the start of the case
        Op op;      // null: only the check
        const char* live;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the third case the show of 1 is due at 3 s, but the request made at 1 s replaces it and
    // is due at 4 s, so 3.9 shows nothing and 4.1 shows "4". Hiding a single index cancels a
    // pending show of any index, whereas hiding all removes the visible copies and leaves the
    // pending one: asked for at 0.1 with a delay of 1, it is there by 1.3.
    const std::vector<Case> cases = {
        {"show twice",
         {{0, [](auto& m) { m.ShowGuide(2); }, "2"}, {0.1, [](auto& m) { m.ShowGuide(2); }, "2"}}},
        {"hide then show",
         {{0, [](auto& m) { m.ShowGuide(2); }, "2"},
          {0.1, [](auto& m) { m.HideGuide(2); }, ""},
          {0.2, [](auto& m) { m.ShowGuide(2); }, "2"}}},
        {"second delayed show wins",
         {{0, [](auto& m) { m.ShowGuideAfter(1, 3); }, ""},
          {1, [](auto& m) { m.ShowGuideAfter(4, 3); }, ""},
          {3.9, nullptr, ""},
          {4.1, nullptr, "4"},
          {6, nullptr, "4"}}},
        {"hide of another index cancels",
         {{0, [](auto& m) { m.ShowGuideAfter(1, 3); }, ""},
          {0.1, [](auto& m) { m.HideGuide(0); }, ""},
          {4, nullptr, ""}}},
        {"hide all keeps the pending show",
         {{0, [](auto& m) { m.ShowGuide(0); }, "0"},
          {0.1, [](auto& m) { m.ShowGuideAfter(3, 1); }, "0"},
          {0.5, [](auto& m) { m.HideAllGuides(); }, ""},
          {1.3, nullptr, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Hints h = makeHints(5);
        // The manager needs a frame to start and hide its templates before the script begins.
        w.h().frames(1);
        const double t0 = w.h().time();
        for (const Step& s : c.steps) {
            // The tiny allowance stops a rounding error in the summed time from pushing a step one
            // frame later.
            w.h().runUntil([&] { return w.h().time() - t0 >= s.at - 1e-9; }, 10);
            if (s.op) s.op(*h.mgr);
            w.h().frames(1);
            EXPECT_EQ(liveCopies(h), s.live) << "at " << s.at;
        }
    }
}

TEST(FingerGuideManagerTest, CopiesSitAtTheTemplatePlaceAndTemplatesStayHidden) {
    World w;
    Hints h = makeHints(3);
    w.h().frames(1);
    for (auto& t : h.mgr->fingerGuides) EXPECT_FALSE(t->activeSelf());
    h.mgr->ShowGuide(1);
    engine::GameObject* copy = h.mgr->LiveGuide(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "1");
    EXPECT_EQ(copy->parent(), h.parent);
    EXPECT_TRUE(near(copy->transform().localPosition(), {1, 2, 0}));
    EXPECT_TRUE(near(copy->transform().localScale(), {0.5f, 0.5f, 1}));
    // The template is inactive, so the manager has to switch the copy on itself.
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(FingerGuideManagerTest, DestroyedCopiesAreDroppedAndBadIndexesIgnored) {
    World w;
    Hints h = makeHints(3);
    w.h().frames(1);
    h.mgr->ShowGuide(0);
    engine::GameObject* first = h.mgr->LiveGuide(0);
    ASSERT_NE(first, nullptr);
    engine::Destroy(first);  // by other code
    // After this frame the first copy is really gone, and the manager may still hold an entry for
    // it. ShowGuide must see that it is dead and make a new one instead of treating index 0 as
    // shown.
    w.h().frames(1);
    h.mgr->ShowGuide(0);
    engine::GameObject* second = h.mgr->LiveGuide(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(h.mgr->liveGuides.size(), 1u);

    const size_t m = w.mark();
    // This show is pending while the bad calls are made. A valid HideGuide or ShowGuideAfter would
    // cancel or replace it, so its arrival proves that bad indexes are refused before anything is
    // touched.
    h.mgr->ShowGuideAfter(2, 0.5f);
    for (int bad : {-1, 3}) {
        h.mgr->ShowGuide(bad);
        h.mgr->ShowGuideAfter(bad, 0.1f);
        h.mgr->HideGuide(bad);
    }
    // Three calls for each of the two indexes just outside 0 to 2 make six warnings.
    EXPECT_EQ(w.logs("warning", m).size(), 6u);
    w.h().step(0.7);
    EXPECT_EQ(liveCopies(h), "0 2") << "bad indexes neither show nor cancel";
}

TEST(FingerGuideSlideTest, TwoHandsSlideInTurnAndJumpBackAfterOneCycle) {
    World w;
    // The object stays inactive until its hands are filled in, so the component does not start
    // with an empty list.
    engine::GameObject* hint = inactiveObject("Swipe");
    auto* slide = hint->addComponent<game::FingerGuideSlide>();
    std::vector<engine::GameObject*> hands;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* hand = engine::CreateObject("Hand" + std::to_string(i), hint);
        engine::GameObject* pivot = engine::CreateObject("Pivot", hand);
        // The pivot gets a tilt of 30 degrees so that the check below can see the component
        // straighten it.
        pivot->transform().setEulerAngles({0, 0, 30});
        engine::GameObject* finger = engine::CreateObject("Finger", pivot);
        engine::GameObject* point = engine::CreateObject("Point", hand);
        engine::GameObject* depthObj = engine::CreateObject("Depth", hand);
        auto* depth = depthObj->addComponent<engine::TweenPosition>();
        depth->setEnabled(false);
        slide->myFinger.push_back({hand, depth, finger, point});
        hands.push_back(hand);
    }
    hint->setActive(true);
    w.h().frames(1);
    EXPECT_TRUE(near(hands[0]->transform().localScale(), {0, 0, 0}));
    EXPECT_TRUE(near(slide->myFinger[0].finger->parent()->transform().eulerAngles(), {0, 0, 0}));

    // Sample each hand's x to find when it starts moving and when it jumps back.
    const double start = w.h().time();
    // -1 stands for "not seen yet"; each time is recorded once, at the first frame that meets its
    // condition.
    double moved[2] = {-1, -1}, back = -1;
    double slideStart = -1;
    while (w.h().time() - start < 4.5) {
        w.h().frames(1);
        const double t = w.h().time() - start;
        // The start of the swipe is read from the finger shrinking, which comes before the hand
        // moves.
        if (slideStart < 0 && slide->myFinger[0].finger->transform().localScale().x < 0.999f) slideStart = t;
        for (int i = 0; i < 2; ++i)
            if (moved[i] < 0 && hands[i]->transform().localPosition().x > 1e-4f) moved[i] = t;
        // A hand also has x = 0 before it sets off, so the return counts only after it has moved.
        // Comparing with exactly 0 works because the hand is put back in one jump and not eased.
        if (moved[0] >= 0 && back < 0 && hands[0]->transform().localPosition().x == 0) back = t;
    }
    ASSERT_GE(slideStart, 0);
    EXPECT_NEAR(slideStart, 1.5, 0.05) << "1 s to appear, then 0.5 s";
    EXPECT_NEAR(moved[1] - moved[0], 0.2, 0.04);
    // slideStart - 0.5 is the moment the hands have fully appeared, about 1 s, so the jump back
    // comes near 3.3 s, well inside the 4.5 s that are sampled.
    EXPECT_NEAR(back - (slideStart - 0.5), 2.3, 0.05) << "one cycle after the swipe routine starts";
    EXPECT_TRUE(near(hands[0]->transform().localScale(), {1, 1, 1}));
    // The test never sets the end of the depth tween, so this value is filled in by the component.
    EXPECT_NEAR(slide->myFinger[0].depthTween->to.y, 3, 1e-6);
}

TEST(FingerGuideClickTest, InvisibleForOneSecondFullSizeAtOneAndAHalf) {
    World w;
    engine::GameObject* hint = engine::CreateObject("Tap");
    auto* click = hint->addComponent<game::FingerGuideClick>();
    engine::GameObject* hand = engine::CreateObject("Hand", hint);
    auto* handScale = hand->addComponent<engine::TweenScale>();
    handScale->from = {1, 1, 1};
    handScale->to = {0.8f, 0.8f, 1};
    handScale->setEnabled(false);
    click->finger = handScale;
    const double t0 = w.h().time();
    // The largest scale over all these frames is kept, so even a single frame in which the hint
    // flashes up fails the test.
    float maxBefore = 0;
    while (w.h().time() - t0 < 1.0) {
        w.h().frames(1);
        maxBefore = std::max(maxBefore, hint->transform().localScale().x);
    }
    EXPECT_EQ(maxBefore, 0);
    // The hint grows between 1 s and 1.5 s. Sampling just before and just after the end shows that
    // the tap tween starts when the growth is complete and not earlier.
    w.h().runUntil([&] { return w.h().time() - t0 >= 1.45; }, 2);
    EXPECT_GT(hint->transform().localScale().x, 0.5f);
    EXPECT_FALSE(handScale->enabled()) << "the tap tweeners wait until the hint is grown";
    w.h().runUntil([&] { return w.h().time() - t0 >= 1.55; }, 2);
    EXPECT_TRUE(near(hint->transform().localScale(), {1, 1, 1}));
    EXPECT_TRUE(handScale->enabled());

    click->FadeOutAndDestroy();
    w.h().step(0.35);
    // The object has to be destroyed, not merely hidden, shortly after the fade.
    EXPECT_EQ(engine::Find("Tap"), nullptr);
}

TEST(GuideButtonTest, PlacedAtTheCornerAndHiddenOnlyByThePlayer) {
    World w;
    engine::Camera* cam = mainCamera(true, {0, 0, -10});
    engine::GameObject* zone = engine::CreateObject("Zone");
    engine::GameObject* button = inactiveObject("Button");
    auto* sprite = button->addComponent<engine::SpriteRenderer>();
    // The button begins transparent and with its collider off, so the later checks show that
    // appearing turns both on.
    sprite->color = {1, 1, 1, 0};
    auto* collider = button->addComponent<engine::BoxCollider2D>();
    collider->setEnabled(false);
    auto* gb = button->addComponent<game::GuideButton>();
    gb->disappearTrigger = zone;
    button->setActive(true);
    // The z of 10 is the distance from the camera at z = -10, which puts the corner on the plane z
    // = 0.
    const Vec3 corner = cam->screenToWorldPoint({float(engine::Screen::width()), 0, 10});
    EXPECT_TRUE(near(button->transform().position(), corner + Vec3{-2.2f, 2, 0}));
    w.h().step(0.6);
    EXPECT_NEAR(sprite->color.a, 1, 1e-4);
    EXPECT_TRUE(collider->enabled());

    // The zone was created bare, so the relay found here was added by the button.
    auto* relay = zone->getComponent<game::Collider2DEvent>();
    ASSERT_NE(relay, nullptr);
    engine::BoxCollider2D* stranger = colliderObject("Rock");
    // The event is raised by hand, so no moving bodies are needed to test who may trigger it.
    relay->OnTriggerEnter2D(*stranger);
    w.h().step(0.6);
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_NEAR(sprite->color.a, 1, 1e-4);

    engine::BoxCollider2D* car = colliderObject("BodyCollider");
    car->gameObject().setTag("Player");
    relay->OnTriggerEnter2D(*car);
    // The zone goes off within the call, so it cannot fire twice. The button fades first: still
    // active after 0.3 s, off by 0.6 s.
    EXPECT_FALSE(zone->activeSelf());
    w.h().step(0.3);
    EXPECT_TRUE(button->activeSelf());
    w.h().step(0.3);
    EXPECT_NEAR(sprite->color.a, 0, 1e-4);
    EXPECT_FALSE(button->activeSelf());

    // The button gone before its delayed switch-off: nothing is touched.
    engine::GameObject* zone2 = engine::CreateObject("Zone2");
    engine::GameObject* b2 = inactiveObject("Button2");
    b2->addComponent<engine::SpriteRenderer>();
    b2->addComponent<game::GuideButton>()->disappearTrigger = zone2;
    b2->setActive(true);
    w.h().frames(1);
    zone2->getComponent<game::Collider2DEvent>()->OnTriggerEnter2D(*car);
    // The button dies while its delayed switch-off is pending, and 0.7 s runs past that moment, so
    // a callback that still used the button would be hit here.
    engine::Destroy(b2);
    w.h().step(0.7);
    EXPECT_EQ(engine::Find("Button2"), nullptr);
}

TEST(PointHintTest, StopPulseEndsTheLoopsAndFadesBothOut) {
    World w;
    engine::GameObject* hint = inactiveObject("Point");
    engine::GameObject* point = engine::CreateObject("Dot", hint);
    auto* dot = point->addComponent<engine::SpriteRenderer>();
    engine::GameObject* circle = engine::CreateObject("Ring", hint);
    auto* ring = circle->addComponent<engine::SpriteRenderer>();
    // The component is added while the hint is inactive, so both objects are assigned before the
    // pulse starts.
    auto* ph = hint->addComponent<game::PointHint>();
    ph->point = point;
    ph->circle = circle;
    hint->setActive(true);
    w.h().step(1.5);
    EXPECT_TRUE(ph->circleScale.isActive());
    // A cycle lasts 1 s, so 1.5 s is half way through the second. Out-quad gives 1 - (1 - 0.5)^2 =
    // 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(circle->transform().localScale().x, 0.75f, 0.05f)
        << "half way through the second cycle (default out-quad)";
    ph->StopPulse();
    // The loops must end before the fade-out: a loop left running would keep writing the same
    // alpha and scale and bring the hint back.
    EXPECT_FALSE(ph->pointFade.isActive());
    EXPECT_FALSE(ph->circleScale.isActive());
    EXPECT_FALSE(ph->circleFade.isActive());
    // The scale is kept as it was when the pulse stopped; a step of 1.05 s is longer than one
    // cycle, so a loop that started again would change it.
    const float frozen = circle->transform().localScale().x;
    w.h().step(1.05);
    EXPECT_NEAR(dot->color.a, 0, 1e-4);
    EXPECT_NEAR(ring->color.a, 0, 1e-4);
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, frozen) << "no more restarts";
}
