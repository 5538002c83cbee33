// The interface event system on a headless run: press, click and drag on a widget and on a world
// collider, the drag threshold, cancel and switch-off releases, time scale 0, and the
// over-widget question inside fixed steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

// Plays touches and mouse moves into a headless engine and checks what the interface makes of
// them. The fixture puts a button on the interface root and a crate in the world, and gives both
// of them listeners that append to one shared log. Tests inject input at known screen points, let
// frames run so that it is delivered, and then compare the log, the event state or the moved
// content. The small probe component asks its questions from within the fixed step and keeps the
// answers for the test to read.
class OverWidgetProbe : public Component {
  public:
    std::vector<bool> finger, pointer;
    void FixedUpdate() override {
        finger.push_back(UI::isFingerOverWidget(0));
        pointer.push_back(UI::isPointerOverWidget());
    }
};

class UIEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* cam = CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        // A world crate at world (3, 0): screen (892, 375).
        crate = CreateObject("Crate");
        crate->transform().setPosition({3, 0, 0});
        // Three world units are 892 - 667 = 225 px, so one unit is 75 px and the crate spans about
        // 854 to 930 across. The button ends at 767, so no point lies on both.
        crate->addComponent<BoxCollider2D>()->size = {1, 1};
        listen(*crate);
        // A 200 x 100 button in the middle of the screen.
        root = CreateObject("UI Root")->addComponent<UIRoot>();
        button = UI::addChild(&root->gameObject(), "Button");
        auto* sprite = button->addComponent<UISprite>();
        sprite->width = 200;
        sprite->height = 100;
        sprite->ResizeCollider();
        button->addComponent<UIButton>();
        listen(*button);
        h.frames(1);
    }

    void listen(GameObject& obj) {
        UIEventListener& l = UIEventListener::Get(obj);
        // Copied into the handlers by value, because they run long after this call has returned.
        const std::string n = obj.name();
        l.onPress.add([this, n](GameObject&, bool p) {
            log.push_back(n + (p ? " press" : " release"));
            touchIds.push_back(UI::currentTouchId());
            cameras.push_back(UI::currentCamera());
        });
        l.onClick.add([this, n](GameObject&) { log.push_back(n + " click"); });
        l.onDrag.add([this, n](GameObject&, Vec2 d) {
            // Consecutive drags make one log entry, so expected lists don't depend on how many
            // moves a drag was cut into. The deltas are still all summed below.
            if (log.empty() || log.back() != n + " drag") log.push_back(n + " drag");
            dragged += d;
        });
    }

    Harness h;
    UIRoot* root = nullptr;
    GameObject* button = nullptr;
    GameObject* crate = nullptr;
    std::vector<std::string> log;
    // Grows together with cameras on a press or a release, but not on a click or a drag.
    std::vector<int> touchIds;
    std::vector<Camera*> cameras;
    Vec2 dragged{};
    // The button sits at the centre of a 1334 x 750 screen; the crate is 3 * 75 = 225 px to the
    // right of it.
    const Vec2 buttonAt{667, 375}, crateAt{892, 375};
};

TEST_F(UIEvents, PressClickAndDragAtEveryTimeScale) {
    struct Case {
        const char* name;
        std::function<void(Harness&, Vec2 button, Vec2 crate)> input;
        std::vector<std::string> expected;
        Vec2 drag;  // sum of the drag deltas
    };
    // The harness drags in one move per frame, 10 px each here: a drag reports its movement from
    // the move that passes the 40 px threshold on (the 50 px mark), in screen pixels.
    const std::vector<Case> cases = {
        {"tap the button",
         [](Harness& h, Vec2 b, Vec2) { h.tapAt(b); },
         {"Button press", "Button release", "Button click"},
         {}},
        {"tap the world crate",
         [](Harness& h, Vec2, Vec2 c) { h.tapAt(c); },
         {"Crate press", "Crate release", "Crate click"},
         {}},
        {"wobble within the drag threshold",
         [](Harness& h, Vec2 b, Vec2) {
             h.drag(b, b + Vec2{30, 0}, 0.05);
         },
         {"Button press", "Button release", "Button click"},
         {}},
        {"drag past the threshold: no click, though released over the button",
         [](Harness& h, Vec2 b, Vec2) {
             // Ends at x = 727, still on the button, whose edge is at 767, so it is the drag alone
             // that rules out the click. Moves 5 and 6 are reported, 10 px each, which gives the
             // 20.
             h.drag(b, b + Vec2{60, 0}, 0.1);
         },
         {"Button press", "Button drag", "Button release"},
         {20, 0}},
        {"drag the world crate",
         [](Harness& h, Vec2, Vec2 c) {
             // Twelve moves of 10 px: the first four only reach the threshold, the other eight add
             // up to 80. The finger leaves the crate after 37.5 px, yet the crate goes on
             // receiving the drag and gets the release.
             h.drag(c, c + Vec2{0, 120}, 0.2);
         },
         {"Crate press", "Crate drag", "Crate release"},
         {0, 80}},
        {"release away from the button",
         [](Harness& h, Vec2 b, Vec2) {
             // Starts at 757, just inside the button, and ends at 787, outside it. The 30 px stay
             // under the drag threshold, so the missing click is due to the place of release.
             h.drag(b + Vec2{90, 0}, b + Vec2{120, 0}, 0.05);
         },
         {"Button press", "Button release"},
         {}},
        {"touch cancelled",
         [](Harness& h, Vec2 b, Vec2) {
             h.down(b);
             h.frames(2);
             // The finger has not moved off the button, so a cancel must differ from a lift: it
             // releases but doesn't click.
             h.input().inject(InputEvent::touchCancel(0));
             h.frames(1);
         },
         {"Button press", "Button release"},
         {}},
    };
    // The same table runs with game time stopped, where the events must come out unchanged.
    for (float scale : {1.0f, 0.0f}) {
        Time::setTimeScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
            log.clear();
            touchIds.clear();
            cameras.clear();
            dragged = {};
            c.input(h, buttonAt, crateAt);
            h.frames(1);
            EXPECT_EQ(log, c.expected);
            EXPECT_EQ(dragged, c.drag);
            for (int id : touchIds) EXPECT_EQ(id, 0);
            // Stops the test here if nothing was pressed, since front() on an empty vector is
            // undefined.
            ASSERT_FALSE(cameras.empty());
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test.
            const bool onCrate = c.expected.front().rfind("Crate", 0) == 0;
            EXPECT_EQ(cameras.front(), onCrate ? Camera::main() : root->camera());
            // The crate is tapped at its centre and dragged straight up, so the world x stays at
            // (892 - 667) / 75 = 3.
            if (onCrate) EXPECT_NEAR(UI::lastWorldHitPosition().x, 3, 0.01f);
        }
    }
    Time::setTimeScale(1);
}

// While a listener runs, the event state names the touch it is for: its finger and where that
// finger is now, not finger 0 and not the pointer.
TEST_F(UIEvents, EventStateNamesTheTouchBeingDelivered) {
    struct Seen {
        std::string what;
        int touch;
        Vec2 at;
    };
    std::vector<Seen> seen;
    UIEventListener& l = UIEventListener::Get(*button);
    l.onPress.add([&](GameObject&, bool p) {
        seen.push_back({p ? "press" : "release", UI::currentTouchId(), UI::currentTouchPosition()});
    });
    l.onClick.add([&](GameObject&) {
        seen.push_back({"click", UI::currentTouchId(), UI::currentTouchPosition()});
    });
    l.onDrag.add([&](GameObject&, Vec2) {
        seen.push_back({"drag", UI::currentTouchId(), UI::currentTouchPosition()});
    });
    // 200 px above the crate's centre is well clear of its 37.5 px half height, so this finger
    // produces no events of its own.
    h.down(crateAt + Vec2{0, 200}, 0);  // finger 0 holds empty ground all along
    h.frames(2);
    // Off the button's centre on purpose: a position taken from the widget instead of the finger
    // would fail the checks below.
    h.tapAt(buttonAt + Vec2{10, -20}, 1);
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.touch, 1);
        EXPECT_NEAR(s.at.x, buttonAt.x + 10, 0.5f);
        EXPECT_NEAR(s.at.y, buttonAt.y - 20, 0.5f);
    }
    seen.clear();
    // Six moves of 15 px. The third, at 45 px, passes the threshold, so drags are expected between
    // the press and the release. The finger ends 90 px up, beyond the button's 50 px half height,
    // and the release must still name it.
    h.drag(buttonAt, buttonAt + Vec2{0, 90}, 0.1, 1);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().what, "press");
    EXPECT_EQ(seen.back().what, "release");
    for (const Seen& s : seen) EXPECT_EQ(s.touch, 1) << s.what;
    EXPECT_NEAR(seen.back().at.y, buttonAt.y + 90, 0.5f);
    float lastY = buttonAt.y;
    for (const Seen& s : seen)
        if (s.what == "drag") {
            EXPECT_GT(s.at.y, lastY);  // follows the moving finger
            lastY = s.at.y;
        }
    h.up(0);
    h.frames(1);
}

// Each case presses the button, switches something off under the finger, and expects the release
// in the next frame without the finger being lifted. The later lift must then add nothing.
TEST_F(UIEvents, SwitchingThePressedObjectOffReleasesIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> off;
    };
    const Case cases[] = {
        {"button disabled", [](GameObject& b) { b.getComponent<UIButton>()->isEnabled = false; }},
        {"hit area disabled", [](GameObject& b) { b.getComponent<BoxCollider2D>()->setEnabled(false); }},
        {"widget disabled", [](GameObject& b) { b.getComponent<UISprite>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& b) { b.setActive(false); }},
        {"object destroyed", [](GameObject& b) { Destroy(&b); }},
        {"listener destroyed", [](GameObject& b) { Destroy(b.getComponent<UIEventListener>()); }},
    };
    Time::setTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        if (!button) {
            // The previous case destroyed it: make it again.
            button = UI::addChild(&root->gameObject(), "Button");
            auto* sprite = button->addComponent<UISprite>();
            sprite->width = 200;
            sprite->height = 100;
            sprite->ResizeCollider();
            button->addComponent<UIButton>();
            listen(*button);
            h.frames(1);
        }
        h.down(buttonAt);
        h.frames(2);
        ASSERT_EQ(log, std::vector<std::string>{"Button press"});
        // Taken before the switch-off, because the raw pointer can't tell whether the object
        // survived it.
        Handle<GameObject> alive(button);
        c.off(*button);
        h.frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"Button press", "Button release"}));
        h.up();
        h.frames(2);
        EXPECT_EQ(log.size(), 2u) << "no second release and no click";
        if (!alive) {
            // Makes the next case build a new button instead of using the dead pointer.
            button = nullptr;
            continue;
        }
        // Back on: a fresh press works again.
        button->setActive(true);
        button->getComponent<UIButton>()->isEnabled = true;
        button->getComponent<BoxCollider2D>()->setEnabled(true);
        button->getComponent<UISprite>()->setEnabled(true);
        // Only the case that destroyed the listener needs this. Calling listen on a button that
        // still has one would add a second set of handlers and log each event twice.
        if (!button->getComponent<UIEventListener>()) listen(*button);
        h.frames(1);
        log.clear();
        h.tapAt(buttonAt);
        EXPECT_EQ(log, (std::vector<std::string>{"Button press", "Button release", "Button click"}));
    }
    Time::setTimeScale(1);
}

TEST_F(UIEvents, OverWidgetIsAnsweredInsideFixedSteps) {
    auto* probe = CreateObject("Probe")->addComponent<OverWidgetProbe>();
    struct Case {
        Vec2 at;
        bool over;
    };
    // The button reaches 100 px sideways and 50 px up from its centre, so (99, 49) is just inside
    // the corner and (102, 0) just outside the edge. The crate has a collider but is no widget, so
    // it answers false.
    for (Case c : {Case{buttonAt, true}, Case{crateAt, false}, Case{buttonAt + Vec2{99, 49}, true},
                   Case{buttonAt + Vec2{102, 0}, false}}) {
        h.down(c.at);
        h.frames(1);
        // Drops answers from fixed steps that ran before the touch had settled.
        probe->finger.clear();
        probe->pointer.clear();
        h.step(0.1);
        // Without a recorded answer the loops below would pass without checking anything.
        ASSERT_FALSE(probe->finger.empty());
        for (bool b : probe->finger) EXPECT_EQ(b, c.over) << c.at.x << "," << c.at.y;
        for (bool b : probe->pointer) EXPECT_EQ(b, c.over);
        h.up();
        h.frames(2);
    }
    // No finger down: the finger question is false, the pointer one follows the mouse.
    probe->finger.clear();
    h.input().inject(InputEvent::mouseMove(InputSystem::screenToWindow(buttonAt)));
    h.step(0.1);
    for (bool b : probe->finger) EXPECT_FALSE(b);
    EXPECT_TRUE(UI::isPointerOverWidget());
}

TEST_F(UIEvents, HitAreaFollowsTheColliderSizeAtRunTime) {
    auto* box = button->getComponent<BoxCollider2D>();
    // Beyond the first half width of 100 px, but inside the 200 px that the wider collider gives.
    const Vec2 outside = buttonAt + Vec2{150, 0};
    h.tapAt(outside);
    EXPECT_TRUE(log.empty());
    // Only the collider changes, the sprite stays 200 wide, so a hit here shows which of the two
    // is asked.
    box->size = {400, 100};
    h.tapAt(outside);
    EXPECT_EQ(log, (std::vector<std::string>{"Button press", "Button release", "Button click"}));
    // The hit area is in virtual pixels: on a window twice as large it covers twice the pixels.
    log.clear();
    // Now 2 px make one virtual pixel. The tap 300 px from the centre is 150 virtual pixels out,
    // inside the half width of 200; read as plain pixels it would miss.
    Screen::setSize(2668, 1500);
    h.tapAt({1334 + 300, 750});
    EXPECT_EQ(log.size(), 3u);
    Screen::setSize(1334, 750);
}

TEST_F(UIEvents, DragsInsideAScrollViewMoveItsContentWithinBounds) {
    GameObject* view = UI::addChild(&root->gameObject(), "View");
    view->transform().setLocalPosition({-400, 0});
    auto* panel = view->addComponent<UIPanel>();
    panel->clipping = true;
    panel->clipSize = {200, 200};
    view->addComponent<BoxCollider2D>()->size = {200, 200};  // drags on the view itself scroll too
    auto* scroll = view->addComponent<UIScrollView>();
    scroll->contentSize = {200, 500};  // 300 px of scrolling
    GameObject* content = UI::addChild(view, "Content");
    auto* item = UI::addChild(content, "Item")->addComponent<UISprite>();
    item->width = item->height = 180;
    item->ResizeCollider();
    h.frames(1);
    const Vec2 at{667 - 400, 375};
    // Up 100 px in 12 moves: the content follows from the move past the 40 px threshold (the
    // fifth) on, 8 moves of 100/12 px.
    h.drag(at, at + Vec2{0, 100}, 0.2);
    EXPECT_NEAR(scroll->scrollPosition().y, 200.0f / 3, 1e-3f);
    EXPECT_NEAR(content->transform().localPosition().y, 200.0f / 3, 1e-3f);
    // Five more drags ask for 6 * 66.7 = 400 px in total, past the 300 available. After the second
    // drag the item has moved up 133 px and its lower edge is above the finger, so the later ones
    // depend on the view's own collider.
    for (int i = 0; i < 5; ++i) h.drag(at, at + Vec2{0, 100}, 0.2);
    EXPECT_NEAR(scroll->scrollPosition().y, 300, 1e-3f) << "held at the end of the content";
    EXPECT_EQ(content->transform().localPosition().x, 0) << "vertical only";
}

}  // namespace
