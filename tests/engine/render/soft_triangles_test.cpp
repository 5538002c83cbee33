/*
 * Checks that SoftTriangles::fit() turns a triangle list into pieces that stay on or right beside
 * the target, keep below a limit that depends on the texture's side, and still cover the same
 * picture. fit() edits the vertex and index vectors in place, so the tests inspect those vectors
 * after the call. The last test goes further down the path: it draws a wide texture through
 * DrawContext onto an SDL software renderer and compares the surface pixel by pixel.
 */
#include "engine/render/soft_triangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/draw_context.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// Texture coordinates that follow the position exactly, so any piece can be checked against them.
SDL_FPoint uvAt(SDL_FPoint p) { return {p.x / 1000.0f, p.y / 500.0f}; }

// Since uvAt() is linear, a vertex interpolated along an edge must match it too: halfway from (0,
// 0) to (800, 0) is (400, 0) with u = 0.4.
SDL_Vertex vertex(float x, float y) { return {{x, y}, {255, 255, 255, 255}, uvAt({x, y})}; }

// Half the cross product of two edges. The absolute value makes the winding irrelevant, so areas
// of pieces can be summed.
double area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x)) /
           2;
}

}  // namespace

TEST(SoftTriangles, PiecesStayOnTargetSmallEnoughAndCoverTheSamePicture) {
    const SDL_Rect target{0, 0, 800, 600};
    struct Case {
        const char* what;
        SDL_Vertex a, b, c;
        // The texture side handed to fit(); the untextured case passes 1. The same triangle is
        // kept at 1 and split at 4096.
        int side;
        double visibleArea;  // of the triangle within the target widened by a pixel
        bool unchanged;
    };
    const float inf = INFINITY;
    // The areas follow from the corners: 50 * 50 / 2 = 1250 and 800 * 600 / 2 = 240000. The
    // clipped triangle spans the full widened width, x from -1 to 801, and y from 300 to 601,
    // hence 802 * 301.
    const Case cases[] = {
        {"small on screen: kept", vertex(10, 10), vertex(60, 10), vertex(10, 60), 4096, 1250, true},
        {"untextured full screen: kept", vertex(0, 0), vertex(800, 0), vertex(0, 600), 1, 240000, true},
        {"large over a large texture: split", vertex(0, 0), vertex(800, 0), vertex(0, 600), 4096, 240000,
         false},
        {"reaching far off screen: clipped", vertex(-5000, 300), vertex(5000, 300), vertex(0, 10300), 1,
         802.0 * 301, false},
        {"wholly off screen: dropped", vertex(900, 0), vertex(1900, 0), vertex(900, 100), 1, 0, false},
        {"not finite: dropped", vertex(10, 10), vertex(inf, 10), vertex(10, 60), 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Vertex> vertices{c.a, c.b, c.c};
        std::vector<int> indices{0, 1, 2};
        SoftTriangles::fit(vertices, indices, target, c.side);
        // A triangle that already fits must come back untouched, so there are no pieces to
        // measure.
        if (c.unchanged) {
            EXPECT_EQ(vertices.size(), 3u);
            EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
            continue;
        }
        ASSERT_EQ(indices.size() % 3, 0u);
        // Sums the pieces: a gap would lower the total and an overlap raise it. For a dropped
        // triangle the index list is empty, the loop does not run and 0 is expected.
        double covered = 0;
        for (size_t t = 0; t < indices.size(); t += 3) {
            const SDL_Vertex &a = vertices.at(indices[t]), &b = vertices.at(indices[t + 1]),
                             &d = vertices.at(indices[t + 2]);
            for (const SDL_Vertex* v : {&a, &b, &d}) {
                // Clipping may leave one pixel around the target; the extra 0.001 allows for float
                // rounding.
                EXPECT_GE(v->position.x, -1.001f);
                EXPECT_LE(v->position.x, 801.001f);
                EXPECT_GE(v->position.y, -1.001f);
                EXPECT_LE(v->position.y, 601.001f);
                const SDL_FPoint uv = uvAt(v->position);
                EXPECT_NEAR(v->tex_coord.x, uv.x, 1e-4) << "at " << v->position.x << "," << v->position.y;
                EXPECT_NEAR(v->tex_coord.y, uv.y, 1e-4) << "at " << v->position.x << "," << v->position.y;
            }
            EXPECT_LT(SoftTriangles::boxTimesSide(a, b, d, c.side), SoftTriangles::kMaxBoxTimesSide);
            covered += area(a, b, d);
        }
        EXPECT_NEAR(covered, c.visibleArea, 1);
    }
}

TEST(SoftTriangles, TrianglesThatFitKeepTheirIndicesBesideOnesThatAreSplit) {
    std::vector<SDL_Vertex> vertices{vertex(10, 10), vertex(20, 10), vertex(10, 20),
                                     vertex(0, 0),   vertex(800, 0), vertex(0, 600)};
    // Small, large, then the small one again with reversed winding. The last reuses vertices 0 to
    // 2, so it also shows that the original vertices keep their places when new ones are added.
    std::vector<int> indices{0, 1, 2, 3, 4, 5, 2, 1, 0};
    SoftTriangles::fit(vertices, indices, {0, 0, 800, 600}, 2048);
    // More than nine indices proves that the middle triangle was split, and makes the slices below
    // valid. The pieces must lie between the two small triangles, keeping the draw order.
    ASSERT_GT(indices.size(), 9u);
    EXPECT_EQ((std::vector<int>(indices.begin(), indices.begin() + 3)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>(indices.end() - 3, indices.end())), (std::vector<int>{2, 1, 0}));
}

// A large picture drawn big through the software renderer's triangles: before the pieces were cut
// this read memory outside the texture (a crash, or stray colours where it did not).
TEST(SoftTriangles, ABigTriangleOverAWideTextureDrawsItsOwnColours) {
    constexpr int kSide = 1200;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    std::shared_ptr<Texture> wide = Texture::create(4096, 4, Color{1, 0, 0, 1});  // red left, blue right
    for (int y = 0; y < 4; ++y)
        for (int x = 2048; x < 4096; ++x) wide->setPixel(x, y, Color{0, 0, 1, 1});
    wide->apply();

    DrawContext ctx(renderer, kSide, kSide);
    ctx.begin(renderer, kSide, kSide);
    // A 1000 x 1000 quad with u running from 0 to 1, so the texture's colour change at texel 2048
    // falls on x = 100 + 500 = 600.
    const DrawVertex quad[4] = {{{100, 100}, Color::white(), {0, 0}},
                                {{1100, 100}, Color::white(), {1, 0}},
                                {{1100, 1100}, Color::white(), {1, 1}},
                                {{100, 1100}, Color::white(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.drawGeometryScreen(quad, idx, wide.get());
    // SDL may queue draw calls; presenting makes the software renderer carry them out before the
    // surface is read.
    SDL_RenderPresent(renderer);

    auto pixel = [&](int x, int y) {  // y up, as the drawing calls take it
        return static_cast<const Uint32*>(target->pixels)[(kSide - 1 - y) * target->pitch / 4 + x];
    };
    // Packed in the target's own format, so whole pixels can be compared exactly.
    const Uint32 red = SDL_MapRGBA(target->format, 255, 0, 0, 255),
                 blue = SDL_MapRGBA(target->format, 0, 0, 255, 255);
    // SDL creates the surface filled with zeros, and nothing clears it to a colour here.
    EXPECT_EQ(pixel(50, 600), 0u) << "nothing drawn outside the quad";
    // Stray texels fall on scattered pixels: every pixel is looked at, but for the few beside the
    // edges and the middle, where the renderer's rounding decides.
    int wrong = 0;
    // Leaves two pixels at each edge of the quad, and the test below skips x from 590 to 610.
    for (int y = 102; y < 1098; ++y)
        for (int x = 102; x < 1098; ++x)
            if (std::abs(x - 600) > 10 && pixel(x, y) != (x < 600 ? red : blue)) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of neither the left's red nor the right's blue";
    wide.reset();  // its device copy goes with the renderer's
    // The renderer draws into target, so it is destroyed before the surface is freed.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
