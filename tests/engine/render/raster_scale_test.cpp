// Pictures whose drawn size changes in every frame (a pulse, a camera zoom) are drawn from rasters
// close to that size: never stretched blocky from a small one, and without a raster made per frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Pixels of the square of side `side` around (x, y) that differ by more than a third of full
// scale in some channel between `a` and `b`'s square around (x + dx, y).
int differingPixels(const Picture& p, float x, float y, float dx, float side) {
    int differing = 0;
    for (float v = -side / 2; v <= side / 2; v += 1)
        for (float u = -side / 2; u <= side / 2; u += 1) {
            const Rgba a = p.pixel(x + u, y + v), b = p.pixel(x + dx + u, y + v);
            differing += !near(a, b, 85);
        }
    return differing;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(RenderFixture, RenderPictureGrowingEveryFrameLooksLikeOneDrawnFreshAtItsSize) {
    ASSERT_TRUE(render().openHeadless(320, 180));  // 18 px per unit
    makeCamera();
    const std::string circle = fileText(Paths::assets() + "/" + kBlue);  // 2 x 2 units
    ASSERT_FALSE(circle.empty());
    // On the left a circle grows in every frame from 11 px to 140 px across; on the right, at each
    // check, the same picture from a file never drawn before, so rasterised at the size it is drawn.
    SpriteRenderer* growing = makeSprite("growing", kBlue, {-4, 0, 0}, 0.3f);
    SpriteRenderer* fresh = makeSprite("fresh", kBlue, {4, 0, 0}, 0.3f);
    int checks = 0;
    for (int i = 0; i <= 240; ++i) {
        const float scale = 0.3f + 0.015f * static_cast<float>(i);
        growing->transform().setLocalScale({scale, scale, 1});
        const bool check = i % 20 == 0;
        if (check) {
            const std::string path = file("fresh_" + std::to_string(i) + ".svg");
            std::ofstream(path) << circle;
            fresh->setSprite(path);
            fresh->transform().setLocalScale({scale, scale, 1});
        }
        render().renderFrame();
        if (!check) continue;
        SCOPED_TRACE(scale);
        ASSERT_TRUE(render().screenshot(file("growing.png")));
        Picture p(file("growing.png"));
        ASSERT_TRUE(p.ok());
        const float side = 36 * scale + 4;
        EXPECT_EQ(p.pixel(88, 90), (Rgba{0, 0, 255, 255})) << "its middle is drawn";
        // Nearest pixels stretched at most a quarter leave a one-pixel seam along the rim at worst.
        EXPECT_LE(differingPixels(p, 88, 90, 144, side), static_cast<int>(3.2f * 36 * scale) + 8);
        EXPECT_LE(growing->texture()->rasterCopies(), 4);
        ++checks;
    }
    EXPECT_EQ(checks, 13);
}

TEST_F(RenderFixture, RenderSlowZoomInMakesFewRasters) {
    ASSERT_TRUE(render().openHeadless(320, 180));
    Camera* cam = makeCamera();
    cam->orthographicSize = 7.5f;
    SpriteRenderer* r = makeSprite("s", kBlue, {0, 0, 0}, 2);
    render().renderFrame();
    ASSERT_TRUE(r->texture());
    const uint64_t made = Texture::rastersMade();
    // The circle grows from 48 px to 72 px across, about half a pixel in every frame.
    for (int i = 1; i <= 50; ++i) {
        cam->orthographicSize = 7.5f - 0.05f * static_cast<float>(i);
        render().renderFrame();
    }
    EXPECT_GE(Texture::rastersMade() - made, 1u) << "not stretched half again from its first raster";
    EXPECT_LE(Texture::rastersMade() - made, 2u) << "one raster per quarter of growth at most";
}

TEST_F(RenderFixture, RenderOnePictureGrowingAtFiveSizesAtOnceIsNotRasterisedEveryFrame) {
    ASSERT_TRUE(render().openHeadless(320, 180));
    makeCamera();
    // Five circles of one picture, each twice the one before (7 px to 115 px across): more sizes
    // than a picture keeps rasters of, all growing in every frame.
    std::vector<SpriteRenderer*> circles;
    for (int k = 0; k < 5; ++k)
        circles.push_back(
            makeSprite("c" + std::to_string(k), kBlue, {-7.0f + 3.0f * k, 0, 0}, 0.2f * (1 << k)));
    render().renderFrame();
    const uint64_t made = Texture::rastersMade();
    for (int i = 1; i <= 60; ++i)
        for (int k = 0; k < 5; ++k) {
            const float scale = 0.2f * static_cast<float>(1 << k) * (1 + 0.003f * static_cast<float>(i));
            circles[k]->transform().setLocalScale({scale, scale, 1});
            if (k == 4) render().renderFrame();
        }
    EXPECT_LE(Texture::rastersMade() - made, 12u) << "the rasters it holds are drawn from, not made anew";
    EXPECT_EQ(circles[0]->texture()->rasterCopies(), 4);
}
