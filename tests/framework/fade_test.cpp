// The white overlay: its opacity per frame, and that it covers the scene and the interface.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_system.h"
#include "framework/framework_world.h"
#include "game/framework/managers/fade_scene.h"

using game::FadeScene;

TEST(FadeOverlay, OpacityPerFrameTable) {
    enum Start { ToWhite, FromWhite, Stay };
    struct Case {
        const char* what;
        Start first;
        int firstFrames;
        Start second;  // started after firstFrames (Stay = none)
        int frames;
        float dt;
        float timeScale;
        float expected;
    };
    // kRate = 6: a full fade in 1/6 s.
    const Case cases[] = {
        {"to white, 10 frames of 1/60", ToWhite, 0, Stay, 10, 1 / 60.f, 1, 1.0f},
        {"to white, 5 frames of 1/60", ToWhite, 0, Stay, 5, 1 / 60.f, 1, 0.5f},
        {"from white, 5 frames of 1/60", FromWhite, 0, Stay, 5, 1 / 60.f, 1, 0.5f},
        {"to white mid from-white jumps to clear first", FromWhite, 5, ToWhite, 2, 1 / 60.f, 1, 0.2f},
        {"from white after a finished to-white", ToWhite, 12, FromWhite, 0, 1 / 60.f, 1, 1.0f},
        {"time scale 0 holds", ToWhite, 0, Stay, 30, 1 / 60.f, 0, 0.0f},
        {"clamped at white", ToWhite, 0, Stay, 60, 1 / 30.f, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime rt;
        FadeScene& f = FadeScene::Instance();
        // The overlay is created before this frame, so its start-up is over before the first fade
        // is asked for and does not use up a counted frame.
        rt.frame(1 / 60.f);  // the overlay starts
        auto start = [](Start s) {
            if (s == ToWhite)
                FadeScene::FadeToWhite();
            else if (s == FromWhite)
                FadeScene::FadeFromWhite();
        };
        start(c.first);
        for (int i = 0; i < c.firstFrames; ++i) rt.frame(1 / 60.f);
        if (c.second != Stay) {
            start(c.second);
            // The jump to clear happens inside the call itself, so it is checked before another
            // frame runs.
            if (c.second == ToWhite) EXPECT_FLOAT_EQ(f.alpha(), 0);
        }
        // The scale is set after the first fade's frames, so it affects only the measured ones. It
        // is put back to 1 before the next case, because it is set through a static function and
        // not on this runtime.
        engine::Time::setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) rt.frame(c.dt);
        engine::Time::setTimeScale(1);
        EXPECT_NEAR(f.alpha(), c.expected, 1e-4);
        EXPECT_EQ(f.gameObject().name(), "Fade Scene");
        EXPECT_TRUE(f.gameObject().persistent());
    }
}

TEST(FadeOverlay, CoversSceneAndInterface) {
    fwtest::WorldOptions o;
    o.render = true;
    fwtest::World w(o);
    // The scene is red and the interface rectangle blue, so the colour of the centre pixel tells
    // which layer is on top: red or blue would mean that the white overlay lies too low or is not
    // drawn.
    w.writeScene("Red", R"({ "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera",
        "orthographic": true, "orthographicSize": 5, "backgroundColor": "#FF0000FF" } ] })");
    ASSERT_TRUE(w.h().loadScene("Red"));
    auto* rs = w.rt().subsystem<engine::RenderSystem>();
    ASSERT_NE(rs, nullptr);
    // This rectangle stands in for the interface and covers the whole screen at the interface's
    // place in the drawing order.
    rs->addOverlay(engine::RenderSystem::kOverlayInterface, [](engine::DrawContext& ctx) {
        ctx.drawRectScreen(
            {0, 0, static_cast<float>(ctx.screenWidth()), static_cast<float>(ctx.screenHeight())},
            {0, 0, 1, 1});
    });
    FadeScene::StayWhite();
    w.h().frames(2);
    const std::string png = w.assets() + "/shot.png";
    std::string err;
    ASSERT_TRUE(w.h().session().screenshot(png, err)) << err;
    rendertest::Picture pic(png);
    ASSERT_TRUE(pic.ok());
    // One pixel is enough, because the red background, the blue rectangle and the overlay are all
    // meant to fill the screen.
    EXPECT_TRUE(rendertest::near(pic.pixel(pic.width() / 2.f, pic.height() / 2.f), {255, 255, 255, 255}))
        << pic.pixel(pic.width() / 2.f, pic.height() / 2.f);
}
