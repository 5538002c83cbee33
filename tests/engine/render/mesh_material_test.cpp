/*
 * Follows mesh and material data on its way to the screen: mesh checks, cutting of repeated
 * texture coordinates, shader lookup, scene loading, and frames drawn headless. The plain tests
 * look at data alone, while the fixture tests put quads before a camera, run a frame and read
 * colours back from a screenshot. A pixel read shows the last frame run, so a change to a material
 * or texture needs another frame before it can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/render/editable_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_sorting.h"
#include "engine/render/texture.h"
#include "engine/render/uv_wrap.h"
#include "render_fixture.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Adds half the absolute cross product of two edges for each triangle, so winding does not matter
// and overlapping triangles count twice. Indices are used unchecked and must be valid; an
// incomplete last triangle is skipped.
float area(std::span<const DrawVertex> v, std::span<const int> idx) {
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        a += std::fabs(Vec2::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                   v[idx[i + 2]].position - v[idx[i]].position)) /
             2;
    return a;
}

// The render fixture's 320 x 180 target under an orthographic camera 10 units tall:
// 18 pixels per unit, the origin at pixel (160, 90).
struct RenderFxScene : rendertest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        // A failed ASSERT leaves SetUp before the camera is made, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(render().openHeadless(320, 180));
        makeCamera();
    }
    // The filter and the renderer must share one object, since the renderer draws the mesh its
    // filter holds. The caller still has to set a material.
    MeshRenderer* quad(Vec2 size) {
        GameObject* o = CreateObject("quad");
        o->addComponent<MeshFilter>()->mesh() = Mesh::quad(size);
        return o->addComponent<MeshRenderer>();
    }
    // Pixel at world (x, y) of the frame just drawn.
    rendertest::Rgba pixel(float x, float y) {
        // Every call saves and reloads the picture. A failure at either step returns -1 in all
        // channels, which no real pixel has, so the comparison fails instead of matching by
        // chance.
        const std::string shot = file("fx.png");
        if (!render().screenshot(shot)) return {-1, -1, -1, -1};
        rendertest::Picture pic(shot);
        return pic.ok() ? pic.pixel(160 + 18 * x, 90 + 18 * y) : rendertest::Rgba{-1, -1, -1, -1};
    }
};

constexpr rendertest::Rgba kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kGreenPx{0, 255, 0, 255},
    kBlackPx{0, 0, 0, 255};

// An 8 x 2 picture: left half `a`, right half `b`. (Wider than two texels: the software
// renderer may drop a texel column of a quad; pixels are read well inside each half.)
std::shared_ptr<EditableTexture> halves(Color a, Color b) {
    auto t = EditableTexture::create(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) t->setPixel(x, y, x < 4 ? a : b);
    // Without this the drawable texture would not receive the two colours written above.
    t->apply();
    return t;
}

}  // namespace

TEST(RenderMeshes, ProblemsAreFoundBeforeDrawing) {
    struct Case {
        const char* name;
        std::vector<int> triangles;
        size_t uvs, colors;
        bool drawable;
    };
    for (const Case& c :
         {Case{"quad", {0, 1, 2, 0, 2, 3}, 4, 0, true}, Case{"index past the end", {0, 1, 4}, 4, 0, false},
          Case{"negative index", {0, -1, 2}, 0, 0, false}, Case{"not in threes", {0, 1}, 0, 0, false},
          Case{"short uv list", {0, 1, 2}, 3, 0, false}, Case{"extra colours", {0, 1, 2}, 0, 5, false},
          Case{"no triangles", {}, 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a valid quad with four vertices, so 4 is the first index out of
        // range. Texture coordinates and colours may be empty or have one entry per vertex: 4
        // passes, while 3 and 5 do not.
        Mesh m = Mesh::quad({1, 1});
        m.triangles = c.triangles;
        m.uv.resize(c.uvs);
        m.colors.resize(c.colors);
        EXPECT_EQ(m.problem().empty(), c.drawable) << m.problem();
    }
    Mesh loaded;
    std::string error;
    EXPECT_TRUE(Meshes::parse(Json::parse(R"({"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2],
        "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]], "tangents": [[1, 0, 0, 1], [1, 0, 0, 1], [1, 0, 0, 1]]})"),
                              loaded, error))
        << error;
    EXPECT_EQ(loaded.tangents.size(), 3u);
    // One vertex cannot serve the indices 0, 1 and 2, so parsing itself refuses the mesh and says
    // why in error.
    EXPECT_FALSE(
        Meshes::parse(Json::parse(R"({"vertices": [[0, 0]], "triangles": [0, 1, 2]})"), loaded, error));
    EXPECT_NE(error.find("outside"), std::string::npos);
    EXPECT_FALSE(Meshes::parse(Json::parse(R"({"vertices": [[0, "x"]]})"), loaded, error));
}

TEST(RenderMeshes, UvRepeatSplitsTrianglesIntoTextureCells) {
    // The quad is 5 x 2 units and u runs from 0 to 2.5, so the cuts fall at x = 2 and x = 4, and
    // the pieces must still add up to an area of 10.
    const std::vector<DrawVertex> q{
        {{0, 0}, kRed, {0, 0}}, {{5, 0}, kRed, {2.5f, 0}}, {{5, 2}, kRed, {2.5f, 1}}, {{0, 2}, kRed, {0, 1}}};
    const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    std::vector<DrawVertex> out;
    std::vector<int> outIdx;
    EXPECT_TRUE(wrapUvs(q, idx, out, outIdx));
    EXPECT_NEAR(area(out, outIdx), 10, 1e-3f);
    for (const DrawVertex& v : out) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        // The texture coordinate still matches the position: u = x / 2 modulo 1.
        const float u = std::fmod(v.position.x / 2, 1.0f);
        // On a cut both ends of the range are right: at x = 2 fmod gives 0, but the vertex closing
        // the first cell has u = 1 while the one opening the next has u = 0.
        EXPECT_TRUE(std::fabs(v.uv.x - u) < 1e-4f || std::fabs(v.uv.x - 1) < 1e-4f ||
                    std::fabs(v.uv.x) < 1e-4f);
    }
    // A bad index or too many cells is refused, not read past.
    EXPECT_FALSE(wrapUvs(q, std::vector<int>{0, 1, 9}, out, outIdx));
    // The output still held the indices of the successful call, so a refusal has to empty it.
    EXPECT_TRUE(outIdx.empty());
    std::vector<DrawVertex> huge = q;
    // A u of one million spans far more cells than the limit of 64 passed below.
    huge[1].uv.x = huge[2].uv.x = 1e6f;
    EXPECT_FALSE(wrapUvs(huge, idx, out, outIdx, 64));
}

TEST(RenderMaterials, ShaderNamesMapOntoStandInsAndRebind) {
    auto wipe = Material::create("Tarvex/Wipe");
    EXPECT_TRUE(wipe->shaderFound());
    EXPECT_EQ(wipe->pipeline(), ShaderPipeline::Wipe);
    auto mask = EditableTexture::create(2, 2, kGreen);
    wipe->setTexture(Material::kWipeTex, mask->texture());
    EXPECT_EQ(wipe->drawTexture(), mask->texture().get());

    auto belt = Material::create("Custom/Belt");
    EXPECT_FALSE(belt->shaderFound());
    EXPECT_EQ(belt->shaderName(), "Custom/Belt");  // kept for a later re-bind
    // An unknown shader still gets a pipeline to draw with, here the sprite one.
    EXPECT_EQ(belt->pipeline(), ShaderPipeline::Sprite);
    // Mapped after belt was created, so belt has to be bound again before it finds the shader.
    Shaders::map("Custom/Belt", ShaderPipeline::Unlit);
    MaterialSlots slots;
    // The empty slot must survive the re-bind and keeps its place in the name list as an empty
    // string.
    slots.materials = {belt, wipe, nullptr};
    slots.rebindShaders();
    EXPECT_TRUE(belt->shaderFound());
    EXPECT_EQ(slots.shaderNames(), (std::vector<std::string>{"Custom/Belt", "Tarvex/Wipe", ""}));

    // The renderer's own material is a copy: the shared one keeps its offset.
    slots.material().mainTextureOffset = {0.25f, 0};
    // material() replaced the first slot with the copy, so sharedMaterial() no longer returns
    // belt.
    EXPECT_NE(slots.sharedMaterial(), belt.get());
    EXPECT_EQ(belt->mainTextureOffset, Vec2{});
    Material* own = &slots.material();
    EXPECT_EQ(own, slots.sharedMaterial());  // made once
    EXPECT_EQ(own->shaderName(), "Custom/Belt");
}

TEST(RenderMaterials, SceneMaterialsAndSortingCopyWithTheObject) {
    Runtime rt;
    const Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Window", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "sortingLayerName": "Default", "sortingOrder": 7,
         "materials": [{"shader": "Tarvex/Wipe", "color": [1, 1, 1, 0.5], "floats": {"_Cutoff": 0.25}}]}]}]})");
    auto built = SceneFile::build(doc, "window.json");
    ASSERT_TRUE(built.ok()) << built.error;
    GameObject* o = rt.adopt(std::move(built.roots[0]), nullptr);
    auto* r = o->getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->sharedMaterial()->pipeline(), ShaderPipeline::Wipe);
    EXPECT_FLOAT_EQ(r->sharedMaterial()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(r->sharedMaterial()->getFloat("_Cutoff"), 0.25f);

    GameObject* copy = Instantiate(*o);
    auto* rc = copy->getComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), r->sharedMaterial());  // shared, as the original had it
    EXPECT_EQ(rc->sortingOrder, 7);

    auto* line = CreateObject("other")->addComponent<MeshRenderer>();
    // The target comes first: line takes its layer and order from r.
    copySorting(*line, *r);
    EXPECT_EQ(line->sortingOrder, 7);
    EXPECT_EQ(line->sortingLayerName, "Default");
}

TEST_F(RenderFxScene, MeshVisibilityFollowsTheCamera) {
    MeshRenderer* r = quad({2, 2});
    r->transform().setPosition({3, 1, 0});
    const Rect b = r->worldBounds();
    EXPECT_NEAR(b.x, 2, 1e-5f);
    EXPECT_NEAR(b.w, 2, 1e-5f);
    EXPECT_TRUE(r->isVisible());
    // The view is 10 units tall and 10 * 320 / 180, about 17.8, wide, so it ends near x = 8.9 and
    // a quad at 40 is well outside.
    r->transform().setPosition({40, 0, 0});
    EXPECT_FALSE(r->isVisible());
    // A broken mesh is not drawn (and does not crash the frame).
    r->transform().setPosition({0, 0, 0});
    r->getComponent<MeshFilter>()->mesh().triangles = {0, 1, 99};
    // A material is set so that a missing one cannot be what keeps the pixel black.
    r->setSharedMaterial(Material::create("Unlit/Color"));
    rt->frame(rendertest::kFrame);
    EXPECT_EQ(pixel(0, 0), kBlackPx);
}

TEST_F(RenderFxScene, MainTextureOffsetRepeatsTheTexture) {
    auto tex = halves(kRed, kBlue);
    MeshRenderer* r = quad({4, 4});
    r->setSharedMaterial(Material::create("Unlit/Texture"));
    r->material().setMainTexture(tex->texture());
    struct Case {
        float offset;
        rendertest::Rgba left, right;
    };
    // The quad is 4 units wide, so x = -1 samples u = 0.25 and x = 1 samples u = 0.75. An offset
    // of -1.5 turns 0.25 into -1.25, which wraps to 0.75 and shows the right half; whole offsets
    // such as 2 change nothing.
    for (Case c : {Case{0, kRedPx, kBluePx}, Case{0.5f, kBluePx, kRedPx}, Case{-1.5f, kBluePx, kRedPx},
                   Case{2, kRedPx, kBluePx}}) {
        SCOPED_TRACE(c.offset);
        r->material().mainTextureOffset = {c.offset, 0};
        rt->frame(rendertest::kFrame);
        EXPECT_EQ(pixel(-1, 0), c.left);
        EXPECT_EQ(pixel(1, 0), c.right);
    }
}

TEST_F(RenderFxScene, WipeMaterialBlendsItsWipeTextureOverTheScene) {
    MeshRenderer* back = quad({10, 6});
    back->setSharedMaterial(Material::create("Unlit/Color"));
    back->material().color = kRed;
    MeshRenderer* glass = quad({4, 4});
    // The higher order draws the glass over the red quad, which is larger and so lies behind both
    // sample points.
    glass->sortingOrder = 1;
    // Where the mask is clear the red behind shows through, and where it is green it covers the
    // red.
    auto mask = halves(Color::clear(), kGreen);  // left half wiped clean
    glass->setSharedMaterial(Material::create("Tarvex/Wipe"));
    glass->material().setTexture(Material::kWipeTex, mask->texture());
    rt->frame(rendertest::kFrame);
    EXPECT_EQ(pixel(-1, 0), kRedPx);
    EXPECT_EQ(pixel(1, 0), kGreenPx);
    // Wiping the other half shows through after apply.
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) mask->setPixel(x, y, Color::clear());
    // The material still refers to the same texture object, so apply() is enough and the texture
    // need not be set again.
    mask->apply();
    rt->frame(rendertest::kFrame);
    EXPECT_EQ(pixel(1, 0), kRedPx);
}
