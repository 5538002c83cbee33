// The outline splitter against its contract: convex counter-clockwise pieces of at most 8
// corners that together cover exactly the outline's area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/convex_split.h"

namespace {

using engine::Vec2;

// Splits sample outlines with splitConvex and checks the pieces by their geometry, not against
// stored results. signedArea() and convexCcw() are the measures, while star() and circle()
// generate outlines too long to write out. Good outlines are run in both windings, and degenerate
// ones must fail with a message and no pieces.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    // Shoelace sum, with the last corner wrapping to the first. The unit square gives 0 + 1 + 1 +
    // 0 = 2, halved to 1; clockwise order gives -1.
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool convexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // A right turn has a negative cross product. The small tolerance lets collinear corners
        // and rounding through.
        if (Vec2::cross(b - a, c - b) < -1e-5f) return false;
    }
    return true;
}

std::vector<Vec2> star(int points, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at equal angles, so star(7, 2, 0.7f) has 14 corners,
        // counter-clockwise from (2, 0).
        float r = i % 2 ? inner : outer, a = 3.14159265f * i / points;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::vector<Vec2> circle(int n) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({std::cos(6.2831853f * i / n), std::sin(6.2831853f * i / n)});
    return p;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
};
class PhysicsConvexSplit : public ::testing::TestWithParam<Outline> {};

TEST_P(PhysicsConvexSplit, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> outline = GetParam().points;
    for (bool reversed : {false, true}) {
        // The second pass feeds the outline clockwise, yet the pieces must still come out
        // counter-clockwise.
        if (reversed) std::reverse(outline.begin(), outline.end());
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        ASSERT_TRUE(engine::phys::splitConvex(outline, 8, pieces, error)) << error;
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(convexCcw(piece));
            EXPECT_GT(signedArea(piece), 0);
            total += signedArea(piece);
        }
        // A gap or an overlap between pieces would shift the sum. The outline's area is negative
        // when clockwise, hence fabs; for the L, area 5, the tolerance is 0.0005.
        EXPECT_NEAR(total, std::fabs(signedArea(outline)), 1e-4f * std::fabs(signedArea(outline)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsConvexSplit,
    ::testing::Values(
        Outline{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Outline{"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}}, Outline{"Star", star(7, 2, 0.7f)},
        Outline{"Circle40", circle(40)},
        Outline{
            "Comb",
            {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        Outline{"WithCollinearAndRepeated", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadOutline {
    const char* name;
    std::vector<Vec2> points;
};
class PhysicsConvexSplitRejects : public ::testing::TestWithParam<BadOutline> {};

TEST_P(PhysicsConvexSplitRejects, DegenerateOutlines) {
    std::vector<std::vector<Vec2>> pieces;
    std::string error;
    EXPECT_FALSE(engine::phys::splitConvex(GetParam().points, 8, pieces, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(pieces.empty());
}

// The bowtie's edges cross at (0.5, 0.5) and its two halves wind opposite ways, so its signed area
// is 0 although its corners are distinct.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsConvexSplitRejects,
                         ::testing::Values(BadOutline{"Empty", {}}, BadOutline{"TwoPoints", {{0, 0}, {1, 1}}},
                                           BadOutline{"Collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                                           BadOutline{"AllTheSame", {{1, 1}, {1, 1}, {1, 1}}},
                                           BadOutline{"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
                                           BadOutline{"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
