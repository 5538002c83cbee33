/*
 * Exercises a pixel buffer that is edited in memory and then handed to a drawable texture. Each
 * test makes its own buffer, writes single pixels, colour lists or raw bytes, and reads back to
 * see that a refused write changed nothing. Edits show up in the drawable texture after apply(),
 * so the last test reads both sides around that call. Refusals are counted through a listener on
 * the log event that lives as long as a local counter.
 */
#include "engine/render/editable_texture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Counts error lines logged while it lives.
struct ErrorCount {
    int errors = 0;
    int token;
    ErrorCount() {
        // The lambda holds this, so the listener must be removed before the counter dies, or a
        // later log line would write into a dead stack object.
        token = Log::messageEvent().add([this](const std::string&, const std::string&, LogLevel l) {
            if (l == LogLevel::Error) ++errors;
        });
    }
    ~ErrorCount() { Log::messageEvent().remove(token); }
};

}  // namespace

TEST(RenderEditableTexture, SizesOutsideTheLimitsMakeNothing) {
    struct Case {
        int w, h;
        bool made;
    };
    // One past kMaxSide fails even with height 1, so the limit applies to a side and not to the
    // area.
    for (Case c : {Case{4, 3, true}, Case{1, 1, true}, Case{0, 4, false}, Case{4, -1, false},
                   Case{Textures::kMaxSide + 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        auto t = EditableTexture::create(c.w, c.h, kRed);
        ASSERT_EQ(t != nullptr, c.made);
        if (!t) continue;
        EXPECT_EQ(t->width(), c.w);
        EXPECT_EQ(t->height(), c.h);
        EXPECT_EQ(t->rawData().size(), static_cast<size_t>(c.w * c.h * 4));
        EXPECT_EQ(t->getPixel(c.w - 1, c.h - 1), kRed);
    }
}

TEST(RenderEditableTexture, PixelAccessIsBoundsChecked) {
    auto t = EditableTexture::create(4, 3);
    struct Case {
        int x, y;
        bool inside;
    };
    // Both axes need their own check: with width 4, (4, 0) gives the flat index 4, which is the
    // valid pixel (0, 1), and (-1, 1) gives 3.
    for (Case c : {Case{0, 0, true}, Case{3, 2, true}, Case{4, 0, false}, Case{0, 3, false},
                   Case{-1, 1, false}, Case{1, -1, false}, Case{1 << 20, 1 << 20, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(t->setPixel(c.x, c.y, kBlue), c.inside);
        EXPECT_EQ(t->getPixel(c.x, c.y), c.inside ? kBlue : Color::clear());
    }
    // Nothing but the two inside pixels changed; the raw buffer runs bottom row first.
    std::vector<Color> px = t->getPixels();
    ASSERT_EQ(px.size(), 12u);
    EXPECT_EQ(std::count(px.begin(), px.end(), kBlue), 2);
    EXPECT_EQ(px[0], kBlue);
    EXPECT_EQ(px[11], kBlue);
    EXPECT_EQ(t->rawData()[2], 255);  // (0, 0) blue
}

TEST(RenderEditableTexture, WholeImageWritesMustMatchTheSize) {
    auto t = EditableTexture::create(2, 2, kRed);
    ErrorCount log;
    // A reload with another size is refused and leaves the image alone.
    const std::vector<uint8_t> tooBig(3 * 3 * 4, 255), tooSmall(3, 0);
    EXPECT_FALSE(t->loadRawData(tooBig));
    EXPECT_FALSE(t->loadRawData(tooSmall));
    EXPECT_FALSE(t->setPixels(std::vector<Color>(5, kBlue)));
    EXPECT_EQ(log.errors, 3);
    EXPECT_EQ(t->getPixel(1, 1), kRed);

    std::vector<uint8_t> exact(16, 0);
    // Pixel (1, 1) has index 1 * 2 + 1 = 3, so its four bytes start at 12, with alpha last at 15.
    exact[12] = 255, exact[15] = 255;  // pixel (1, 1): opaque red
    EXPECT_TRUE(t->loadRawData(exact));
    EXPECT_EQ(t->getPixel(1, 1), kRed);
    EXPECT_EQ(t->getPixel(0, 0), Color::clear());
    EXPECT_TRUE(t->setPixels(std::vector<Color>(4, kBlue)));
    EXPECT_EQ(t->getPixel(0, 1), kBlue);
    EXPECT_FALSE(t->loadImage("not a picture"));
    EXPECT_EQ(t->width(), 2);
}

TEST(RenderEditableTexture, ApplyHandsPixelsToTheDrawableTexture) {
    auto t = EditableTexture::create(3, 2, kRed);
    t->apply();
    // Fetched once, so the later reads also show that apply() updates this same texture object.
    std::shared_ptr<Texture> drawn = t->texture();
    ASSERT_NE(drawn, nullptr);
    t->setPixel(2, 1, kBlue);
    EXPECT_EQ(drawn->getPixel(2, 1), kRed);  // not yet applied
    t->apply();
    EXPECT_EQ(drawn->getPixel(2, 1), kBlue);  // same orientation: (0, 0) at the bottom left
    EXPECT_EQ(drawn->getPixel(0, 0), kRed);
    EXPECT_EQ(t->applyCount(), 2u);

    // A copy of a drawable image takes every pixel.
    auto copy = EditableTexture::copyOf(*drawn);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPixels(), t->getPixels());

    // No longer readable: the upload stands, memory access is refused.
    ErrorCount log;
    t->apply(true);
    EXPECT_FALSE(t->isReadable());
    EXPECT_FALSE(t->setPixel(0, 0, kBlue));
    EXPECT_TRUE(t->getPixels().empty());
    EXPECT_TRUE(t->rawData().empty());
    // One error for each of the three refused accesses above; more lines are tolerated.
    EXPECT_GE(log.errors, 3);
    EXPECT_EQ(drawn->getPixel(2, 1), kBlue);
}
