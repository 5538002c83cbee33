// The developer overlay: colour tags, the console feed, the switch, debug drawing, and Dear ImGui
// frames run without a window (Chinese captions included).
#include "engine/debug/debug_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/debug/color_tags.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/debug_draw.h"
#include "engine/debug/debug_fonts.h"
#include "engine/debug/dev_gui.h"
#include "engine/debug/dev_tools.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

TEST(DebugColorTags, RunsAndTheirColours) {
    // The alpha byte 80 in hex is 128, hence 128 / 255 for half.
    const Color red{1, 0, 0, 1}, half{0, 1, 0, 128 / 255.f}, blue{0, 0, 1, 1};
    using Runs = std::vector<ColorRun>;
    struct Case {
        const char* text;
        Runs runs;
    };
    // A tag counts only with six or eight hex digits and a matching close; otherwise it stays in
    // the text as written. An inner colour replaces the outer one until its close, which brings
    // the outer colour back. With two openings and one close, the close belongs to the inner tag:
    // the outer opening and its "a" stay plain text, and "b" turns blue.
    const Case cases[] = {
        {"plain text", {{"plain text", std::nullopt}}},
        {"a <color=#FF0000FF>red</color> word",
         {{"a ", std::nullopt}, {"red", red}, {" word", std::nullopt}}},
        {"<color=#ff0000>six digits</color>", {{"six digits", red}}},
        {"<color=#FF0000FF>r<color=#00FF0080>g</color>r</color>", {{"r", red}, {"g", half}, {"r", red}}},
        {"<color=#0000FFFF>垃圾车</color>", {{"垃圾车", blue}}},
        {"<color=#FF0000FF>never closed", {{"<color=#FF0000FF>never closed", std::nullopt}}},
        {"stray</color> close", {{"stray</color> close", std::nullopt}}},
        {"<color=#GG0000FF>bad hex</color>", {{"<color=#GG0000FF>bad hex</color>", std::nullopt}}},
        {"<color=#F00>short</color>", {{"<color=#F00>short</color>", std::nullopt}}},
        {"<color=#FF0000FF>a<color=#0000FFFF>b</color>", {{"<color=#FF0000FF>a", std::nullopt}, {"b", blue}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColorTags(c.text), c.runs) << c.text;
    EXPECT_EQ(stripColorTags("x<color=#FF0000FF>y</color>z"), "xyz");
}

TEST(DebugConsoleFeed, KeepsItsCapAndUnhooksOnDestroy) {
    Harness h;
    // The flag is static and outlives the Harness, so the old value is kept and put back for later
    // tests.
    const bool was = DevTools::debugFlag();
    DevTools::setDebugFlag(true);
    // Subscribers are counted relative to this number, as others may already be listening.
    const size_t before = Log::messageEvent().count();
    auto* console = CreateObject("Console")->addComponent<DebugConsole>();
    console->capacity = 5;
    EXPECT_EQ(Log::messageEvent().count(), before + 1);
    for (int i = 0; i < 12; ++i) Log::info("line " + std::to_string(i));
    ASSERT_EQ(console->entries().size(), 5u);
    EXPECT_EQ(console->entries().front().text, "line 7");
    EXPECT_EQ(console->entries().back().text, "line 11");
    Destroy(&console->gameObject());
    // The frame lets the destruction finish before the subscription is checked.
    h.frames(1);
    EXPECT_EQ(Log::messageEvent().count(), before);
    Log::info("after");  // nothing left to receive it

    // Without the developer tools nothing subscribes at all.
    DevTools::setDebugFlag(false);
    // Checked only where debugBuild() is false; elsewhere clearing the flag is not expected to
    // keep the console off.
    if (!DevTools::debugBuild()) {
        auto* off = CreateObject("Console")->addComponent<DebugConsole>();
        EXPECT_FALSE(off->subscribed());
        EXPECT_EQ(Log::messageEvent().count(), before);
    }
    DevTools::setDebugFlag(was);
}

TEST(DebugDrawing, OffByDefaultAndDroppedEachFrame) {
    Harness h;
    ASSERT_FALSE(DebugDraw::enabled());
    // While drawing is off, shapes are not even queued.
    DebugDraw::wireRect({0, 0, 1, 1});
    DebugDraw::wireSphere({}, 1);
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);
    DebugDraw::setEnabled(true);
    DebugDraw::wireRect({0, 0, 1, 1});
    DebugDraw::wireBox({}, {1, 1, 1});
    // A rectangle queues its 4 edges and a box its 12.
    EXPECT_EQ(DebugDraw::pendingCount(), 4u + 12u);
    h.frames(1);  // headless: nothing drawn, still dropped at the end of the frame
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);
    // The switch is static, and this test itself requires it to be off at the start.
    DebugDraw::setEnabled(false);
}

class BoxPanel : public DevPanel {
  public:
    void OnDevGui() override {
        DevGui::box({100, 100, 200, 150}, "垃圾车");
        DevGui::label({100, 300, 400, 40}, "<color=#FF0000FF>红色</color> and white");
        DevGui::button({100, 400, 200, 50}, "Back");
    }
};

// On the off-screen target: outlines of the colliders through the main camera, and the panel
// drawn by the renderer backend when it is built in.
TEST(DebugDrawing, PhysicsShapesAndPanelsShowOffScreen) {
    testsupport::HarnessOptions opt;
    opt.offscreen = true;
    Harness h(opt);
    const bool was = DevTools::debugFlag();
    DevTools::setDebugFlag(true);
    GameObject* cam = CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    GameObject* crate = CreateObject("Crate");
    crate->addComponent<BoxCollider2D>()->size = {4, 2};  // edges at x = +-2: screen 517 and 817
    CreateObject("Panel")->addComponent<BoxPanel>();
    DebugDraw::setEnabled(true);
    DebugDraw::setPhysicsShapes(true);
    h.frames(1);
    const std::string path = (std::filesystem::temp_directory_path() / "dd_debug_draw.png").string();
    std::string error;
    ASSERT_TRUE(h.session().screenshot(path, error)) << error;
    DebugDraw::setEnabled(false);
    DebugDraw::setPhysicsShapes(false);
    DevTools::setDebugFlag(was);
    rendertest::Picture pic(path);
    ASSERT_TRUE(pic.ok());
    int lit = 0;
    // Five neighbouring pixels, x 515 to 519, are sampled because the thin line may land slightly
    // beside the computed edge; one lit pixel is enough.
    for (int dx = -2; dx <= 2; ++dx) lit += pic.pixel(517 + dx, 375).g > 100 ? 1 : 0;
    EXPECT_GT(lit, 0) << "the collider's left edge is outlined";
    // This is the screen centre, inside the crate, where the black background must show through.
    EXPECT_LT(pic.pixel(667, 375).g, 50) << "inside is not filled";
#ifdef DD_HAVE_IMGUI_BACKENDS
    // The middle of the panel's box: 100 + 200 / 2 and 100 + 150 / 2. The background has no red,
    // so a small amount is proof enough.
    EXPECT_GT(pic.pixel(200, 175).r, 5) << "the panel's box is drawn";
#endif
    std::filesystem::remove(path);
}

#ifdef DD_HAVE_IMGUI_BACKENDS
class ButtonPanel : public DevPanel {
  public:
    int frames = 0, clicks = 0;
    std::vector<std::string> captions;
    void OnDevGui() override {
        ++frames;
        // Buttons stack upwards in steps of 60: the first starts at y 600, the second at 540, the
        // third at 480.
        for (size_t i = 0; i < captions.size(); ++i)
            if (DevGui::button({20, 600 - 60 * static_cast<float>(i), 200, 50}, captions[i])) ++clicks;
        Vec2 scroll{};
        DevGui::beginScrollView({300, 100, 300, 200}, scroll, {300, 1000});
        // The label sits at 900 in content 1000 high, far below the 200 visible at scroll zero, so
        // this also runs the path for items out of view.
        DevGui::label({0, 900, 280, 40}, "<color=#FFFF00FF>内容</color> text", {});
        DevGui::endScrollView();
    }
};

TEST(DebugOverlayFrames, RunWithoutAWindowAndShowChineseCaptions) {
    Harness h;
    const bool was = DevTools::debugFlag();
    DevTools::setDebugFlag(true);
    DebugOverlay* overlay = DebugOverlay::current();
    ASSERT_NE(overlay, nullptr);
    // Checked before any panel exists, since the first real frame creates the context.
    EXPECT_FALSE(overlay->runFrame(nullptr)) << "no panel: no frame, no font atlas";
    EXPECT_FALSE(overlay->hasContext());

    auto* panel = CreateObject("Panel")->addComponent<ButtonPanel>();
    panel->captions = {"垃圾车", "挖掘机", "Back"};
    // Captions are registered before the frame that needs their glyphs.
    for (const std::string& c : panel->captions) DebugFonts::require(c);
    ASSERT_TRUE(overlay->runFrame(nullptr));
    EXPECT_EQ(panel->frames, 1);
    for (const std::string& c : panel->captions) EXPECT_TRUE(DebugFonts::hasGlyphs(c)) << c;
    EXPECT_FALSE(DebugFonts::hasGlyphs("\xF0\x9F\x98\x80")) << "an emoji is not in the font";

    // A click through the input system's pointer: down on the first button, then up.
    h.down({120, 625});
    h.frames(1);
    overlay->runFrame(nullptr);
    h.up();
    h.frames(1);
    overlay->runFrame(nullptr);
    // One more frame without input shows that the click is not counted again.
    overlay->runFrame(nullptr);
    EXPECT_EQ(panel->clicks, 1);

    // Word-wrapped heights grow with the text.
    DevStyle s;
    const float one = DevGui::wrappedHeight("short", 200, s);
    // The text has no spaces, so wrapping has to break inside the word.
    const float many = DevGui::wrappedHeight(std::string(200, 'w'), 200, s);
    EXPECT_GT(one, 0);
    EXPECT_GT(many, 3 * one);

    DevTools::setDebugFlag(false);
    // The panel still exists here, so the refusal comes from the cleared flag and not from a lack
    // of panels.
    if (!DevTools::debugBuild()) EXPECT_FALSE(overlay->runFrame(nullptr)) << "a child's build has no panels";
    DevTools::setDebugFlag(was);
}
#endif

}  // namespace
