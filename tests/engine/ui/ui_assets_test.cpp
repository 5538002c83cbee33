// Atlases, sprite widgets, the toolkit's component enumeration, and the toolkit test scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/gestures/gestures.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

TEST(UIAtlasFile, SpritesByNameInAtlasOrderAndBadFilesRefused) {
    struct Case {
        const char* doc;
        const char* error;  // empty: accepted
    };
    // The accepted cases show that order is free and an empty list is valid. The refused ones
    // cover a repeated name, a missing file, an empty name and a document without the sprite
    // array, be it an object or a plain list.
    const Case cases[] = {
        {R"({"sprites": [{"name": "b", "file": "x.svg"}, {"name": "a", "file": "y.png"}]})", ""},
        {R"({"sprites": []})", ""},
        {R"({"sprites": [{"name": "a", "file": "x.svg"}, {"name": "a", "file": "y.svg"}]})",
         "duplicate sprite name 'a'"},
        {R"({"sprites": [{"name": "a"}]})", "sprites[0]"},
        {R"({"sprites": [{"name": "", "file": "x.svg"}]})", "empty name"},
        {R"({"frames": {}})", "\"sprites\" array"},
        {R"([1, 2])", "\"sprites\" array"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto atlas = UIAtlas::parse(Json::parse(c.doc), "t", error);
        if (*c.error == 0) {
            ASSERT_NE(atlas, nullptr) << c.doc << ": " << error;
        } else {
            EXPECT_EQ(atlas, nullptr) << c.doc;
            // Looks for a part of the message, so its wording may grow as long as this text stays
            // in it.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    // Parses the first case again to look inside the atlas; its names are listed as b, a so that
    // sorting would be noticed.
    auto atlas = UIAtlas::parse(Json::parse(cases[0].doc), "t", error);
    ASSERT_EQ(atlas->sprites().size(), 2u);
    EXPECT_EQ(atlas->sprites()[0].name, "b");  // file order, not sorted
    ASSERT_NE(atlas->find("a"), nullptr);
    EXPECT_EQ(atlas->find("a")->file, "y.png");
    // An unknown name gives null, which callers have to check before they use the sprite.
    EXPECT_EQ(atlas->find("c"), nullptr);
}

TEST(UISpriteWidget, AtlasSpritePixelPerfectAndClampedAlpha) {
    Harness h;
    GameObject* root = CreateObject("UI Root");
    root->addComponent<UIRoot>();
    auto* s = UI::addChild(root, "Sprite")->addComponent<UISprite>();
    s->atlas = "test_ui";
    s->spriteName = "dot_blue";
    ASSERT_NE(s->texture(), nullptr);
    // Copies the size of the current image into width and height. It has to be called again after
    // a change of sprite, as below.
    s->MakePixelPerfect();
    EXPECT_EQ(s->width, 200);  // the SVG's own size
    EXPECT_EQ(s->height, 200);
    s->spriteName = "button_red";  // the image follows the name
    s->MakePixelPerfect();
    EXPECT_EQ(s->width, 100);
    s->spriteName = "no_such_sprite";
    // A name that isn't in the atlas gives no texture, and not the one shown before.
    EXPECT_EQ(s->texture(), nullptr);
    s->setAlpha(1.7f);
    EXPECT_EQ(s->alpha(), 1);
    s->setAlpha(-0.2f);
    EXPECT_EQ(s->alpha(), 0);
    // The field takes any number, since it bypasses the clamp in setAlpha; finalColor limits the
    // result to 1.
    s->color.a = 3;  // written directly: clamped when drawn
    EXPECT_EQ(s->finalColor().a, 1);
}

TEST(UIToolkitComponents, EnumeratedAndDestroyedPersistentOnesIncluded) {
    Harness h;
    GameObject* keep = CreateObject("Kept");
    DontDestroyOnLoad(keep);
    keep->addComponent<UISprite>();
    // Get adds the listener when the object has none, so Kept now carries two toolkit components.
    UIEventListener::Get(*keep);
    GameObject* scene = CreateObject("Scene");
    scene->addComponent<UITexture>();
    GameObject* hidden = CreateObject("Hidden", scene);
    hidden->addComponent<UISprite>();
    // Switched off to check that the search also reaches components on inactive objects.
    hidden->setActive(false);
    h.frames(1);
    EXPECT_EQ(UI::toolkitComponents(false).size(), 2u);  // the scene's, inactive ones too
    // The flag adds the persistent objects: 2 under Scene plus the sprite and listener on Kept
    // make 4.
    EXPECT_EQ(UI::toolkitComponents(true).size(), 4u);
    EXPECT_EQ(UI::destroyToolkitComponents(true), 4);
    // Lets the destroyed components be swept before the search is repeated.
    h.frames(1);
    EXPECT_TRUE(UI::toolkitComponents(true).empty());
    EXPECT_NE(Find("Kept"), nullptr) << "only the components go";
}

TEST(UITestScene, ButtonLabelDragAndTapPickedSpriteRunHeadless) {
    Harness h;
    ASSERT_TRUE(h.loadScene("test_ui"));
    h.frames(1);
    GameObject* button = Find("Button");
    GameObject* pad = Find("DragPad");
    ASSERT_TRUE(button && pad);
    int clicks = 0;
    Vec2 dragged{};
    UIEventListener::Get(*button).onClick.add([&](GameObject&) { ++clicks; });
    UIEventListener::Get(*pad).onDrag.add([&](GameObject&, Vec2 d) { dragged += d; });
    std::string tapped;
    // The callback runs for a tap on nothing as well, and "-" records that, which an untouched
    // string would not.
    FindObjectOfType<TapRecognizer>()->onTap.add(
        [&](const TapEvent& e) { tapped = e.object() ? e.object()->name() : "-"; });
    // Button at virtual (-400, 200) on a 1334 x 750 window: screen (267, 575).
    h.tapAt({267, 575});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tapped, "-") << "gestures see the scene only, never the interface";
    // Starts 200 below the middle of the window, 375 - 200 = 175, and moves 100 pixels to the
    // right. The test asks for a positive sum alone, not for an exact distance.
    h.drag({267, 175}, {367, 175}, 0.2);
    EXPECT_GT(dragged.x, 0);
    // The truck at world (3, -1): screen (892, 300).
    h.tapAt({892, 300});
    // The pick goes through the camera: 3 units right of the middle is 667 + 225 = 892, so a unit
    // covers 75 pixels, and 1 down is 375 - 75 = 300.
    EXPECT_EQ(tapped, "Truck");
    // The tap on the truck must not reach the button, so the count stays at the one click from
    // before.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
