// Pictures drawn as copies of rasters made at the size they are drawn: what reaches the screen
// (edges, tiles without seams, mirroring) and what is kept in memory.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/span_raster.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// A PNG of `w` x 1 pixels, red on the left half and blue on the right, written to `path`.
void writeHalves(const std::string& path, int w) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{w / 2, 0, w - w / 2, 1};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

const Rgba kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kBlackPx{0, 0, 0, 255};

}  // namespace

TEST_F(RenderFixture, RenderSpriteIsRasterisedAtItsDrawnSizeAndItsMemoryCopyLetGo) {
    ASSERT_TRUE(render().openHeadless(320, 180));  // orthographic size 5: 18 px per unit
    makeCamera();
    SpriteRenderer* r = makeSprite("s", kRed, {0, 0, 0}, 2);  // 2 x 2 units: 36 x 36 px
    for (int i = 0; i < 3; ++i) render().renderFrame();
    Texture* t = r->texture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rasterCopies(), 1) << "one raster, at the drawn size";
    EXPECT_FALSE(t->pixelsInMemory()) << "the file's pixels are not kept beside the drawn copy";
    ASSERT_TRUE(render().screenshot(file("square.png")));
    Picture p(file("square.png"));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.pixel(160, 90), kRedPx);
    EXPECT_EQ(p.pixel(142.5f, 90), kRedPx) << "left edge";
    EXPECT_EQ(p.pixel(177.5f, 90), kRedPx) << "right edge";
    EXPECT_EQ(p.pixel(140.5f, 90), kBlackPx);
    EXPECT_EQ(p.pixel(179.5f, 90), kBlackPx);

    // Reading pixels brings the memory copy back (from the file) and keeps it from then on.
    EXPECT_EQ(t->getPixel(t->width() / 2, t->height() / 2), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(t->pixelsInMemory());
}

TEST_F(RenderFixture, RenderTiledSpriteCoversItsAreaWithoutSeams) {
    ASSERT_TRUE(render().openHeadless(320, 180));
    makeCamera();
    // Tiles of 1.1 units are 19.8 px: their edges fall between pixels.
    SpriteRenderer* r = makeSprite("tiles", kRed, {0, 0, 0}, 1.1f);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {7.5f, 1};
    for (int i = 0; i < 3; ++i) render().renderFrame();
    ASSERT_TRUE(render().screenshot(file("tiles.png")));
    Picture p(file("tiles.png"));
    ASSERT_TRUE(p.ok());
    const float half = 7.5f * 1.1f * 18 / 2;
    for (float x = 160 - half + 1.5f; x < 160 + half - 1.5f; x += 1) {
        SCOPED_TRACE(x);
        ASSERT_EQ(p.pixel(x, 90), kRedPx);
    }
    EXPECT_EQ(p.pixel(160 + half + 1.5f, 90), kBlackPx);
    EXPECT_EQ(r->texture()->rasterCopies(), 1) << "every tile copies from one raster";
}

TEST_F(RenderFixture, RenderMirroredAndResampledPicturesKeepTheirSides) {
    const std::string png = file("halves.png");
    writeHalves(png, 10);
    ASSERT_TRUE(render().openHeadless(320, 180));
    makeCamera();
    // 10 x 1 px is 0.1 x 0.01 units; at scale 20 and 18 px per unit it is drawn 36 x 3.6 px.
    SpriteRenderer* plain = makeSprite("plain", png, {-4, 2, 0}, 20);
    SpriteRenderer* mirrored = makeSprite("mirrored", png, {4, 2, 0}, 20);
    mirrored->flipX = true;
    for (int i = 0; i < 3; ++i) render().renderFrame();
    ASSERT_TRUE(render().screenshot(file("halves_drawn.png")));
    Picture p(file("halves_drawn.png"));
    ASSERT_TRUE(p.ok());
    const float y = 90 + 2 * 18;
    EXPECT_TRUE(near(p.pixel(160 - 4 * 18 - 12, y), kRedPx, 8)) << p.pixel(160 - 4 * 18 - 12, y);
    EXPECT_TRUE(near(p.pixel(160 - 4 * 18 + 12, y), kBluePx, 8)) << p.pixel(160 - 4 * 18 + 12, y);
    EXPECT_TRUE(near(p.pixel(160 + 4 * 18 - 12, y), kBluePx, 8)) << "mirrored: blue on the left";
    EXPECT_TRUE(near(p.pixel(160 + 4 * 18 + 12, y), kRedPx, 8));
    EXPECT_FALSE(plain->texture()->pixelsInMemory());
}

TEST_F(RenderFixture, RenderTexturesNoSceneUsesGoAfterASceneChange) {
    ASSERT_TRUE(render().openHeadless(64, 64));
    makeCamera();
    SpriteRenderer* kept = makeSprite("kept", kRed, {0, 0, 0});
    std::weak_ptr<Texture> dropped = Textures::get(kBlue);
    std::weak_ptr<Texture> held = Textures::get(kRed);
    ASSERT_TRUE(kept->texture());
    rt->afterSceneLoad();
    EXPECT_FALSE(dropped.expired()) << "kept until the new scene has drawn";
    render().renderFrame();
    EXPECT_TRUE(dropped.expired()) << "nothing uses it";
    EXPECT_FALSE(held.expired()) << "a sprite still draws it";
    EXPECT_EQ(Textures::get(kRed).get(), kept->texture()) << "still the cached one";
}

TEST_F(RenderFixture, RenderZoomDrawsScaledFromOneRasterUntilTheSizeHoldsStill) {
    ASSERT_TRUE(render().openHeadless(320, 180));
    Camera* cam = makeCamera();
    SpriteRenderer* r = makeSprite("s", kRed, {0, 0, 0}, 2);
    render().renderFrame();
    Texture* t = r->texture();
    ASSERT_TRUE(t);
    const uint64_t made = Texture::rastersMade();
    // A zoom: the square is a little smaller in every frame, each size held two frames.
    for (int i = 0; i < 40; ++i) {
        cam->orthographicSize = 5 + 0.1f * static_cast<float>(i / 2);
        render().renderFrame();
    }
    EXPECT_EQ(Texture::rastersMade() - made, 0u)
        << "drawn scaled from the raster it had, not rasterised anew";
    // Its edges are where the zoom puts them: 2 units at 180 / (2 * 6.9) px per unit.
    ASSERT_TRUE(render().screenshot(file("zoomed.png")));
    Picture p(file("zoomed.png"));
    ASSERT_TRUE(p.ok());
    const float half = 180.0f / (2 * 6.9f);
    EXPECT_EQ(p.pixel(160 - half + 1.5f, 90), kRedPx) << "left edge";
    EXPECT_EQ(p.pixel(160 + half - 1.5f, 90), kRedPx) << "right edge";
    EXPECT_EQ(p.pixel(160 - half - 1.5f, 90), kBlackPx);
    EXPECT_EQ(p.pixel(160 + half + 1.5f, 90), kBlackPx);

    // Held still, it is rasterised once more at the size it is drawn.
    for (int i = 0; i < 10; ++i) render().renderFrame();
    EXPECT_EQ(Texture::rastersMade() - made, 1u);
    for (int i = 0; i < 10; ++i) render().renderFrame();
    EXPECT_EQ(Texture::rastersMade() - made, 1u) << "and then kept";
}

TEST_F(RenderFixture, RenderTurnedTiledSpriteRunningOffScreenIsFilledOverEveryTile) {
    ASSERT_TRUE(render().openHeadless(320, 180));
    makeCamera();
    // 12 x 3 tiles of 36 px turned 20 degrees (a sloped strip of ground): its tiles at both ends,
    // top and bottom run past the screen's edges and are drawn cut to it.
    constexpr float kScale = 2, kAngle = 20, kPxPerUnit = 18 * kScale;
    SpriteRenderer* r = makeSprite("slope", kRed, {0, 0, 0}, kScale);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {12, 3};
    r->transform().setLocalEulerAngles({0, 0, kAngle});
    render().renderFrame();
    ASSERT_TRUE(render().screenshot(file("slope.png")));
    Picture p(file("slope.png"));
    ASSERT_TRUE(p.ok());
    const float c = std::cos(kAngle * 3.14159265f / 180), s = std::sin(kAngle * 3.14159265f / 180);
    int seen = 0, holes = 0;
    for (float u = -5.9f; u <= 5.9f; u += 0.05f)
        for (float v = -1.4f; v <= 1.4f; v += 0.05f) {
            const float x = 160 + (u * c - v * s) * kPxPerUnit, y = 90 + (u * s + v * c) * kPxPerUnit;
            if (x < 0 || y < 0 || x >= 320 || y >= 180) continue;
            ++seen;
            holes += p.pixel(x, y) != kRedPx;
        }
    EXPECT_GT(seen, 5000);
    EXPECT_EQ(holes, 0) << "of " << seen << " points inside the strip";
    EXPECT_EQ(p.pixel(160, 90 + 2.1f * kPxPerUnit), kBlackPx) << "above the strip";
}

// A picture stretched to cover an area (an overlay, a sky) is drawn at the size asked, not at its own
// proportions and resampled: edges stay sharp, and no picture of another size is made on the way.
TEST_F(RenderFixture, RenderSvgAskedAtOtherProportionsIsDrawnStretchedAtThatSize) {
    const char* body = R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)";
    const char* roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100px" height="100px">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" preserveAspectRatio="xMidYMid">)",
    };
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        Textures::clear();
        const std::string path = file("left_half.svg");
        std::ofstream(path) << root << body;
        auto t = Textures::get(path);
        ASSERT_TRUE(t);
        const SpanRaster* raster = t->softRasterAt(300, 60, false, false, 1);
        ASSERT_NE(raster, nullptr);
        ASSERT_EQ(raster->width(), 300);
        ASSERT_EQ(raster->height(), 60);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 60, 32, SDL_PIXELFORMAT_RGBA32);
        raster->blit({0, 0, 300, 60}, {0, 0, 300, 60}, target, {0, 0, 300, 60}, {255, 255, 255, 255});
        auto alpha = [&](int x, int y) {
            return static_cast<const Uint8*>(target->pixels)[y * target->pitch + x * 4 + 3];
        };
        for (int y : {0, 30, 59}) {
            EXPECT_EQ(alpha(0, y), 255) << "row " << y;
            EXPECT_EQ(alpha(148, y), 255) << "row " << y << ": red up to its sharp edge at 150";
            EXPECT_EQ(alpha(151, y), 0) << "row " << y;
            EXPECT_EQ(alpha(299, y), 0) << "row " << y;
        }
        SDL_FreeSurface(target);
    }
}
