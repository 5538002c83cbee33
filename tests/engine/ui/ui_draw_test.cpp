// Widgets drawn by the interface overlay on the off-screen target: placement through the root's
// camera on a window smaller than the reference, depth order, panel clipping, panel alpha, and
// a label in Chinese and English.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {

using namespace engine;
using rendertest::Picture;
using rendertest::Rgba;
using testsupport::Harness;
using testsupport::HarnessOptions;

UITexture* flat(GameObject& parent, const std::string& name, Color c, Vec2 at, float size, int depth) {
    GameObject* o = UI::addChild(&parent, name);
    o->transform().setLocalPosition(at);
    auto* t = o->addComponent<UITexture>();
    t->setTexture(Texture::create(1, 1, c));
    t->width = t->height = size;
    t->depth = depth;
    return t;
}

TEST(UIDraw, WidgetsLandWhereTheRootCameraPutsThem) {
    HarnessOptions opt;
    opt.width = 640;  // 0.48 screen pixels per virtual pixel (the reference height is 750)
    opt.height = 360;
    opt.offscreen = true;
    Harness h(opt);
    GameObject* root = CreateObject("UI Root");
    UIRoot* ui = root->addComponent<UIRoot>();
    EXPECT_NEAR(ui->virtualSize().x, 640 * 750 / 360.0f, 0.01f);

    flat(*root, "Red", {1, 0, 0, 1}, {-300, 200}, 100, 0);
    flat(*root, "GreenOnTop", {0, 1, 0, 1}, {-300, 200}, 40, 5);  // smaller, higher depth
    flat(*root, "BlueBelow", {0, 0, 1, 1}, {-300, 200}, 160, -1);
    // A clipping panel that lets only the left half of a yellow square through.
    GameObject* panelObj = UI::addChild(root, "Panel");
    panelObj->transform().setLocalPosition({300, -200});
    auto* panel = panelObj->addComponent<UIPanel>();
    panel->clipping = true;
    panel->clipCenter = {-25, 0};
    panel->clipSize = {50, 100};
    flat(*panelObj, "Yellow", {1, 1, 0, 1}, {}, 100, 0);
    // A faded panel: its white square shows at half strength over the background.
    GameObject* faded = UI::addChild(root, "Faded");
    faded->transform().setLocalPosition({0, -200});
    faded->addComponent<UIPanel>()->alpha = 0.5f;
    flat(*faded, "White", {1, 1, 1, 1}, {}, 100, 0);
    auto* label = UI::addChild(root, "Label")->addComponent<UILabel>();
    label->gameObject().transform().setLocalPosition({0, 250});
    label->text = "垃圾车 Rubbish truck";
    label->fontSize = 40;

    h.frames(1);
    const std::string path = (std::filesystem::temp_directory_path() / "dd_ui_draw.png").string();
    std::string error;
    ASSERT_TRUE(h.session().screenshot(path, error)) << error;
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    // Virtual (x, y) around the centre -> screen (320 + 0.48 x, 180 + 0.48 y), y up.
    auto at = [&](Vec2 v) { return pic.pixel(320 + 0.48f * v.x, 180 + 0.48f * v.y); };
    const Rgba bg = at({-600, -340});
    EXPECT_EQ(at({-300, 200}), (Rgba{0, 255, 0, 255})) << "the highest depth is drawn last";
    EXPECT_EQ(at({-300 + 35, 200}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at({-300 + 70, 200}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at({-300, 200 - 65}), (Rgba{0, 0, 255, 255})) << "y up: below the red square is still blue";
    EXPECT_EQ(at({300 - 30, -200}), (Rgba{255, 255, 0, 255})) << "inside the clip";
    EXPECT_EQ(at({300 + 30, -200}), bg) << "clipped away";
    const Rgba half = at({0, -200});
    EXPECT_TRUE(rendertest::near(half, {(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2, 255}, 4))
        << half;
    EXPECT_GT(label->width, 200);  // the text's size, in virtual pixels
    int lit = 0;
    for (float x = -label->width / 2; x < label->width / 2; x += 4)
        if (!(at({x, 250}) == bg)) ++lit;
    EXPECT_GT(lit, 10) << "the label drew its glyphs";
    std::filesystem::remove(path);
}

}  // namespace
