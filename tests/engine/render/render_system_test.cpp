/*
 * Checks the render system by the pixels it puts out: each test builds a small scene with the
 * fixture's helpers, runs rt->frame(), saves a screenshot in the fixture's directory and reads it
 * back as a Picture. A headless target or a window has to be open before a screenshot can succeed.
 * Sprites are mostly probed at world points through at(), so those expectations follow the camera,
 * while overlays and text are probed in screen pixels. FlatSquare adds a second Renderer kind, so
 * that sorting can be checked between kinds.
 */
#include <gtest/gtest.h>

#include "engine/data/project.h"
#include "engine/render/draw_context.h"
#include "engine/render/screen_fade.h"
#include "engine/render/text.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

const Rgba kBlack{0, 0, 0, 255}, kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kGreenPx{0, 255, 0, 255},
    kYellowPx{255, 255, 0, 255}, kWhitePx{255, 255, 255, 255};

// A renderer of another kind: a flat square of one colour, drawn as a triangle mesh.
struct FlatSquare : Renderer {
    Color color{0, 1, 0, 1};
    // Half the side: the default gives a 2 x 2 square, the same size as kRed at scale 2, so in the
    // sort test either one hides the other completely.
    float half = 1;
    Rect worldBounds() const override {
        Vec3 p = transform().position();
        // Lower left corner and size, matching the corners draw() uses: at (3, 1) with half 1 this
        // is {2, 0, 2, 2}.
        return {p.x - half, p.y - half, 2 * half, 2 * half};
    }
    void draw(DrawContext& ctx) override {
        Vec3 p = transform().position();
        const DrawVertex v[4] = {{{p.x - half, p.y - half}, color},
                                 {{p.x + half, p.y - half}, color},
                                 {{p.x + half, p.y + half}, color},
                                 {{p.x - half, p.y + half}, color}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. With no texture the vertex
        // colours alone decide the result.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        ctx.drawGeometry(v, idx, nullptr);
    }
};

// What the frame shows at a world point, through the camera's own conversion.
Rgba at(const Picture& pic, const Camera& cam, Vec2 world) {
    Vec3 s = cam.worldToScreenPoint({world.x, world.y, 0});
    return pic.pixel(s.x, s.y);
}

// The parameter picks the projection: true is orthographic, false is perspective.
struct RenderScreenshot : RenderFixture, ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(RenderScreenshot, HeadlessPngShowsEachSpriteWhereTheCameraProjectsIt) {
    const bool ortho = GetParam();
    ASSERT_TRUE(render().openHeadless(320, 180));
    rt->setDrawing(false);  // as headless runs do: the screenshot draws its own frame
    // One probe table serves both projections, because at() asks this camera where each world
    // point lands. The field of view of 75 matters to the perspective run.
    Camera* cam = makeCamera({0, 0, -10}, ortho, 75);
    makeSprite("red", kRed, {-3, 0, 0}, 2);  // 2 x 2
    makeSprite("blue", kBlue, {3, 1, 0});    // circle of radius 1
    SpriteRenderer* tiles = makeSprite("tiles", kRed, {0, -3.5f, 0});
    tiles->drawMode = SpriteDrawMode::Tiled;
    // Tiled mode repeats the 1 x 1 square over 6 x 1 units centred on x = 0, so the tiles run from
    // x = -3 to 3.
    tiles->size = {6, 1};
    SpriteRenderer* flat = makeSprite("flat", "", {-3, 3, 0}, 100);  // a 1x1 run-time texture: 1 world unit
    flat->setTexture(Texture::create(1, 1, Color::white()));
    // The tint multiplies the white texel, which gives yellow.
    flat->color = {1, 1, 0, 1};
    SpriteRenderer* flipped =
        makeSprite("flipped", "sprites/test_bar_green.svg", {3, 3, 0});  // yellow end left
    flipped->flipX = true;
    rt->frame(kFrame);
    // No frame has been drawn yet, so the picture below can only come from the drawing
    // screenshot() does itself.
    EXPECT_EQ(render().framesDrawn(), 0u);

    const std::string path = file("shot.png");
    ASSERT_TRUE(render().screenshot(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 320);
    EXPECT_EQ(pic.height(), 180);
    struct Probe {
        const char* what;
        Vec2 world;
        Rgba colour;
    };
    // Points sit just inside or outside an edge. Red covers x -4 to -2, so -2.1 hits and -1.8
    // misses. The point (3.85, 1.85) is 0.85 from the circle's centre on both axes: inside its
    // box, but about 1.2 away and so beyond the radius of 1.
    const Probe probes[] = {
        {"red centre", {-3, 0}, kRedPx},
        {"red near its top-right corner", {-2.1f, 0.9f}, kRedPx},
        {"just right of red", {-1.8f, 0}, kBlack},
        {"blue centre", {3, 1}, kBluePx},
        {"outside the circle in its box corner", {3.85f, 1.85f}, kBlack},
        {"empty sky", {0, 1}, kBlack},
        {"first tile", {-2.5f, -3.5f}, kRedPx},
        {"last tile", {2.5f, -3.5f}, kRedPx},
        {"past the tiled size", {3.4f, -3.5f}, kBlack},
        {"tinted run-time texture", {-3, 3}, kYellowPx},
        {"flipped bar: yellow end on the right", {4.6f, 3}, kYellowPx},
        {"flipped bar: green on the left", {1.6f, 3}, Rgba{0, 192, 0, 255}},
    };
    for (const Probe& p : probes) EXPECT_PRED3(near, at(pic, *cam, p.world), p.colour, 3) << p.what;
}

INSTANTIATE_TEST_SUITE_P(Render, RenderScreenshot, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST_F(RenderFixture, RenderScreenshotFromAWindowAndWithNothingOpen) {
    makeCamera();
    makeSprite("red", kRed, {0, 0, 0}, 2);
    // Has to come before openWindow(), while there is no target. It also runs on machines where
    // the rest of the test is skipped.
    EXPECT_FALSE(render().screenshot(file("none.png"))) << "nothing to draw into";
    if (!render().openWindow(200, 100, "shot")) GTEST_SKIP() << "no video driver";
    rt->frame(kFrame);
    ASSERT_TRUE(render().screenshot(file("window.png")));
    Picture pic(file("window.png"));
    ASSERT_TRUE(pic.ok());
    // The picture takes the window's size, not the 320 x 180 the fixture gives Screen.
    EXPECT_EQ(pic.width(), 200);
    EXPECT_EQ(pic.height(), 100);
    // The camera looks at the origin, so the sprite there lands in the middle of the 200 x 100
    // window.
    EXPECT_PRED3(near, pic.pixel(100, 50), kRedPx, 3);
    EXPECT_PRED3(near, pic.pixel(5, 5), kBlack, 3);
}

// ---- one draw order for every renderer kind ----

namespace {
// One sprite and one square at the same place; top is the colour that must show where they
// overlap, red for the sprite and green for the square.
struct SortCase {
    const char* name;
    const char* spriteLayer;
    int spriteOrder;
    const char* squareLayer;
    int squareOrder;
    bool spriteFirst;  // creation order breaks ties
    Rgba top;
};
const SortCase kSort[] = {
    {"higher order on top", "Default", 2, "Default", 1, true, kRedPx},
    {"higher order on top, other kind", "Default", 1, "Default", 2, true, kGreenPx},
    {"layer beats order", "Front", -5, "Default", 100, true, kRedPx},
    {"earlier layer below", "Back", 100, "Default", 0, true, kGreenPx},
    {"tie: later made is on top", "Default", 0, "Default", 0, true, kGreenPx},
    {"tie, other creation order", "Default", 0, "Default", 0, false, kRedPx},
    {"unknown layer sorts as Default", "NoSuchLayer", 1, "Default", 0, true, kRedPx},
    {"unknown layer is above Back", "NoSuchLayer", 0, "Back", 50, true, kRedPx},
};
}  // namespace

TEST_F(RenderFixture, RenderSortOrderTableAcrossRendererKinds) {
    ProjectData& project = ProjectData::instance();
    const std::vector<std::string> saved = project.sortingLayers;
    // Position in this list decides before sortingOrder does: Front at order -5 still covers
    // Default at order 100.
    project.sortingLayers = {"Back", "Default", "Front"};
    ASSERT_TRUE(render().openHeadless(160, 90));
    Camera* cam = makeCamera();
    for (const SortCase& c : kSort) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* sprite = nullptr;
        FlatSquare* square = nullptr;
        // Kept as a lambda so that the square can be made before or after the sprite. With equal
        // layer and order, the one made later ends up on top.
        auto makeSquare = [&] {
            square = CreateObject("square")->addComponent<FlatSquare>();
            square->sortingLayerName = c.squareLayer;
            square->sortingOrder = c.squareOrder;
        };
        if (!c.spriteFirst) makeSquare();
        sprite = makeSprite("sprite", kRed, {0, 0, 0}, 2);
        sprite->sortingLayerName = c.spriteLayer;
        sprite->sortingOrder = c.spriteOrder;
        if (c.spriteFirst) makeSquare();
        rt->frame(kFrame);
        ASSERT_TRUE(render().screenshot(file("sort.png")));
        Picture pic(file("sort.png"));
        EXPECT_PRED3(near, at(pic, *cam, {0, 0}), c.top, 3);
        // The comparison function must agree with the picture: the sprite is drawn first exactly
        // when the square's green is on top.
        EXPECT_EQ(Renderer::drawsBefore(*sprite, *square), c.top == kGreenPx);
        // Both go at once, so the next case sees only its own pair. The camera stays for the whole
        // table.
        DestroyImmediate(&sprite->gameObject());
        DestroyImmediate(&square->gameObject());
    }
    project.sortingLayers = saved;
}

// ---- overlays: after every camera, by order; the full-screen fade ----

TEST_F(RenderFixture, RenderOverlaysRunInOrderAfterTheScene) {
    ASSERT_TRUE(render().openHeadless(160, 90));
    makeCamera();
    makeSprite("red", kRed, {0, 0, 0}, 20);  // covers the view
    std::vector<int> ran;
    const Rect left{0, 0, 80, 90};
    // Order 5 is registered before order 1, so the expected {1, 5} can only come from sorting by
    // number, not from the order of the calls.
    render().addOverlay(5, [&](DrawContext& ctx) {
        ran.push_back(5);
        ctx.drawRectScreen(left, {0, 0, 1, 1});
    });
    render().addOverlay(1, [&](DrawContext& ctx) {
        ran.push_back(1);
        ctx.drawRectScreen({0, 0, 160, 90}, {0, 1, 0, 1});
    });
    const int removed = render().addOverlay(9, [&](DrawContext& ctx) { ran.push_back(9); });
    // The value addOverlay() returns is the handle for removal. Had this overlay stayed, 9 would
    // show up in ran.
    render().removeOverlay(removed);
    rt->frame(kFrame);
    // Compared before the screenshot, which may draw a frame of its own and so run the overlays
    // again.
    EXPECT_EQ(ran, (std::vector<int>{1, 5}));
    ASSERT_TRUE(render().screenshot(file("overlay.png")));
    Picture pic(file("overlay.png"));
    // The left half gets green and then blue, so blue shows at x = 20. At x = 140 only the green
    // covers the red sprite.
    EXPECT_PRED3(near, pic.pixel(20, 80), kBluePx, 3) << "order 5 over order 1, rectangle y up";
    EXPECT_PRED3(near, pic.pixel(140, 10), kGreenPx, 3) << "overlays cover the scene";
}

TEST_F(RenderFixture, RenderScreenFadeCoversEverythingWithItsAlpha) {
    ASSERT_TRUE(render().openHeadless(160, 90));
    makeCamera();
    makeSprite("red", kRed, {0, 0, 0}, 2);
    // Stands in for the interface: a blue square in the bottom left corner, which the fade must
    // cover as well.
    auto ui = render().addOverlay(RenderSystem::kOverlayInterface, [](DrawContext& ctx) {
        ctx.drawRectScreen({0, 0, 20, 20}, {0, 0, 1, 1});
    });
    struct FadeCase {
        float alpha;
        Rgba sky, sprite, ui;
    };
    // A fade given only an alpha is white. At 0.5 each channel goes halfway to 255: black becomes
    // 128, 128, 128 and red becomes 255, 128, 128.
    const FadeCase cases[] = {
        {0, kBlack, kRedPx, kBluePx},
        {0.5f, {128, 128, 128, 255}, {255, 128, 128, 255}, {128, 128, 255, 255}},
        {1, kWhitePx, kWhitePx, kWhitePx},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.alpha);
        // Lives for one pass of the loop, so each case has a single fade, and none is left for the
        // frame after the loop.
        ScreenFade fade(c.alpha);
        rt->frame(kFrame);
        ASSERT_TRUE(render().screenshot(file("fade.png")));
        Picture pic(file("fade.png"));
        EXPECT_PRED3(near, pic.pixel(150, 80), c.sky, 3);
        EXPECT_PRED3(near, pic.pixel(80, 45), c.sprite, 3);
        EXPECT_PRED3(near, pic.pixel(10, 10), c.ui, 3) << "the fade is drawn over the interface";
    }
    rt->frame(kFrame);
    ASSERT_TRUE(render().screenshot(file("after.png")));
    EXPECT_PRED3(near, Picture(file("after.png")).pixel(150, 80), kBlack, 3) << "a destroyed fade is gone";
    render().removeOverlay(ui);
}

// ---- text ----

TEST_F(RenderFixture, RenderTextDrawsLatinAndChineseGlyphs) {
    ASSERT_TRUE(Text::available());
    // Without the CJK fallback both would be the same missing-glyph box.
    auto bao = Text::render("宝", 32), shi = Text::render("石", 32);
    ASSERT_TRUE(bao && shi);
    // Counts pixels more than half opaque, so that a blank texture or a faint edge does not pass
    // for a glyph.
    auto covered = [](Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.getPixel(x, y).a > 0.5f;
        return n;
    };
    EXPECT_GT(covered(*bao), 50);
    // A different size already settles it. The loops read pixels only when the sizes are equal, so
    // every index is valid in both textures, and they stop at the first difference.
    bool differ = bao->width() != shi->width() || bao->height() != shi->height();
    for (int y = 0; !differ && y < bao->height(); ++y)
        for (int x = 0; !differ && x < bao->width(); ++x)
            differ = bao->getPixel(x, y).a != shi->getPixel(x, y).a;
    EXPECT_TRUE(differ);
    const Vec2 one = Text::measure("塔顶11", 32), two = Text::measure("塔顶11\n塔顶11", 32);
    EXPECT_GT(one.x, 64);
    // A line break adds one full line height, while the width is that of the widest line, here the
    // same for both.
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_EQ(Text::render("", 32), nullptr);
    // The bytes FF and FE never occur in valid UTF-8. Such text must still give a texture; only
    // empty text gives null.
    EXPECT_NE(Text::render("bad \xff\xfe bytes", 20), nullptr);

    ASSERT_TRUE(render().openHeadless(200, 100));
    makeCamera();
    render().addOverlay(0, [](DrawContext& ctx) {
        // The pivot of 0.5, 0.5 centres the text on (100, 50), the middle of the 200 x 100 target.
        ctx.drawTextScreen("HH宝", {100, 50}, 40, {1, 1, 0, 1}, {0.5f, 0.5f});
    });
    rt->frame(kFrame);
    ASSERT_TRUE(render().screenshot(file("text.png")));
    Picture pic(file("text.png"));
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgba p = pic.pixel(x, y);
            // Only strong yellow counts, so soft glyph edges darkened by the black background are
            // ignored. The box allows x from 41 to 159 and y from 21 to 79; strong yellow beyond
            // it means the text is misplaced or too large.
            if (p.r > 200 && p.g > 200 && p.b < 50)
                (std::abs(x - 100) < 60 && std::abs(y - 50) < 30 ? yellow : elsewhere)++;
        }
    EXPECT_GT(yellow, 100) << "tinted text around the anchor";
    EXPECT_EQ(elsewhere, 0);
}
