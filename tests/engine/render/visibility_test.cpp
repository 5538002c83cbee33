/*
 * Pins down when renderers report becoming visible or invisible, and what isVisible answers before
 * a frame has run. Small components write each callback with its frame number into one shared log,
 * and the tests compare the whole log as a string, so order, count and frame all matter. The
 * parameterised tests run with drawing switched off, with an offscreen target and with a window,
 * and expect the same log from each. Changes made between two frames are reported in the frame
 * that follows, which is how the expected numbers are worked out.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// One log for all components, reachable from callbacks that know nothing of the fixture. It
// outlives a single test, so SetUp has to empty it.
std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}
std::string joinedEvents() {
    std::string s;
    for (auto& e : events()) s += (s.empty() ? "" : " ") + e;
    return s;
}

// Logs its visibility callbacks and raises them as events for other components.
struct VisibilityProbe : Component {
    Event<> becameVisible;
    void Start() override { events().push_back("Start@" + std::to_string(Time::frameCount())); }
    void OnBecameVisible() override {
        events().push_back("visible@" + std::to_string(Time::frameCount()));
        // Raised after the log entry, so a subscriber's "heard" always follows the "visible" that
        // caused it.
        becameVisible();
    }
    void OnBecameInvisible() override {
        events().push_back("invisible@" + std::to_string(Time::frameCount()));
    }
};

// Subscribes to a probe in Start, the way scene managers hook visibility.
struct Listener : Component {
    Handle<VisibilityProbe> target;
    void Start() override {
        events().push_back("listen");
        // The subscription is made only in Start, so "heard" appears for the first edge only if
        // that edge is held back until Start has run.
        if (target) target->becameVisible.add(this, [] { events().push_back("heard"); });
    }
};

// Creates a visible sprite with a probe from Update on the given frame.
struct Spawner : Component {
    uint64_t onFrame = 3;
    void Update() override {
        // Equality, not "at least", so exactly one object is spawned.
        if (Time::frameCount() != onFrame) return;
        GameObject* o = CreateObject("spawned");
        o->addComponent<SpriteRenderer>()->setSprite(kRed);
        o->addComponent<VisibilityProbe>();
    }
};

enum class Target { Undrawn, Offscreen, Window };

struct RenderVisibility : RenderFixture, ::testing::WithParamInterface<Target> {
    void SetUp() override {
        // Must run before the switch, which uses the runtime the base fixture sets up.
        RenderFixture::SetUp();
        events().clear();
        switch (GetParam()) {
            case Target::Undrawn:
                // Frames still run and visibility is still worked out, but nothing is drawn.
                rt->setDrawing(false);
                break;
            case Target::Offscreen:
                ASSERT_TRUE(render().openHeadless(320, 180));
                break;
            case Target::Window:
                // A machine without a display skips the window variant instead of failing it; a
                // skip in SetUp also keeps the test body from running.
                if (!render().openWindow(320, 180, "visibility")) GTEST_SKIP() << "no video driver";
                break;
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(kFrame);
    }
};

}  // namespace

TEST_P(RenderVisibility, VisibleAtStartFiresOnceAfterStartSubscribedThenEdgesOnly) {
    makeCamera();
    SpriteRenderer* target = makeSprite("target", kRed, {0, 0, 0});
    auto* probe = target->gameObject().addComponent<VisibilityProbe>();
    // The manager is created after the target, yet its Start must still come before the target's
    // first visibility callback.
    CreateObject("manager")->addComponent<Listener>()->target = probe;

    frames(5);
    // Both Starts come before the edge, and the remaining four frames add nothing because the
    // state does not change.
    EXPECT_EQ(joinedEvents(), "Start@1 listen visible@1 heard");
    events().clear();

    // Frames 1 to 5 are over, so this move shows in frame 6. Three frames later the move back
    // shows in frame 9.
    target->transform().setPosition({30, 0, 0});
    frames(3);
    target->transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(joinedEvents(), "invisible@6 visible@9 heard");
    // Guards against the drawn variants passing without having drawn.
    if (GetParam() != Target::Undrawn) {
        EXPECT_GT(render().framesDrawn(), 0u);
    }
}

TEST_P(RenderVisibility, RendererMadeDuringUpdateReportsAfterItsOwnStart) {
    makeCamera();
    CreateObject("spawner")->addComponent<Spawner>();
    frames(6);
    // Spawned in the Update of frame 3, the object starts in frame 4 and reports in that same
    // frame, after its Start.
    EXPECT_EQ(joinedEvents(), "Start@4 visible@4");
}

TEST_P(RenderVisibility, EdgesFollowEnabledActiveCameraAndQuit) {
    Camera* cam = makeCamera();
    SpriteRenderer* target = makeSprite("target", kRed, {0, 0, 0});
    target->gameObject().addComponent<VisibilityProbe>();
    frames(1);
    target->setEnabled(false);  // a disabled renderer is seen by no camera
    frames(1);
    target->setEnabled(true);
    frames(1);
    // Frame 4 therefore logs nothing, not even "invisible". Reactivating still counts as a new
    // appearance, which gives visible@5 straight after visible@3.
    target->gameObject().setActive(false);  // an inactive object hears nothing
    frames(1);
    target->gameObject().setActive(true);
    frames(1);
    cam->transform().setPosition({50, 0, -10});  // the camera leaves
    frames(1);
    cam->transform().setPosition({0, 0, -10});
    frames(1);
    EXPECT_EQ(joinedEvents(), "Start@1 visible@1 invisible@2 visible@3 visible@5 invisible@6 visible@7");

    events().clear();
    // Asked for before the move, so the sprite leaves the view with the quit already pending.
    rt->requestQuit();
    target->transform().setPosition({30, 0, 0});
    frames(2);
    EXPECT_EQ(joinedEvents(), "") << "no visibility callbacks once the application quits";
}

INSTANTIATE_TEST_SUITE_P(Render, RenderVisibility,
                         ::testing::Values(Target::Undrawn, Target::Offscreen, Target::Window),
                         [](const auto& info) {
                             // gtest needs a distinct name for each parameter. The default branch
                             // serves Window and gives every path a return value.
                             switch (info.param) {
                                 case Target::Undrawn:
                                     return "Undrawn";
                                 case Target::Offscreen:
                                     return "Offscreen";
                                 default:
                                     return "Window";
                             }
                         });

// ---- isVisible: geometric, answered before anything is drawn ----

namespace {
// The defaults describe a red sprite in full view of an enabled camera, so a visible case can stop
// after its position. A hidden case must spell out all fields up to expected, which comes last.
struct VisibleCase {
    const char* name;
    bool ortho;
    Vec3 spritePos;
    const char* sprite = kRed;
    int layer = 0;
    uint32_t cullingMask = 0xffffffffu;
    bool cameraEnabled = true;
    bool rendererEnabled = true;
    bool expected = true;
};
// Screen 320 x 180, camera at z -10: orthographic size 5 sees x in +-8.889; perspective 75 degrees
// sees x in +-13.641 at z 0.
const VisibleCase kVisible[] = {
    {"ortho in view", true, {0, 0, 0}},
    {"ortho partly inside the right edge", true, {9.3f, 0, 0}},
    {"ortho just outside the right edge", true, {9.5f, 0, 0}, kRed, 0, ~0u, true, true, false},
    {"ortho below the bottom edge", true, {0, -5.6f, 0}, kRed, 0, ~0u, true, true, false},
    {"layer not in the culling mask", true, {0, 0, 0}, kRed, 5, ~(1u << 5), true, true, false},
    {"layer in the culling mask", true, {0, 0, 0}, kRed, 5, 1u << 5},
    {"camera disabled", true, {0, 0, 0}, kRed, 0, ~0u, false, true, false},
    {"renderer disabled", true, {0, 0, 0}, kRed, 0, ~0u, true, false, false},
    {"no image", true, {0, 0, 0}, "", 0, ~0u, true, true, false},
    {"ortho behind the camera", true, {0, 0, -20}, kRed, 0, ~0u, true, true, false},
    {"perspective inside the wider view", false, {13, 0, 0}},
    {"perspective outside", false, {15, 0, 0}, kRed, 0, ~0u, true, true, false},
    {"perspective farther away sees more", false, {15, 0, 10}},
    {"perspective behind the camera", false, {0, 0, -20}, kRed, 0, ~0u, true, true, false},
    {"perspective beyond the far plane", false, {0, 0, 2000}, kRed, 0, ~0u, true, true, false},
};
}  // namespace

TEST_F(RenderFixture, RenderIsVisibleTableBeforeTheFirstFrame) {
    // No frame is run anywhere in this loop, so isVisible has to work from the current camera and
    // transforms, not from results kept by a frame.
    for (const VisibleCase& c : kVisible) {
        SCOPED_TRACE(c.name);
        Camera* cam = makeCamera({0, 0, -10}, c.ortho, 75);
        cam->cullingMask = c.cullingMask;
        cam->setEnabled(c.cameraEnabled);
        SpriteRenderer* r = makeSprite("s", c.sprite, c.spritePos);
        r->gameObject().setLayer(c.layer);
        r->setEnabled(c.rendererEnabled);
        // The red square reaches 0.5 to each side. In the orthographic view, at x 9.3 its left
        // edge is at 8.8, inside 8.889; at 9.5 it is at 9.0, outside. In perspective, x 15 is out
        // of view at z 0, but at z 10 the distance has doubled and the view reaches 27.28.
        EXPECT_EQ(r->isVisible(), c.expected);
        // Destroyed at once, not at the end of a frame, since no frame comes. A camera left over
        // from one case could see the next case's sprite.
        DestroyImmediate(&cam->gameObject());
        DestroyImmediate(&r->gameObject());
    }
}

// ---- edges only where someone hears them ----

TEST_P(RenderVisibility, ARendererNobodyHearsTakesUpItsStateSilentlyWhenAListenerArrives) {
    makeCamera();
    SpriteRenderer* target = makeSprite("target", kRed, {0, 0, 0});
    frames(3);  // on screen, with no component that hears visibility
    // Frame 4 starts the probe, and the state it meets is already "visible". Only the move after
    // frame 5 makes an edge, reported in frame 6.
    target->gameObject().addComponent<VisibilityProbe>();
    frames(2);
    EXPECT_EQ(joinedEvents(), "Start@4") << "already visible: no edge for the newcomer";
    target->transform().setPosition({30, 0, 0});
    frames(1);
    EXPECT_EQ(joinedEvents(), "Start@4 invisible@6");
}

TEST_P(RenderVisibility, AListenerAddedWhileTheRendererIsOffHearsItComeOn) {
    makeCamera();
    SpriteRenderer* target = makeSprite("target", kRed, {0, 0, 0});
    frames(2);  // on screen, unheard
    // Nobody hears the sprite go off in frame 3. When the probe starts in frame 4 the state is
    // "not visible", so switching on again is a real edge in frame 5.
    target->setEnabled(false);
    frames(1);
    target->gameObject().addComponent<VisibilityProbe>();
    frames(1);
    target->setEnabled(true);
    frames(1);
    EXPECT_EQ(joinedEvents(), "Start@4 visible@5");
}

TEST_P(RenderVisibility, MovesOfAParentOrOfTheCameraReachTheEdges) {
    Camera* cam = makeCamera();
    GameObject* rig = CreateObject("rig");
    GameObject* camHolder = CreateObject("camHolder");
    cam->transform().setParent(camHolder);
    SpriteRenderer* target = makeSprite("target", kRed, {0, 0, 0});
    target->transform().setParent(rig);
    target->gameObject().addComponent<VisibilityProbe>();
    frames(1);
    // Only the parent moves; the sprite's own local position stays the same, so a check that
    // watched the sprite's transform alone would miss this.
    rig->transform().setPosition({30, 0, 0});  // the sprite leaves with its parent
    frames(1);
    camHolder->transform().setPosition({30, 0, 0});  // the camera follows through its parent
    frames(1);
    // The sprite is still at 30, so it lies 9.6 from the camera. Its near edge is at 9.6 - 0.5 =
    // 9.1, past the half width of 8.889.
    camHolder->transform().setPosition({39.6f, 0, 0});  // the 1-unit square is just out of view
    frames(1);
    // Nothing moves here, only the picture's size: 9.6 - 1 = 8.6 is inside 8.889 again. The edge
    // shows that changed bounds count as well as changed positions.
    target->setSprite(kBlue);  // the 2-unit circle reaches back in
    frames(1);
    camHolder->transform().setEulerAngles({0, 0, 45});  // turned: the general test decides
    camHolder->transform().setPosition({60, 0, 0});
    frames(1);
    EXPECT_EQ(joinedEvents(), "Start@1 visible@1 invisible@2 visible@3 invisible@4 visible@5 invisible@6");
}
