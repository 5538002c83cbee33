#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/render/line_renderer.h"

using namespace engine;

namespace {

// Transparent at 0.3, opaque at 0.99, stepping (Fixed).
Gradient steppedAlpha() {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.setKeys({{Color{1, 0, 0, 1}, 0}}, {{0, 0.3f}, {1, 0.99f}});
    return g;
}

// Centre of the start edge of each piece: (station x, alpha there) for a horizontal line.
struct PieceEdge {
    float x, alpha;
};
std::vector<PieceEdge> pieceStarts(const LineMesh& m) {
    std::vector<PieceEdge> out;
    for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
        out.push_back({(m.vertices[i].position.x + m.vertices[i + 1].position.x) / 2, m.vertices[i].color.a});
    return out;
}

}  // namespace

TEST(RenderLineGradient, FixedModeTakesTheFirstKeyAtOrAfterT) {
    const Gradient fixed = steppedAlpha();
    Gradient blend = fixed;
    blend.mode = GradientMode::Blend;
    struct Case {
        float t, fixedAlpha, blendAlpha;
    };
    for (Case c : {Case{0.0f, 0, 0}, Case{0.2f, 0, 0}, Case{0.3f, 0, 0}, Case{0.31f, 1, 0.01f / 0.69f},
                   Case{0.645f, 1, 0.5f}, Case{0.99f, 1, 1}, Case{1.0f, 1, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(fixed.evaluate(c.t).a, c.fixedAlpha);
        EXPECT_NEAR(blend.evaluate(c.t).a, c.blendAlpha, 1e-5f);
        EXPECT_EQ(fixed.evaluate(c.t).r, 1.0f);  // colour keys are independent of alpha keys
    }
}

TEST(RenderLineGradient, LineIsCutAtEachKeySoTheStepIsSharp) {
    // 10 units long with a bend at x = 4: stations at the points and at both key times.
    const std::vector<Vec2> pts{{0, 0}, {4, 0}, {10, 0}};
    LineMesh m;
    buildLineMesh(pts, 0.2f, 0.2f, steppedAlpha(), false, m);
    EXPECT_EQ(m.stations, (std::vector<float>{0, 0.3f, 0.4f, 0.99f, 1}));

    const auto starts = pieceStarts(m);
    ASSERT_EQ(starts.size(), 4u);
    const float xs[] = {0, 3, 4, 9.9f};
    const float alphas[] = {0, 1, 1, 1};  // (0, 0.3] transparent, then opaque from just past 0.3
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(starts[i].x, xs[i], 1e-4f);
        EXPECT_FLOAT_EQ(starts[i].alpha, alphas[i]);
    }
    // The piece ending at 0.3 and the one starting there share a position but not a colour.
    EXPECT_NEAR(m.vertices[2].position.x, 3, 1e-4f);
    EXPECT_FLOAT_EQ(m.vertices[2].color.a, 0);
    EXPECT_FLOAT_EQ(m.vertices[4].color.a, 1);
    // Width: the edges sit 0.1 either side of the centre line.
    EXPECT_NEAR(std::fabs(m.vertices[0].position.y - m.vertices[1].position.y), 0.2f, 1e-5f);
}

TEST(RenderLineGradient, DegenerateLinesGiveNoTriangles) {
    const Gradient g = steppedAlpha();
    LineMesh m;
    for (const std::vector<Vec2>& pts :
         {std::vector<Vec2>{}, std::vector<Vec2>{{1, 1}}, std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}},
          std::vector<Vec2>{{0, 0}, {NAN, 1}}}) {
        buildLineMesh(pts, 1, 1, g, false, m);
        EXPECT_TRUE(m.vertices.empty());
        EXPECT_TRUE(m.indices.empty());
    }
}

TEST(RenderLineGradient, PositionWritesStayInsideThePositionCount) {
    Runtime rt;
    auto* line = CreateObject("line")->addComponent<LineRenderer>();
    line->setPositionCount(3);
    EXPECT_TRUE(line->setPosition(2, {5, 5, 0}));
    EXPECT_FALSE(line->setPosition(3, {9, 9, 0}));
    EXPECT_FALSE(line->setPosition(-1, {9, 9, 0}));
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(7), Vec3{});

    // More points than the count: only the count is taken; fewer: the rest stays.
    const std::vector<Vec3> many{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(line->setPositions(many), 3);
    EXPECT_EQ(line->getPosition(2), (Vec3{3, 0}));
    const std::vector<Vec3> few{{7, 7}};
    EXPECT_EQ(line->setPositions(few), 1);
    std::vector<Vec3> out(2);
    EXPECT_EQ(line->getPositions(out), 2);
    EXPECT_EQ(out, (std::vector<Vec3>{{7, 7}, {2, 0}}));
}

TEST(RenderLineGradient, SceneFieldsBuildASteppedLine) {
    Runtime rt;
    const Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Rope", "components": [
        {"type": "LineRenderer", "positions": [[0, 0], [10, 0]], "startWidth": 0.5, "endWidth": 0.1,
         "sortingOrder": 4, "materials": ["Sprites/Default"],
         "colorGradient": {"mode": "Fixed", "alphaKeys": [{"alpha": 0, "time": 0.3}, {"alpha": 1, "time": 0.99}]}}]}]})");
    auto built = SceneFile::build(doc, "rope.json");
    ASSERT_TRUE(built.ok()) << built.error;
    GameObject* o = rt.adopt(std::move(built.roots[0]), nullptr);
    auto* line = o->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->sortingOrder, 4);
    EXPECT_EQ(line->shaderNames(), std::vector<std::string>{"Sprites/Default"});
    EXPECT_FLOAT_EQ(line->colorGradient.evaluate(0.31f).a, 1);
    EXPECT_FLOAT_EQ(line->colorGradient.evaluate(0.3f).a, 0);
    const LineMesh& m = line->buildMesh();
    ASSERT_EQ(m.stations.size(), 4u);  // 0, 0.3, 0.99, 1
    EXPECT_NEAR(m.vertices[4].position.x, 3, 1e-4f);
    // Width runs from start to end: 0.5 at 0, 0.1 at 1.
    EXPECT_NEAR(m.vertices[0].position.y - m.vertices[1].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(m.vertices.back().position.y - m.vertices[m.vertices.size() - 2].position.y, -0.1f, 1e-5f);
}
