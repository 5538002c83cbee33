// Gesture recognisers fed through the input system's injection path on a full headless run:
// event order, fields (finger index, y-up position, picks at down and at up, drag phases and
// deltas) and when in the frame they arrive.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/gestures/gestures.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

// Main camera at z = -10, orthographic size 5 on 1334 x 750: 75 px per unit, (0, 0) at the centre.
Vec2 screenOf(Vec2 world) { return {667 + 75 * world.x, 375 + 75 * world.y}; }

GameObject* makeCamera() {
    GameObject* cam = CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    return cam;
}

GameObject* makeTarget(const std::string& name, Vec2 at) {
    GameObject* o = CreateObject(name);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider2D>()->size = {1, 1};
    return o;
}

std::string nameOf(const Handle<GameObject>& h) { return h ? h->name() : "-"; }

// Records in which phase of the frame things happen: F (fixed step), G (gesture event), U (Update).
struct Marks {
    std::vector<std::pair<uint64_t, char>> seq;
    void mark(char c) { seq.emplace_back(Time::frameCount(), c); }
    // Within every frame: fixed steps, then gestures, then Update.
    bool ordered() const {
        for (size_t i = 1; i < seq.size(); ++i) {
            if (seq[i].first != seq[i - 1].first) continue;
            const char a = seq[i - 1].second, b = seq[i].second;
            if ((a == 'G' && b == 'F') || (a == 'U' && b != 'U')) return false;
        }
        return true;
    }
};

class PhaseProbe : public Component {
  public:
    Marks* marks = nullptr;
    void FixedUpdate() override { marks->mark('F'); }
    void Update() override { marks->mark('U'); }
};

class GestureSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        makeCamera();
        makeTarget("A", aWorld);
        makeTarget("B", bWorld);
        GameObject* g = CreateObject("Gestures");
        g->addComponent<GestureInput>();
        down = g->addComponent<FingerDownDetector>();
        drag = g->addComponent<DragRecognizer>();
        up = g->addComponent<FingerUpDetector>();
        tap = g->addComponent<TapRecognizer>();
        down->onFingerDown.add([this](const FingerEvent& e) {
            marks.mark('G');
            add("down " + std::to_string(e.finger) + " " + nameOf(e.picked), e.position);
        });
        up->onFingerUp.add([this](const FingerEvent& e) {
            marks.mark('G');
            add("up " + std::to_string(e.finger) + " " + nameOf(e.picked), e.position);
        });
        tap->onTap.add([this](const TapEvent& e) {
            marks.mark('G');
            add("tap " + std::to_string(e.finger) + " " + nameOf(e.picked) + " from " + nameOf(e.downPicked),
                e.position);
        });
        drag->onDrag.add([this](const DragEvent& e) {
            marks.mark('G');
            drags.push_back(e);
            std::string s = "drag " + std::string(enumName(e.phase)) + " " + std::to_string(e.finger) +
                            " from " + nameOf(e.startPicked);
            if (e.phase == GesturePhase::Ended) s += " over " + nameOf(e.picked);
            add(s, e.position);
        });
        CreateObject("Probe")->addComponent<PhaseProbe>()->marks = &marks;
        h.frames(2);
    }

    // Consecutive identical lines (a drag's updates) are kept once.
    void add(const std::string& s, Vec2 pos) {
        if (events.empty() || events.back() != s) events.push_back(s);
        positions.push_back(pos);
    }

    Harness h;
    const Vec2 aWorld{-3, 1}, bWorld{3, -1};
    const Vec2 a = screenOf(aWorld), b = screenOf(bWorld);  // (442, 450) and (892, 300): y up
    FingerDownDetector* down = nullptr;
    DragRecognizer* drag = nullptr;
    FingerUpDetector* up = nullptr;
    TapRecognizer* tap = nullptr;
    std::vector<std::string> events;
    std::vector<Vec2> positions;
    std::vector<DragEvent> drags;
    Marks marks;
};

TEST_F(GestureSequence, EventsInOrderWithPicksAtDownAndUp) {
    struct Case {
        const char* name;
        std::function<void(Harness&, Vec2 a, Vec2 b)> input;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"tap", [](Harness& h, Vec2 a, Vec2) { h.tapAt(a); }, {"down 0 A", "up 0 A", "tap 0 A from A"}},
        {"hold past the tap time", [](Harness& h, Vec2 a, Vec2) { h.hold(a, 1.5); }, {"down 0 A", "up 0 A"}},
        {"drag to the right",
         [](Harness& h, Vec2 a, Vec2) {
             h.drag(a, a + Vec2{300, 0}, 0.25);
         },
         {"down 0 A", "drag Started 0 from A", "drag Updated 0 from A", "drag Ended 0 from A over -",
          "up 0 -"}},
        {"two-finger tap",
         [](Harness& h, Vec2 a, Vec2 b) {
             h.down(a, 0);
             h.down(b, 1);
             h.frames(1);
             h.up(0);
             h.up(1);
             h.frames(1);
         },
         {"down 0 A", "down 1 B", "up 0 A", "tap 0 A from A", "up 1 B", "tap 1 B from B"}},
        {"drag lifted over another object",
         [](Harness& h, Vec2 a, Vec2 b) { h.drag(a, b, 0.3); },
         {"down 0 A", "drag Started 0 from A", "drag Updated 0 from A", "drag Ended 0 from A over B",
          "up 0 B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        positions.clear();
        drags.clear();
        c.input(h, a, b);
        h.frames(2);
        EXPECT_EQ(events, c.expected);
        // Positions are screen pixels, y up: every case starts with finger 0 going down on A.
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.front(), a);
        if (drags.empty()) continue;
        // Started carries the movement since the down; the deltas add up to the whole movement.
        Vec2 sum{};
        for (const DragEvent& d : drags) sum += d.delta;
        const DragEvent& last = drags.back();
        EXPECT_NEAR(sum.x, last.totalMove.x, 1e-3f);
        EXPECT_NEAR(sum.y, last.totalMove.y, 1e-3f);
        EXPECT_EQ(drags.front().delta, drags.front().totalMove);
        EXPECT_GT(drags.front().delta.x, 0);
    }
    EXPECT_TRUE(marks.ordered());
}

TEST_F(GestureSequence, TapLimitsAreReferencePixelsAndTheUpComesFirst) {
    // The tolerance is 30 reference pixels: on a window twice as high that is 60 screen pixels.
    Screen::setSize(2668, 1500);
    const Vec2 center{1334, 750};
    struct Case {
        float wander;  // screen pixels
        bool taps;
    };
    for (Case c : {Case{50, true}, Case{70, false}}) {
        events.clear();
        h.down(center);
        h.frames(1);
        h.move(center + Vec2{c.wander, 0});
        h.frames(1);
        h.move(center);
        h.frames(1);
        h.up();
        h.frames(1);
        const bool tapped = std::find_if(events.begin(), events.end(), [](const std::string& s) {
                                return s.rfind("tap", 0) == 0;
                            }) != events.end();
        EXPECT_EQ(tapped, c.taps) << c.wander;
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - (c.taps ? 2 : 1)].substr(0, 2), "up");
    }
    Screen::setSize(1334, 750);
}

TEST_F(GestureSequence, HandlersAddedTwiceRunTwiceAndMayUnsubscribeDuringDispatch) {
    int runs = 0;
    auto count = [&](const TapEvent&) { ++runs; };
    tap->onTap.add(count);
    auto second = tap->onTap.add(count);
    Event<const TapEvent&>::Token self = 0;
    self = tap->onTap.add([&](const TapEvent&) {
        ++runs;
        tap->onTap.remove(self);  // gone for the next tap, not for this one
        tap->onTap.remove(second);
    });
    h.tapAt(a);
    EXPECT_EQ(runs, 3);
    h.tapAt(a);
    EXPECT_EQ(runs, 4);
}

}  // namespace
