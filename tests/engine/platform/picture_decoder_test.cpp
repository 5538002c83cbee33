// Pictures decoded on the worker thread: RGBA pixels handed out once on the waiting thread, errors
// told, dropped jobs skipped, and jobs left when the decoder goes end instead of hanging.
#include "engine/platform/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform_test_support.h"

namespace engine {
namespace {

std::vector<uint8_t> pngOf(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    test::TempFolder dir;
    const std::string path = dir / "p.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    const std::string bytes = test::readFile(path);
    return {bytes.begin(), bytes.end()};
}

// Real time, for the worker: at most 10 s.
bool waitDone(const PictureDecodeJob& job) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job.isDone()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PictureDecoder, DecodesOnTheWorkerAndHandsThePixelsOutOnce) {
    for (PictureDecoder::Mode mode : {PictureDecoder::Mode::Worker, PictureDecoder::Mode::Inline}) {
        SCOPED_TRACE(mode == PictureDecoder::Mode::Worker ? "worker" : "inline");
        PictureDecoder decoder(mode);
        auto good = decoder.decode(pngOf(40, 30));
        auto broken = decoder.decode({1, 2, 3});
        auto tooBig = decoder.decode(pngOf(40, 30), {.maxWidth = 20});
        if (mode == PictureDecoder::Mode::Inline) EXPECT_TRUE(good->isDone());
        for (auto* job : {&good, &broken, &tooBig}) ASSERT_TRUE(waitDone(**job));
        std::string error;
        SurfacePtr pixels = good->take(&error);
        ASSERT_TRUE(pixels) << error;
        EXPECT_EQ(pixels->w, 40);
        EXPECT_EQ(pixels->h, 30);
        ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(static_cast<const uint8_t*>(pixels->pixels)[1], 200);
        EXPECT_FALSE(good->take(&error));
        EXPECT_EQ(error, "picture taken already");
        EXPECT_FALSE(broken->take(&error));
        EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos) << error;
        EXPECT_FALSE(tooBig->take(&error));
        EXPECT_NE(error.find("outside the limit"), std::string::npos) << error;
    }
}

TEST(PictureDecoder, DroppedJobsAreSkippedAndJobsLeftAtTheEndAreCancelled) {
    const std::vector<uint8_t> picture = pngOf(600, 400);
    std::shared_ptr<PictureDecodeJob> kept;
    {
        PictureDecoder decoder;
        for (int i = 0; i < 40; ++i) decoder.decode(picture);  // dropped at once
        kept = decoder.decode(picture);
        for (int i = 0; i < 40; ++i) decoder.decode(picture);
    }                             // the decoder goes with jobs still queued
    ASSERT_TRUE(kept->isDone());  // never left waiting
    std::string error;
    if (auto pixels = kept->take(&error)) {
        EXPECT_EQ(pixels->w, 600);  // it had its turn before the end
    } else {
        EXPECT_EQ(error, "cancelled");
    }
}

}  // namespace
}  // namespace engine
