// SVG pictures whose every row is one colour (skies) are rasterised from one column: which drawings
// qualify, and that their rasters have exactly the whole drawing's pixels at the sizes scenes use.
#include "engine/render/svg_raster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/raster_ops.h"
#include "engine/render/span_raster.h"
#include "engine/render/svg_header.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// The default root for svg(): natural size and view box agree at 200 x 1000 from the origin, so
// one drawing unit is one pixel at natural size. Cases about the root tag itself pass their own
// instead.
const char* kRoot =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="1000" viewBox="0 0 200 1000">)~";
// x1 equals x2 and y runs from 0 to 1 of the filled shape's box, so the colour depends on the
// height alone. That is what lets a single column stand for every row.
const char* kSkyDefs =
    R"~(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5ab8ef"/>)~"
    R"~(<stop offset="0.7" stop-color="#93d3f5"/><stop offset="1" stop-color="#c9ecfb"/></linearGradient></defs>)~";
// Covers exactly the 200 x 1000 of kRoot, and its fill resolves only where a gradient with the id
// "sky" is defined. The ~ in the raw string delimiters is needed because the text holds a bracket
// followed by a quote, which would end a plain raw string early.
const char* kSkyRect = R"~(<rect x="0" y="0" width="200" height="1000" fill="url(#sky)" stroke="none"/>)~";

// The root must be an opening tag, since the closing one is added here.
std::string svg(const std::string& body, const std::string& root = kRoot) { return root + body + "</svg>"; }
std::string sky(const std::string& body) { return svg(kSkyDefs + body); }

// Takes a path below assets/, the same form Textures::get is given for the sky. A file that cannot
// be opened gives an empty string rather than an error, so the failure shows up in the caller's
// expectation.
std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(DD_SOURCE_DIR) + "/assets/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two RGBA32 surfaces first differ, or empty when they are the same size and pixels.
std::string firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    // Must come first: the loops below take their bounds from a and index both surfaces with them.
    if (a->w != b->w || a->h != b->h)
        return "sizes " + std::to_string(a->w) + "x" + std::to_string(a->h) + " and " + std::to_string(b->w) +
               "x" + std::to_string(b->h);
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes. The 4 bytes
            // per pixel hold only for 32-bit surfaces, hence rgba() on the decoder's output.
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
            // RGBA32 names a byte order, so channels 0 to 3 are red, green, blue and alpha on any
            // machine.
            for (int c = 0; c < 4; ++c)
                if (pa[c] != pb[c])
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " +
                           std::to_string(c) + ": " + std::to_string(pa[c]) + " and " + std::to_string(pb[c]);
        }
    return {};
}

// Takes over the surface it is given: the caller keeps only the result, which is either the same
// surface or a converted copy. Null goes straight through, and a failed conversion gives null too,
// so callers check once, after the call.
SDL_Surface* rgba(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

TEST(RenderSvgRows, OnlyAnUnstrokedRectangleOverTheWholePictureWithAGradientStraightDownQualifies) {
    struct Case {
        const char* name;
        std::string text;
        bool uniform;
    };
    // Varies nothing but the gradient's direction. With an empty argument SVG's defaults apply, x
    // from 0 to 100% and y fixed at 0, which runs across the picture.
    auto blackToWhite = [](const std::string& gradientAttributes) {
        return svg(R"~(<defs><linearGradient id="sky" )~" + gradientAttributes +
                   R"~(><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/>)~"
                   R"~(</linearGradient></defs>)~" +
                   kSkyRect);
    };
    const std::string skyRect = kSkyRect;
    // Each refused case departs from a qualifying picture in one main respect, so a failure points
    // at the rule concerned. The test is cautious: a stroke on the group refuses the picture even
    // though kSkyRect sets stroke to none itself.
    const Case cases[] = {
        {"the game's sky", readAsset("sprites/common/sky_gradient.svg"), true},
        {"sky in a group", sky(R"~(<g stroke-linejoin="round">)~" + skyRect + "</g>"), true},
        {"size from width and height only", svg(kSkyDefs + skyRect, R"~(<svg width="200" height="1000">)~"),
         true},
        {"user-space gradient straight down",
         blackToWhite(R"~(gradientUnits="userSpaceOnUse" x1="5" y1="0" x2="5" y2="1000")~"), true},
        {"gradient across", blackToWhite(R"~(x1="0" y1="0" x2="1" y2="0")~"), false},
        {"gradient corner to corner", blackToWhite(R"~(x1="0" y1="0" x2="1" y2="1")~"), false},
        {"direction left to its default (across)", blackToWhite(""), false},
        {"stroke inherited from a group", sky(R"~(<g stroke="#000">)~" + skyRect + "</g>"), false},
        {"rounded corners", sky(R"~(<rect width="200" height="1000" rx="20" fill="url(#sky)"/>)~"), false},
        {"rectangle short of the right side", sky(R"~(<rect width="150" height="1000" fill="url(#sky)"/>)~"),
         false},
        {"rectangle moved right", sky(R"~(<rect x="10" width="200" height="1000" fill="url(#sky)"/>)~"),
         false},
        {"a second shape", sky(skyRect + R"~(<circle cx="50" cy="50" r="10" fill="#fff"/>)~"), false},
        {"two rectangles", sky(skyRect + skyRect), false},
        {"turned group", sky(R"~(<g transform="rotate(10)">)~" + skyRect + "</g>"), false},
        {"turned gradient", blackToWhite(R"~(x1="0" y1="0" x2="0" y2="1" gradientTransform="rotate(45)")~"),
         false},
        {"gradient borrowed from another", blackToWhite(R"~(x1="0" x2="0" href="#other")~"), false},
        {"styled rectangle", sky(R"~(<rect width="200" height="1000" style="fill:red"/>)~"), false},
        {"flat colour", svg(R"~(<rect width="200" height="1000" fill="#ff0000"/>)~"), false},
        {"fill naming a missing gradient", sky(R"~(<rect width="200" height="1000" fill="url(#sea)"/>)~"),
         false},
        {"view box not at the origin",
         svg(kSkyDefs + skyRect, R"~(<svg width="200" height="1000" viewBox="10 0 200 1000">)~"), false},
        {"view box of another size",
         svg(kSkyDefs + skyRect, R"~(<svg width="200" height="1000" viewBox="0 0 100 500">)~"), false},
        {"size in other units", svg(kSkyDefs + skyRect, R"~(<svg width="2cm" height="10cm">)~"), false},
        {"not svg", "\x89PNG\r\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SvgHeader::rowsAreUniform(c.text), c.uniform) << c.name;
}

TEST_F(RenderFixture, RenderSvgRowsMadeFromAColumnHaveTheWholeDrawingsPixels) {
    struct Picture {
        const char* name;
        std::string text;
    };
    const Picture pictures[] = {
        {"the game's sky", readAsset("sprites/common/sky_gradient.svg")},
        {"translucent user-space gradient",
         svg(R"~(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="100" x2="0" y2="900">)~"
             R"~(<stop offset="0" stop-color="#ff0000" stop-opacity="0.2"/><stop offset="1" stop-color="#0000ff"/>)~"
             R"~(</linearGradient></defs><rect width="200" height="1000" fill="url(#g)"/>)~")},
    };
    // Twice its own size, the sizes the logo, title, choose and village end scenes draw the sky at,
    // and small ones (rows shorter than a flat run is stored for).
    const SDL_Point sizes[] = {{400, 2000}, {1800, 788}, {3906, 684}, {37, 11}, {5, 40}};
    for (const Picture& p : pictures) {
        // A precondition for the rest: a picture that did not qualify would leave the column route
        // out of the comparison.
        ASSERT_TRUE(SvgHeader::rowsAreUniform(p.text)) << p.name;
        const std::string path = file("rows.svg");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the texture is read from the file.
        std::ofstream(path) << p.text;
        // Both pictures are written to the same path, and textures are cached by path. Without
        // this the second round would get the first picture's texture.
        Textures::clear();
        auto t = Textures::get(path);
        ASSERT_TRUE(t);
        const Vec2 natural = *SvgHeader::size(p.text);
        for (SDL_Point s : sizes)
            for (bool flipY : {false, true}) {
                SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(s.x) + "x" + std::to_string(s.y) +
                             (flipY ? " upside down" : ""));
                // The reference is the full drawing rasterised at the target size, with no use of
                // the uniform rows.
                SDL_Surface* whole = rgba(SvgRaster::draw(p.text, natural, s.x, s.y));
                ASSERT_NE(whole, nullptr);
                // The job is asked for a flipped raster, so the reference has to be turned the
                // same way before they are compared.
                RasterOps::mirror(whole, false, flipY);
                // rasterJob returns a callable, run at once by the trailing brackets. Its last
                // argument picks the result: false fills pixels for a device, true fills soft for
                // a software target.
                Texture::MadeRaster device = t->rasterJob(s.x, s.y, false, flipY, false)();
                ASSERT_NE(device.pixels, nullptr);
                EXPECT_EQ(firstDifference(whole, device.pixels), "") << "for a drawing device";
                // For a software target: drawn over grey, the same as the whole drawing's raster.
                Texture::MadeRaster soft = t->rasterJob(s.x, s.y, false, flipY, true)();
                ASSERT_NE(soft.soft, nullptr);
                EXPECT_EQ(soft.opaque, RasterOps::opaque(whole));
                const SDL_Rect all{0, 0, s.x, s.y};
                // Opaque grey makes differences in alpha visible as differences in colour. Where
                // the red stop has opacity 0.2, for example, the red channel should come to about
                // 0.2 * 255 + 0.8 * 128 = 153.
                auto drawnOverGrey = [&](const SpanRaster& r) {
                    SDL_Surface* target =
                        SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_RGBA32);
                    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 128, 128, 128, 255));
                    r.blit(all, all, target, all, {255, 255, 255, 255});
                    return target;
                };
                // Both sides go through the same blit, so rounding in the blending cannot cause a
                // difference; only the way the spans were made differs. The temporary from make
                // lasts until this call has returned.
                SDL_Surface* expected = drawnOverGrey(*SpanRaster::make(whole));
                SDL_Surface* drawn = drawnOverGrey(*soft.soft);
                EXPECT_EQ(firstDifference(expected, drawn), "") << "for a software target";
                // These three surfaces belong to the test and are made anew for each size and
                // flip, so they are freed on each pass.
                for (SDL_Surface* x : {whole, expected, drawn}) SDL_FreeSurface(x);
            }
    }
}

// Covers the route through softRasterAt, by asset path, where the test above calls raster jobs on
// a file of its own.
TEST_F(RenderFixture, RenderSkyRasterDrawsTheWholeDrawingsPixels) {
    const char* sky = "sprites/common/sky_gradient.svg";
    auto t = Textures::get(sky);
    ASSERT_TRUE(t);
    // One of the scene sizes listed in the test above, neither a whole multiple of 200 x 1000 nor
    // in its proportions.
    const int w = 1800, h = 788;
    const SpanRaster* raster = t->softRasterAt(w, h, false, false, 1);
    ASSERT_NE(raster, nullptr);
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The target is not filled first: SDL hands out cleared pixels, so what is compared is the
    // raster's own colour and alpha over nothing.
    raster->blit({0, 0, w, h}, {0, 0, w, h}, drawn, {0, 0, w, h}, {255, 255, 255, 255});
    const std::string text = readAsset(sky);
    SDL_Surface* whole = rgba(SvgRaster::draw(text, *SvgHeader::size(text), w, h));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(firstDifference(whole, drawn), "");
    SDL_FreeSurface(whole);
    SDL_FreeSurface(drawn);
}
