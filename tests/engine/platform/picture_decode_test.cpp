/*
 * Encodes a tiny picture with SDL_image, then checks the size, RGBA bytes or error text that
 * decodePicture and checkPicture give for it. The encoded bytes pass through a temporary file, so
 * the inputs are real PNG and JPEG data, and the broken PNG inputs are cut or edited from them.
 */
#include "engine/platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace engine {
namespace {

// A 3x2 picture, red except a blue top-left pixel, saved as PNG or JPEG.
std::vector<uint8_t> makePicture(bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    test::TempFolder dir;
    std::string path = dir / (png ? "p.png" : "p.jpg");
    if (png) {
        IMG_SavePNG(s, path.c_str());
    } else {
        IMG_SaveJPG(s, path.c_str(), 95);
    }
    SDL_FreeSurface(s);
    // The bytes must be read here, while dir is still alive: its destructor deletes the file on
    // return.
    std::string bytes = test::readFile(path);
    return {bytes.begin(), bytes.end()};
}

TEST(PictureDecode, DecodesPngAndJpeg) {
    auto png = makePicture(true);
    std::string error;
    auto p = decodePicture(png, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    // 3 x 2 pixels at 4 bytes each make 24, so rows come without padding.
    ASSERT_EQ(p->rgba.size(), 24u);
    // The first two pixels of the top row, blue then red, pin both the channel order and the row
    // order. The JPEG below is checked for size only, since lossy coding shifts colours.
    EXPECT_EQ(std::vector<uint8_t>(p->rgba.begin(), p->rgba.begin() + 8),
              (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));

    auto jpg = makePicture(false);
    auto j = decodePicture(jpg, &error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(j->width, 3);
    EXPECT_EQ(j->height, 2);
}

TEST(PictureDecode, RefusesWhatIsNotAPictureOrTooLarge) {
    auto png = makePicture(true);
    auto huge = png;  // header claims 100000 x 100000: refused before decoding
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, high byte first. Bytes
    // 16 and 20 are already 0, so each becomes 0x000186A0 = 100000.
    huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='3' height='2'/>";
    struct Case {
        std::string what;
        std::vector<uint8_t> bytes;
        PictureLimits limits;
        std::string error;
    };
    // Each limit case sets one field and leaves the others at their defaults, so the error can
    // come from that limit alone: 3 x 2 = 6 pixels is one more than maxPixels = 5.
    std::vector<Case> cases = {
        {"huge header", huge, {}, "outside the limit"},
        {"over pixel limit", png, {.maxWidth = 2}, "outside the limit"},
        {"over pixel count", png, {.maxPixels = 5}, "over the limit of 5 pixels"},
        {"over byte limit", png, {.maxBytes = 10}, "larger than 10 bytes"},
        {"truncated", {png.begin(), png.begin() + 40}, {}, "cannot decode"},
        {"svg", {svg.begin(), svg.end()}, {}, "not a PNG or JPEG"},
        {"empty", {}, {}, "not a PNG or JPEG"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodePicture(c.bytes, &error, c.limits)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PictureDecode, TheHeaderGivesTheSizeWithoutDecoding) {
    auto png = makePicture(true);
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes hold the whole size.
    // decodePicture refuses the same cut in the test above.
    std::vector<uint8_t> headerOnly(png.begin(), png.begin() + 40);  // the rest cut off
    std::string error;
    auto size = checkPicture(headerOnly, {}, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
    auto jpg = makePicture(false);
    size = checkPicture(jpg, {}, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 3);
    EXPECT_FALSE(checkPicture(png, {.maxPixels = 5}, &error));
    EXPECT_NE(error.find("3x2 over the limit"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
