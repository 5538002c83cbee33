#include <fstream>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

struct SkeletonDraw : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(dir / "skeletons");
        std::filesystem::create_directories(dir / "sprites");
        std::filesystem::copy_file(std::string(DD_SOURCE_DIR) + "/assets/" + kRed, dir / kRed,
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(dir / "skeletons" / "block.json") << R"({ "animations": { "idle": { "duration": 1 } },
            "placeholder": { "parts": [ { "shapes": [ { "type": "rect", "size": [2, 2], "color": "#FFFFFF" } ] } ] } })";
        Paths::setAssets(dir.string());
    }
    void TearDown() override {
        Paths::setAssets(std::string(DD_SOURCE_DIR) + "/assets");
        RenderFixture::TearDown();
    }
    Rgba centre(const Camera& cam) {
        rt->frame(kFrame);
        EXPECT_TRUE(render().screenshot(file("skeleton.png")));
        Picture pic(file("skeleton.png"));
        Vec3 p = cam.worldToScreenPoint({0, 0, 0});
        return pic.pixel(p.x, p.y);
    }
};

}  // namespace

TEST_F(SkeletonDraw, FigureDrawsTintedInTheSharedOrderAndHides) {
    ASSERT_TRUE(render().openHeadless(160, 90));
    Camera* cam = makeCamera();
    makeSprite("red", kRed, {0, 0, 0}, 3);
    GameObject* o = CreateObject("block");
    auto* skel = o->addComponent<SkeletonAnimation>();
    skel->skeletonData.path = "block";
    skel->SetAnimation(0, "idle", true);
    skel->color = {0, 0, 1, 1};
    o->getComponent<SkeletonRenderer>()->sortingOrder = 1;
    EXPECT_PRED3(near, centre(*cam), (Rgba{0, 0, 255, 255}), 3);
    o->getComponent<SkeletonRenderer>()->sortingOrder = -1;  // now under the sprite
    EXPECT_PRED3(near, centre(*cam), (Rgba{255, 0, 0, 255}), 3);
    o->getComponent<SkeletonRenderer>()->sortingOrder = 1;
    skel->setVisible(false);
    EXPECT_PRED3(near, centre(*cam), (Rgba{255, 0, 0, 255}), 3);
    EXPECT_EQ(skel->GetCurrent(0)->trackTime(), 3 * static_cast<double>(kFrame));  // hidden, still playing
}
