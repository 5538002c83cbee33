// The finger table as gesture code reads it, and recognisers switched off while a finger is held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/gestures/gestures.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

class FixedReader : public Component {
  public:
    std::vector<std::optional<Vec2>> seen;
    void FixedUpdate() override { seen.push_back(Fingers::position(1)); }
};

TEST(GestureFingers, IndicesStayAndPositionsAreReadableInFixedSteps) {
    Harness h;
    auto* reader = CreateObject("Reader")->addComponent<FixedReader>();
    h.down({100, 100}, 0);
    h.down({500, 200}, 1);
    h.frames(1);
    EXPECT_EQ(Fingers::touchingCount(), 2);
    h.up(0);
    h.frames(1);
    h.move({520, 210}, 1);
    h.frames(1);
    EXPECT_FALSE(Fingers::isDown(0));
    ASSERT_TRUE(Fingers::isDown(1));
    ASSERT_NE(Fingers::first(), nullptr);
    EXPECT_EQ(Fingers::first()->index, 1);  // not renumbered to 0
    EXPECT_TRUE(Fingers::anyTouching());
    reader->seen.clear();
    h.step(0.1);  // several fixed steps
    ASSERT_FALSE(reader->seen.empty());
    for (const auto& p : reader->seen) EXPECT_EQ(p, (std::optional<Vec2>{Vec2{520, 210}}));
    h.up(1);
    h.frames(1);
    EXPECT_FALSE(Fingers::anyTouching());
    EXPECT_EQ(Fingers::first(), nullptr);
}

// Every way of switching recognisers off while a finger is held: nothing is raised for that
// finger, not even after switching back on, until a new press.
TEST(GestureFingers, SwitchedOffWhileHeldRaisesNothingUntilANewPress) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root, GestureRecognizer& r, bool on)> set;
        bool sameFrame;  // off and on again before the next frame
    };
    const Case cases[] = {
        {"recogniser disabled", [](GameObject&, GestureRecognizer& r, bool on) { r.setEnabled(on); }, false},
        {"gesture root disabled",
         [](GameObject& g, GestureRecognizer&, bool on) { g.getComponent<GestureInput>()->setEnabled(on); },
         false},
        {"gesture object deactivated", [](GameObject& g, GestureRecognizer&, bool on) { g.setActive(on); },
         false},
        {"recogniser off and on within a frame",
         [](GameObject&, GestureRecognizer& r, bool on) { r.setEnabled(on); }, true},
        {"gesture root off and on within a frame",
         [](GameObject& g, GestureRecognizer&, bool on) { g.getComponent<GestureInput>()->setEnabled(on); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* g = CreateObject("Gestures");
        g->addComponent<GestureInput>();
        auto* drag = g->addComponent<DragRecognizer>();
        auto* up = g->addComponent<FingerUpDetector>();
        auto* tap = g->addComponent<TapRecognizer>();
        std::vector<std::string> got;
        drag->onDrag.add(
            [&](const DragEvent& e) { got.push_back(std::string("drag ") + enumName(e.phase)); });
        up->onFingerUp.add([&](const FingerEvent&) { got.push_back("up"); });
        tap->onTap.add([&](const TapEvent&) { got.push_back("tap"); });
        h.frames(1);

        for (GestureRecognizer* r : std::vector<GestureRecognizer*>{drag, up, tap}) {
            h.down({300, 300});
            h.frames(1);
            c.set(*g, *r, false);
            // Moves past the drag threshold (10) but within the tap tolerance (30 reference px), so
            // each recogniser would report this touch if it still followed it.
            if (!c.sameFrame) {
                h.move({315, 300});
                h.frames(1);
            }
            c.set(*g, *r, true);
            h.move({318, 300});
            h.frames(1);
            h.move({300, 300});
            h.frames(1);
            h.up();
            h.frames(1);
            // Only the recognisers that stayed on (when one alone was switched) may report.
            for (const std::string& e : got) {
                const bool fromSwitched = (r == drag && e.rfind("drag", 0) == 0) || (r == up && e == "up") ||
                                          (r == tap && e == "tap");
                const bool allSwitched = std::string(c.name).find("recogniser") == std::string::npos;
                EXPECT_FALSE(fromSwitched || allSwitched) << e;
            }
            got.clear();
        }
        // A new press is seen again.
        h.tapAt({300, 300});
        EXPECT_EQ(got, (std::vector<std::string>{"up", "tap"}));
    }
}

TEST(GestureFingers, TheMouseAloneTapsAsFingerZero) {
    Harness h;
    auto* tap = CreateObject("Gestures")->addComponent<TapRecognizer>();
    std::vector<int> fingers;
    tap->onTap.add([&](const TapEvent& e) { fingers.push_back(e.finger); });
    h.input().inject(InputEvent::mouseDown({50, 50}));
    h.frames(1);
    h.input().inject(InputEvent::mouseUp({50, 50}));
    h.frames(1);
    EXPECT_EQ(fingers, std::vector<int>{0});
}

}  // namespace

namespace {

// Two fingers spreading apart pinch; two fingers moving together drag. Deltas add up to the
// change of the gap (pinch) or of the centre (drag), from the two-finger start on.
TEST(GestureTwoFingers, PinchAndTwoFingerDrag) {
    Harness h;
    GameObject* g = CreateObject("Gestures");
    auto* pinch = g->addComponent<PinchRecognizer>();
    auto* drag2 = g->addComponent<TwoFingerDragRecognizer>();
    std::vector<std::string> seen;
    float gapChange = 0;
    Vec2 centreMove{};
    pinch->onPinch.add([&](const PinchEvent& e) {
        if (seen.empty() || seen.back() != std::string("pinch ") + enumName(e.phase))
            seen.push_back(std::string("pinch ") + enumName(e.phase));
        gapChange += e.delta;
    });
    drag2->onDrag.add([&](const TwoFingerDragEvent& e) {
        if (seen.empty() || seen.back() != std::string("drag2 ") + enumName(e.phase))
            seen.push_back(std::string("drag2 ") + enumName(e.phase));
        centreMove += e.delta;
    });
    h.frames(1);
    // Spread: 200 px apart to 400 px apart, centre fixed.
    h.down({567, 375}, 0);
    h.down({767, 375}, 1);
    h.frames(1);
    for (int i = 1; i <= 10; ++i) {
        h.move({567.0f - 10 * i, 375}, 0);
        h.move({767.0f + 10 * i, 375}, 1);
        h.frames(1);
    }
    h.up(0);
    h.up(1);
    h.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"pinch Started", "pinch Updated", "pinch Ended"}));
    EXPECT_NEAR(gapChange, 200, 1e-3f);
    // Both fingers 150 px to the right: a two-finger drag, no pinch.
    seen.clear();
    gapChange = 0;
    h.down({500, 300}, 0);
    h.down({700, 300}, 1);
    h.frames(1);
    for (int i = 1; i <= 10; ++i) {
        h.move({500.0f + 15 * i, 300}, 0);
        h.move({700.0f + 15 * i, 300}, 1);
        h.frames(1);
    }
    h.up(0);
    h.up(1);
    h.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"drag2 Started", "drag2 Updated", "drag2 Ended"}));
    EXPECT_NEAR(centreMove.x, 150, 1e-3f);
    EXPECT_EQ(gapChange, 0);
}

}  // namespace
