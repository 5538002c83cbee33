/*
 * Checks how paths are measured and followed, from bare lists of points to curves that carry a
 * moving object. The first two tests call PathMath on plain vectors. The others start a Runtime
 * before creating objects, attach path components and compare mostly world-space results, so the
 * owning object's position or scale is part of the expected numbers. Every expected value is small
 * enough to work out by hand. Inputs with no usable length or span get as much attention as normal
 * ones: they must yield an empty result or a finite fallback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/render/paths/path_math.h"
#include "engine/render/paths/point_path.h"
#include "engine/render/paths/spline_cursor.h"
#include "engine/render/paths/spline_path.h"
#include "engine/render/paths/terrain_path.h"

using namespace engine;

TEST(RenderPathMath, LengthsAndPointsAlongPolylines) {
    const std::vector<Vec3> ell{{0, 0}, {3, 0}, {3, 4}};
    EXPECT_FLOAT_EQ(PathMath::length(ell), 7);
    struct Case {
        float fraction;
        Vec3 expected;
    };
    // The legs are 3 and 4 long, so 3/7 lands on the corner and 5/7 is 5 units along: 3 across,
    // then 2 up. Fractions outside 0 to 1 clamp to the nearer end, and NaN counts as the start.
    for (Case c : {Case{0, {0, 0}}, Case{3.0f / 7, {3, 0}}, Case{5.0f / 7, {3, 2}}, Case{1, {3, 4}},
                   Case{-2, {0, 0}}, Case{9, {3, 4}}, Case{NAN, {0, 0}}}) {
        SCOPED_TRACE(c.fraction);
        auto p = PathMath::pointAtFraction(ell, c.fraction);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p->y, c.expected.y, 1e-5f);
    }
}

TEST(RenderPathMath, DegeneratePathsAreReportedNotDividedBy) {
    // A single point and two coinciding points both have a length of zero, so a fraction of it has
    // no meaning.
    const std::vector<Vec3> none, one{{2, 2}}, still{{1, 1}, {1, 1}};
    EXPECT_EQ(PathMath::problemOf(none), PathProblem::Empty);
    EXPECT_EQ(PathMath::problemOf(one), PathProblem::ZeroLength);
    EXPECT_EQ(PathMath::problemOf(still), PathProblem::ZeroLength);
    for (auto* pts : {&none, &one, &still}) EXPECT_FALSE(PathMath::pointAtFraction(*pts, 0.5f));

    // A path that climbs straight up has no x span to measure against.
    const std::vector<Vec2> wall{{4, 0}, {5, 2}, {4, 6}};
    // Only the end points count here: both are at x 4, although the middle one reaches 5. That is
    // why 4.5 is refused below even though the line passes over it.
    EXPECT_EQ(PathMath::xSpanProblemOf(wall), PathProblem::SharedEndX);
    EXPECT_FALSE(PathMath::fractionOfXSpan(wall, 4.5f));
    EXPECT_FALSE(PathMath::heightAtX(wall, 4.5f));
    EXPECT_FALSE(PathMath::fractionOfXSpan(std::vector<Vec2>{}, 1));

    // Has a vertical step at x 4, which adds length but no x span: x 3 is half of the span 0 to 6.
    // An x beyond the ends, such as 7, gives no height instead of being clamped.
    const std::vector<Vec2> ground{{0, 0}, {2, 2}, {4, 2}, {4, 3}, {6, 3}};
    EXPECT_FLOAT_EQ(*PathMath::fractionOfXSpan(ground, 3), 0.5f);
    EXPECT_FLOAT_EQ(*PathMath::heightAtX(ground, 1), 1);
    EXPECT_FLOAT_EQ(*PathMath::heightAtX(ground, 3), 2);
    EXPECT_FALSE(PathMath::heightAtX(ground, 7));
}

TEST(RenderPointPaths, FoundByNameWithWorldPoints) {
    Runtime rt;
    GameObject* holder = CreateObject("level");
    holder->transform().setPosition({10, 0, 0});
    GameObject* listed = CreateObject("pathA", holder);
    auto* bubble = listed->addComponent<PointPath>();
    bubble->pathName = "bubblePath";
    bubble->points = {{0, 0}, {0, 2}};
    GameObject* byChildren = CreateObject("hosePath", holder);
    byChildren->addComponent<PointPath>();
    // With its points list left empty, the path takes its points from its child objects. The
    // holder's x of 10 makes them (11, 0) and (11, 3), hence length 3 and a midpoint at y 1.5.
    CreateObject("n0", byChildren)->transform().setLocalPosition({1, 0, 0});
    CreateObject("n1", byChildren)->transform().setLocalPosition({1, 3, 0});

    PointPath* found = PointPath::find("bubblePath");
    ASSERT_EQ(found, bubble);
    EXPECT_EQ(found->worldPoints(), (std::vector<Vec3>{{10, 0, 0}, {10, 2, 0}}));
    EXPECT_FALSE(found->worldPoint(2));
    PointPath* hose = PointPath::find("hosePath");  // no pathName: the object's name
    ASSERT_NE(hose, nullptr);
    EXPECT_EQ(hose->count(), 2);
    EXPECT_FLOAT_EQ(hose->length(), 3);
    EXPECT_EQ(*hose->pointAtFraction(0.5f), (Vec3{11, 1.5f, 0}));
    EXPECT_EQ(PointPath::find("pathA"), nullptr);  // it has a name of its own
    // The search skips paths on inactive objects.
    listed->setActive(false);
    EXPECT_EQ(PointPath::find("bubblePath"), nullptr);
}

TEST(RenderPointPaths, TerrainPathReadsWorldPointsAndHeights) {
    Runtime rt;
    const Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Ground", "position": [0, -2],
        "components": [{"type": "TerrainPath", "points": [[0, 0], [4, 2], [8, 0]]}]}]})");
    auto built = SceneFile::build(doc, "ground.json");
    ASSERT_TRUE(built.ok()) << built.error;
    auto* t = rt.adopt(std::move(built.roots[0]), nullptr)->getComponent<TerrainPath>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count(), 3);
    // The object's y of -2 shifts every point, so the peak is at height 0 and the ground at x 2,
    // halfway up the first slope, is at -1.
    EXPECT_EQ(*t->worldPoint(1), (Vec2{4, 0}));
    EXPECT_FALSE(t->worldPoint(3));
    EXPECT_FALSE(t->worldPoint(-1));
    EXPECT_FLOAT_EQ(*t->heightAt(2), -1);
    EXPECT_FLOAT_EQ(*t->fractionAt(6), 0.75f);
}

TEST(RenderSplines, CurvesMeasureByLength) {
    Runtime rt;
    auto* line = CreateObject("straight")->addComponent<SplinePath>();
    line->points = {{0, 0}, {2, 0}, {10, 0}};  // unevenly spaced, collinear
    EXPECT_NEAR(line->length(), 10, 1e-3f);
    // Halfway by control point would be the middle one, at x 2; halfway by length is x 5.
    EXPECT_NEAR(line->positionAtFraction(0.5f).x, 5, 1e-2f);  // by length, not by control point
    EXPECT_NEAR(line->positionAtFraction(0.2f).x, 2, 1e-2f);  // passes through its points

    // A quarter circle of radius 1 from Bezier handles (k = 0.5523): length pi / 2.
    auto* arc = CreateObject("arc")->addComponent<SplinePath>();
    arc->mode = SplineMode::Bezier;
    arc->points = {{1, 0}, {0, 1}};
    // Handles are offsets from their own points, matched by index. The last point needs no
    // outgoing handle, so the list may be shorter; the first incoming one is an unused
    // placeholder.
    arc->handlesOut = {{0, 0.5523f, 0}};
    arc->handlesIn = {{}, {0.5523f, 0, 0}};
    EXPECT_NEAR(arc->length(), kPi / 2, 2e-3f);
    const Vec3 mid = arc->positionAtFraction(0.5f);
    EXPECT_NEAR(mid.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(mid.y, std::sqrt(0.5f), 1e-3f);
    const Vec3 dir = arc->tangentAtFraction(0);
    // The raw derivative here would be 3 * 0.5523, about 1.66, so a y of 1 shows the tangent is
    // normalised.
    EXPECT_NEAR(dir.y, 1, 1e-3f);

    // Moving the object or a point rebuilds the measure.
    arc->transform().setLocalScale({2, 2, 2});
    EXPECT_NEAR(arc->length(), kPi, 4e-3f);
    EXPECT_TRUE(line->setPoint(2, {4, 0, 0}));
    // Index 3 is past the last point: the call reports failure and leaves the length at 4.
    EXPECT_FALSE(line->setPoint(3, {0, 0, 0}));
    EXPECT_NEAR(line->length(), 4, 1e-3f);
}

TEST(RenderSplines, DegenerateCurvesGiveFinitePositions) {
    Runtime rt;
    GameObject* o = CreateObject("empty");
    o->transform().setPosition({3, 4, 0});
    auto* s = o->addComponent<SplinePath>();
    for (const std::vector<Vec3>& pts :
         {std::vector<Vec3>{}, std::vector<Vec3>{{1, 1}}, std::vector<Vec3>{{1, 1}, {1, 1}}}) {
        s->points = pts;
        EXPECT_TRUE(s->isDegenerate());
        const Vec3 p = s->positionAtFraction(0.5f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // Without points the object's own position is the answer; otherwise the shared point (1,
        // 1) is offset by it to (4, 5).
        EXPECT_EQ(p, (pts.empty() ? Vec3{3, 4, 0} : Vec3{4, 5, 0}));
        EXPECT_EQ(s->tangentAtFraction(0.5f), Vec3{});
    }
    auto* cursor = o->addComponent<SplineCursor>();
    cursor->speed = 5;
    cursor->advance(1);
    // On a path without length the cursor stays at 0 whatever its speed, and its fraction is 0,
    // not the NaN of 0 / 0.
    EXPECT_EQ(cursor->distance, 0);
    EXPECT_EQ(cursor->fraction(), 0);
}

TEST(RenderSplines, CursorMovesAtItsSpeedAndHandlesTheEnds) {
    Runtime rt;
    GameObject* track = CreateObject("track");
    auto* path = track->addComponent<SplinePath>();
    path->points = {{0, 0}, {10, 0}};
    struct Case {
        CursorEnd end;
        float speed, seconds, expected;
    };
    // On a track of length 10, a travel of 12 stops at 10, loops to 2 or bounces back to 8. A
    // travel of 24 is one round trip of 20 plus 4. Moving backwards from the start holds at 0.
    for (Case c : {Case{CursorEnd::Stop, 2, 1, 2}, Case{CursorEnd::Stop, 4, 3, 10},
                   Case{CursorEnd::Loop, 4, 3, 2}, Case{CursorEnd::PingPong, 4, 3, 8},
                   Case{CursorEnd::PingPong, 4, 6, 4}, Case{CursorEnd::Stop, -2, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(c.end) << " speed " << c.speed);
        GameObject* rider = CreateObject("rider", track);
        auto* cursor = rider->addComponent<SplineCursor>();
        cursor->endMode = c.end;
        cursor->speed = c.speed;
        // Ten small steps make the end fall inside a step: at 1.2 per step the ninth goes from 9.6
        // to 10.8, and the extra 0.8 must carry over when looping or bouncing.
        for (int i = 0; i < 10; ++i) cursor->advance(c.seconds / 10);
        EXPECT_NEAR(cursor->distance, c.expected, 1e-3f);
        Destroy(rider);
    }
    // Through frames: the object rides along in scaled time.
    GameObject* rider = CreateObject("rider", track);
    auto* cursor = rider->addComponent<SplineCursor>();
    cursor->speed = 3;
    // Nothing calls advance here; the frames drive the cursor. Sixty of them make one second, so 3
    // units of 10.
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
    EXPECT_NEAR(rider->transform().position().x, 3, 1e-2f);
    EXPECT_NEAR(cursor->fraction(), 0.3f, 1e-3f);
}
