/*
 * Checks how pictures become textures: the natural size read from an SVG's root tag, rasterising
 * on first use, decoding from bytes, and what a sprite renderer does when its picture is not
 * there. The header cases work on text alone, while the others go through the shared texture
 * cache. Sizes come in two kinds, pixels that follow the raster scale and world units that do not,
 * with 100 natural pixels to a unit.
 */
#include <gtest/gtest.h>

#include "engine/data/scene_file.h"
#include "engine/render/svg_header.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

TEST(RenderSvgHeader, NaturalSizeComesFromTheRootTag) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<Vec2> size;
    };
    // An empty optional means the root tag gives no usable size. Width and height are needed
    // together, and a view box supplies its third and fourth numbers when they are absent: "-5 -5
    // 8 9" gives 8 x 9, whatever its origin.
    const Case cases[] = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)",
         Vec2{200, 100}},
        {"px units, single quotes", "<svg width='12.5px' height = '4px'>", Vec2{12.5f, 4}},
        {"viewBox only", R"(<?xml version="1.0"?><svg viewBox="0 0 300 150"></svg>)", Vec2{300, 150}},
        {"viewBox with commas", R"(<svg viewBox="0,0,30,15"/>)", Vec2{30, 15}},
        {"stroke-width is not width", R"(<svg stroke-width="3" viewBox="-5 -5 8 9">)", Vec2{8, 9}},
        {"a child's size is not the root's", R"(<svg viewBox="0 0 10 20"><rect width="5" height="5"/></svg>)",
         Vec2{10, 20}},
        {"other units are left to the decoder", R"(<svg width="10mm" height="5mm">)", std::nullopt},
        {"one side missing", R"(<svg width="10">)", std::nullopt},
        {"zero size", R"(<svg width="0" height="5">)", std::nullopt},
        {"not an svg root", R"(<svgx width="1" height="1">)", std::nullopt},
        {"unterminated tag", R"(<svg width="1" height="1")", std::nullopt},
        {"not svg at all", "\x89PNG\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = SvgHeader::size(c.text);
        // Asserted, not expected, because the comparisons below read c.size whenever got holds a
        // value.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.size->x);
            EXPECT_FLOAT_EQ(got->y, c.size->y);
        }
    }
}

TEST_F(RenderFixture, RenderSvgKeepsItsWorldSizeAtAnyRasterScale) {
    for (float scale : {1.0f, 2.5f}) {
        SCOPED_TRACE(scale);
        // A texture cached in the previous round would already be rasterised at the old scale, and
        // the loaded() check would fail.
        Textures::clear();
        Textures::setSvgRasterScale(scale);
        auto t = Textures::get(kBlue);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->loaded()) << "rasterised on first use";
        // Known before any pixels exist: 200 natural pixels at 100 to the unit make 2.
        EXPECT_FLOAT_EQ(t->size().x, 2);
        EXPECT_FLOAT_EQ(t->size().y, 2);
        ASSERT_NE(t->surface(), nullptr);
        // Only the pixel width follows the scale: 200 at 1.0 and 500 at 2.5.
        EXPECT_EQ(t->width(), static_cast<int>(200 * scale));
        EXPECT_FLOAT_EQ(t->size().x, 2) << "world size after rasterising";
        EXPECT_EQ(t->getPixel(t->width() / 2, t->height() / 2), (Color{0, 0, 1, 1}));
        EXPECT_EQ(t->getPixel(0, 0).a, 0) << "outside the circle is clear";
    }
    EXPECT_EQ(Textures::get(kBlue), Textures::get(kBlue)) << "cached";
}

TEST_F(RenderFixture, RenderTexturesFromBytesAcceptOnlySoundPictures) {
    // A 3 x 2 PNG, blue in its top-left pixel, made in memory.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, file("p.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::string text;
    ASSERT_TRUE(Paths::readFile(file("p.png"), text));
    const std::vector<uint8_t> png(text.begin(), text.end());

    auto t = Textures::fromBytes(png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    // 3 pixels / 100 = 0.03 world units.
    EXPECT_FLOAT_EQ(t->size().x, 0.03f);
    EXPECT_EQ(t->getPixel(0, 1), (Color{0, 0, 1, 1})) << "top-left is (0, 1) with y up";
    EXPECT_EQ(t->getPixel(2, 0), (Color{1, 0, 0, 1}));

    std::vector<uint8_t> huge = png;  // header claims 100000 x 2: refused before decoding
    // Bytes 16 to 19 of a PNG hold the width, highest byte first: 0x000186a0 is 100000. The height
    // stays 2.
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;
    // Nothing at all, two stray letters, a file cut inside its header chunk, the oversized claim,
    // and the 8-byte PNG signature alone.
    const std::vector<std::vector<uint8_t>> bad = {{},
                                                   {'h', 'i'},
                                                   {png.begin(), png.begin() + 30},
                                                   huge,
                                                   std::vector<uint8_t>(text.begin(), text.begin() + 8)};
    for (const auto& b : bad) EXPECT_EQ(Textures::fromBytes(b), nullptr);
    const std::string svg = "<svg width=\"10\" height=\"10\"></svg>";
    EXPECT_EQ(Textures::fromBytes(std::string_view(svg)), nullptr) << "downloads are PNG or JPEG only";
}

TEST_F(RenderFixture, RenderSpriteAssetsAreCheckedAtLoadAndMissingOnesDrawNothing) {
    EXPECT_TRUE(AssetCatalog::exists("sprite", kRed));
    EXPECT_FALSE(AssetCatalog::exists("sprite", "sprites/no_such_sprite.svg"));
    const Json doc = Json::parse(R"({"objects":[{"name":"Sign","components":[
        {"type":"SpriteRenderer","sprite":"sprites/no_such_sprite.svg"}]}]})");
    SceneFile::Built built = SceneFile::build(doc, "signs.json");
    // The message must lead an author to the spot, so it has to name the scene file, the object
    // and the field.
    EXPECT_NE(built.error.find("signs.json"), std::string::npos) << built.error;
    EXPECT_NE(built.error.find("Sign"), std::string::npos) << built.error;
    EXPECT_NE(built.error.find("sprite"), std::string::npos) << built.error;

    // Swapped to a missing file at run time: no bounds, not visible, drawing skips it.
    ASSERT_TRUE(render().openHeadless(64, 64));
    makeCamera();
    SpriteRenderer* r = makeSprite("s", kRed, {0, 0, 0});
    EXPECT_TRUE(r->isVisible());
    r->setSprite("sprites/no_such_sprite.svg");
    // setSprite does not fail on a missing file; it leaves the renderer without a texture, and
    // isVisible answers false at once, before a frame runs.
    EXPECT_EQ(r->texture(), nullptr);
    EXPECT_FALSE(r->isVisible());
    // The frame has to get through with a renderer that has no texture, and the screenshot shows
    // that the target is still usable.
    rt->frame(kFrame);
    EXPECT_TRUE(render().screenshot(file("missing.png")));
}
