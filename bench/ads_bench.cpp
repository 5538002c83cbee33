// The adverts under a feed at its limits: the panel's lists on 20,000 records and 100,001
// identifiers, the button's random lists on 20,000 flagged records, the top strip's shuffle of
// 150,000 identifiers, and what 20 posters of the largest size taken cost the frame now that they
// are decoded on the worker, beside one of them decoded in the frame.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_table.h"
#include "bench/sections.h"
#include "engine/core/random.h"
#include "engine/platform/picture_decoder.h"
#include "engine/render/texture.h"
#include "game/ads/ad_pictures.h"
#include "game/ads/ad_record_index.h"
#include "game/ads/ad_rules.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The samples come in by value, so the sort leaves the caller's order alone. Of five runs it gives
// v[2], the third smallest; of an even count, the upper of the two middle ones. The vector must
// not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Fills one large message and times two uses of it, five runs each; the median keeps a single slow
// run from deciding a row.
void benchAdvertLists() {
    game::AdMessage m;
    m.Type = 1;
    m.PosterNum = 64;
    m.GoogleMaxNum = 64;
    for (game::AppID id = 0; id < 20000; ++id) {
        game::AdItemMessage r;
        r.AppID = id;
        r.RandomAd = r.RandomAdPoster = true;
        r.GoogleAdd = "https://play.test/app";
        m.ADItemMessages.push_back(r);
    }
    // The records hold identifiers 0 to 19,999, so these, 100,000 to 199,999, match none of them.
    // The one added after them does match, and it stands behind all the misses.
    for (game::AppID id = 0; id < 100000; ++id) m.PosterList.push_back(100000 + id);
    m.PosterList.push_back(19999);
    std::vector<double> panel, lists;
    size_t shown = 0;
    for (int run = 0; run < 5; ++run) {
        auto t0 = Clock::now();
        // The index is built anew inside the timed part, so its cost counts towards the lists made
        // from it.
        const game::AdRecordIndex index(m.ADItemMessages);
        shown = game::AdRules::PosterSlots(index, m.PosterList, 1).size() +
                game::AdRules::RecordsFor(index, m.PosterList, 1).size();
        panel.push_back(msSince(t0));
        t0 = Clock::now();
        game::AdRules::BuildRandomLists(m, game::ExportType::GoogleFree, 1,
                                        [](int a, int b) { return engine::Random::range(a, b); });
        lists.push_back(msSince(t0));
    }
    const double p = median(panel), l = median(lists);
    add("advert panel lists, 20,000 records x 100,001 ids", fmt("%.1f ms", p) + fmt(" (%.0f shown)", shown),
        "< 16 ms", p < 16);
    add("advert random lists, 20,000 flagged records", fmt("%.1f ms", l), "< 16 ms", l < 16);

    // The top strip's general smart list is shuffled with as many front-moves as it has entries.
    game::AiAdMessage top;
    top.GeneralMode = true;
    top.MaxNum = 3;
    for (game::AppID id = 0; id < 150000; ++id) top.GeneralSmartAdList.push_back(id);
    std::vector<double> strip;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        game::AdRules::SelectTopStrip(top, game::ExportType::GoogleFree, 1,
                                      [](int a, int b) { return engine::Random::range(a, b); });
        strip.push_back(msSince(t0));
    }
    add("advert top strip, smart list of 150,000 ids", fmt("%.1f ms", median(strip)), "< 16 ms",
        median(strip) < 16);
}

// A JPEG poster of the largest size taken, with detail so that it decodes like a real one.
std::vector<uint8_t> largestPoster() {
    // The width is the longest side taken and the height is what the pixel limit leaves: for the
    // 2048x1024 named in the table, 2,097,152 / 2048 = 1024.
    const int w = game::AdPictures::kMaxSide, h = static_cast<int>(game::AdPictures::kMaxPixels) / w;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels apart, not w.
    // The product wraps as unsigned and scatters neighbouring values; the top byte is then set to
    // full.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] = 0xff000000u | ((x * 7) ^ (y * 13)) * 2654435761u;
    // The process id keeps two benches running at once from writing the same file.
    const std::string path = "/tmp/dd-bench-poster-" + std::to_string(getpid()) + ".jpg";
    IMG_SaveJPG(s, path.c_str(), 85);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

// Times the same poster by two routes: decoded and made a texture in one go, then handed to the
// worker twenty times, where the frame pays for the handing over and later for each texture.
void benchAdvertPictures() {
    const std::vector<uint8_t> poster = largestPoster();
    engine::PictureLimits limits;
    limits.maxWidth = limits.maxHeight = game::AdPictures::kMaxSide;
    limits.maxPixels = game::AdPictures::kMaxPixels;

    std::vector<double> inFrame;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        auto pixels = engine::decodePicture(poster, nullptr, limits);
        auto texture = pixels ? engine::Textures::fromPicture(*pixels) : nullptr;
        // The time is read before the pixels and the texture go out of scope, so letting go of
        // them is not counted.
        inFrame.push_back(msSince(t0));
    }
    engine::PictureDecoder decoder;
    std::vector<std::shared_ptr<engine::PictureDecodeJob>> jobs;
    auto t0 = Clock::now();
    for (int i = 0; i < 20; ++i) jobs.push_back(decoder.decode(poster, limits));
    // Taken before any waiting, so it covers the twenty decode calls and nothing of the wait for
    // their results.
    const double handed = msSince(t0);
    double worstTake = 0;
    for (auto& job : jobs) {
        while (!job->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // The clock starts after the wait, so this is the cost of taking a finished picture and
        // making its texture. The slowest of the twenty is kept, because a single long frame is
        // already visible.
        const auto t1 = Clock::now();
        engine::SurfacePtr pixels = job->take();
        auto texture = pixels ? engine::Texture::fromSurface(pixels.release()) : nullptr;
        worstTake = std::max(worstTake, msSince(t1));
    }
    // Runs from the first hand-over, so it includes the polling sleeps and the texture making as
    // well as the decoding.
    const double all = msSince(t0);
    // No limit is set here: the row is for comparison and is passed as met whatever its time.
    add("one 2048x1024 poster decoded in the frame (as before)", fmt("%.1f ms", median(inFrame)), "", true);
    add("20 such posters handed to the worker at once, frame cost",
        fmt("%.2f ms", handed) + fmt(" (decoded in %.0f ms)", all), "< 16 ms", handed < 16);
    add("one decoded poster made a texture, frame cost (worst)", fmt("%.1f ms", worstTake), "< 16 ms",
        worstTake < 16);
}

}  // namespace

void benchAdverts() {
    benchAdvertLists();
    benchAdvertPictures();
}

}  // namespace bench
