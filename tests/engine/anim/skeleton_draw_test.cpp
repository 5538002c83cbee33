#include <fstream>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// The root carries a 2 x 2 block cut from the top left of the white 64 px square; an arm bone
// carries a blue 2 x 0.5 stick reaching from x = 1 to 3, and "swing" turns it a quarter up.
constexpr const char* kBlock = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "at": [0, 0] } ],
  "pieces": { "block": { "sprite": "sprites/plain_white.svg", "region": [0, 0, 32, 16], "scale": [6.25, 12.5] },
              "stick": { "sprite": "sprites/plain_white.svg", "at": [2, 0], "scale": [3.125, 0.78125] } },
  "slots": [ { "name": "block", "bone": "root", "piece": "block" },
             { "name": "stick", "bone": "arm", "piece": "stick", "color": "#0000FF" } ],
  "animations": { "idle": { "duration": 1 },
                  "swing": { "duration": 1, "bones": { "arm": { "rotate": [[0, 0], [1, 90]] } } } } })";

struct SkeletonDraw : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(dir / "skeletons");
        std::filesystem::create_directories(dir / "sprites");
        std::filesystem::copy_file(std::string(DD_SOURCE_DIR) + "/assets/" + "sprites/plain_white.svg",
                                   dir / "sprites/plain_white.svg",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(dir / "skeletons" / "block.json") << kBlock;
        Paths::setAssets(dir.string());
    }
    void TearDown() override {
        Paths::setAssets(std::string(DD_SOURCE_DIR) + "/assets");
        RenderFixture::TearDown();
    }
    Rgba at(const Camera& cam, Vec3 world) {
        rt->frame(kFrame);
        EXPECT_TRUE(render().screenshot(file("skeleton.png")));
        Picture pic(file("skeleton.png"));
        Vec3 p = cam.worldToScreenPoint(world);
        return pic.pixel(p.x, p.y);
    }
};

}  // namespace

TEST_F(SkeletonDraw, PiecesDrawTintedInTheSharedOrderAndHide) {
    ASSERT_TRUE(render().openHeadless(160, 90));
    Camera* cam = makeCamera();
    makeSprite("green", "sprites/plain_white.svg", {0, 0, 0}, 10)->color = {0, 1, 0, 1};
    GameObject* o = CreateObject("block");
    auto* skel = o->addComponent<SkeletonAnimation>();
    skel->skeletonData.path = "block";
    skel->SetAnimation(0, "idle", true);
    skel->color = {1, 1, 0, 1};
    auto* r = o->getComponent<SkeletonRenderer>();
    r->sortingOrder = 1;
    EXPECT_PRED3(near, at(*cam, {0, 0, 0}), (Rgba{255, 255, 0, 255}), 3);      // white block times yellow
    EXPECT_PRED3(near, at(*cam, {2.5f, 0, 0}), (Rgba{0, 0, 0, 255}), 3);       // blue stick times yellow
    EXPECT_PRED3(near, at(*cam, {2.5f, 0.5f, 0}), (Rgba{0, 255, 0, 255}), 3);  // the green square beside it
    // The region is the file's top left (SVG y runs down; texture v up).
    const SkeletonRenderer::Quad& block = r->quads().at(0);
    EXPECT_NEAR(block.uv.x, 0, 1e-6);
    EXPECT_NEAR(block.uv.y, 0.75, 1e-6);
    EXPECT_NEAR(block.uv.w, 0.5, 1e-6);
    EXPECT_NEAR(block.uv.h, 0.25, 1e-6);
    r->sortingOrder = -1;  // now under the green sprite
    EXPECT_PRED3(near, at(*cam, {0, 0, 0}), (Rgba{0, 255, 0, 255}), 3);
    r->sortingOrder = 1;
    skel->setVisible(false);
    EXPECT_PRED3(near, at(*cam, {0, 0, 0}), (Rgba{0, 255, 0, 255}), 3);
    EXPECT_EQ(skel->GetCurrent(0)->trackTime(), 5 * static_cast<double>(kFrame));  // hidden, still playing
}

TEST_F(SkeletonDraw, ABoneTurnCarriesItsPieceAndTheBounds) {
    ASSERT_TRUE(render().openHeadless(160, 90));
    Camera* cam = makeCamera();
    GameObject* o = CreateObject("block");
    o->transform().setPosition({-1, 0, 0});
    auto* skel = o->addComponent<SkeletonAnimation>();
    skel->skeletonData.path = "block";
    skel->SetAnimation(0, "swing", false);
    auto* r = o->getComponent<SkeletonRenderer>();
    EXPECT_PRED3(near, at(*cam, {1, 0, 0}), (Rgba{0, 0, 255, 255}), 3);  // the stick lies to the right
    Rect b = r->worldBounds();
    EXPECT_NEAR(b.x + b.w, -1 + 3, 0.01);
    for (int i = 0; i < 60; ++i) rt->frame(kFrame);  // a quarter turn: the stick points up
    EXPECT_PRED3(near, at(*cam, {-1, 2, 0}), (Rgba{0, 0, 255, 255}), 3);
    EXPECT_PRED3(near, at(*cam, {1, 0, 0}), (Rgba{0, 0, 0, 255}), 3);
    b = r->worldBounds();
    EXPECT_NEAR(b.y + b.h, 3, 0.01);
    EXPECT_NEAR(b.x + b.w, -1 + 1, 0.01);  // the 2 x 2 block is now the rightmost piece
}
