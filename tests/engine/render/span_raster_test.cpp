// Copies of prepared pictures onto a software target: at their own size, scaled either way,
// tinted, clipped, with transparent pixels leaving the target as it was.
#include "engine/render/span_raster.h"

#include <gtest/gtest.h>

#include <vector>

using engine::SpanRaster;

namespace {

struct Px {
    int r, g, b, a;
    bool operator==(const Px&) const = default;
};
std::ostream& operator<<(std::ostream& o, Px p) {
    return o << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

SDL_Surface* surface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

void put(SDL_Surface* s, int x, int y, Px p) {
    Uint8* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    at[0] = static_cast<Uint8>(p.r), at[1] = static_cast<Uint8>(p.g), at[2] = static_cast<Uint8>(p.b),
    at[3] = static_cast<Uint8>(p.a);
}

Px get(const SDL_Surface* s, int x, int y) {
    const Uint8* at = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {at[0], at[1], at[2], at[3]};
}

bool near(Px a, Px b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

constexpr Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0}, kHalfBlue{0, 0, 255, 128};
constexpr Px kGrey{100, 100, 100, 255};  // the target before drawing
// Half blue over the grey target.
constexpr Px kBlueOnGrey{50, 50, 177, 255};

// A 4 x 2 picture: red, green, clear, half blue on the top row; green, red, red, clear below.
std::unique_ptr<SpanRaster> picture() {
    SDL_Surface* s = surface(4, 2);
    const Px rows[2][4] = {{kRed, kGreen, kClear, kHalfBlue}, {kGreen, kRed, kRed, kClear}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) put(s, x, y, rows[y][x]);
    auto r = SpanRaster::make(s);
    SDL_FreeSurface(s);
    return r;
}

SDL_Surface* greyTarget(int w, int h) {
    SDL_Surface* t = surface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(t, x, y, kGrey);
    return t;
}

}  // namespace

TEST(SpanRaster, CopiesAtItsOwnSizeScaledUpAndDownTintedAndClipped) {
    auto raster = picture();
    ASSERT_TRUE(raster);
    EXPECT_FALSE(raster->opaque());
    const SDL_Color white{255, 255, 255, 255};
    struct Case {
        const char* what;
        SDL_Rect src, dst, clip;
        SDL_Color mod;
        std::vector<std::pair<SDL_Point, Px>> expect;  // target pixels after the copy
    };
    const SDL_Rect all{0, 0, 8, 4};
    const std::vector<Case> cases = {
        {"own size",
         {0, 0, 4, 2},
         {1, 1, 4, 2},
         all,
         white,
         {{{1, 1}, kRed},
          {{2, 1}, kGreen},
          {{3, 1}, kGrey},
          {{4, 1}, kBlueOnGrey},
          {{1, 2}, kGreen},
          {{3, 2}, kRed},
          {{4, 2}, kGrey},
          {{0, 0}, kGrey},
          {{5, 1}, kGrey}}},
        {"twice its size: each pixel a 2 x 2 block",
         {0, 0, 4, 2},
         {0, 0, 8, 4},
         all,
         white,
         {{{0, 0}, kRed},
          {{1, 1}, kRed},
          {{2, 0}, kGreen},
          {{3, 1}, kGreen},
          {{4, 0}, kGrey},
          {{5, 1}, kGrey},
          {{6, 0}, kBlueOnGrey},
          {{7, 1}, kBlueOnGrey},
          {{0, 2}, kGreen},
          {{2, 3}, kRed},
          {{5, 3}, kRed},
          {{7, 3}, kGrey}}},
        {"half its size: every other pixel",
         {0, 0, 4, 2},
         {0, 0, 2, 1},
         all,
         white,
         {{{0, 0}, kRed}, {{1, 0}, kGrey}, {{2, 0}, kGrey}, {{0, 1}, kGrey}}},
        {"a part of it",
         {1, 1, 2, 1},
         {5, 3, 2, 1},
         all,
         white,
         {{{5, 3}, kRed}, {{6, 3}, kRed}, {{4, 3}, kGrey}, {{7, 3}, kGrey}}},
        {"tinted: colour and alpha modulated",
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         all,
         {255, 255, 255, 128},
         {{{0, 0}, Px{177, 50, 50, 255}}}},
        {"clipped to the right half",
         {0, 0, 4, 2},
         {0, 0, 8, 4},
         {4, 0, 4, 4},
         white,
         {{{0, 0}, kGrey}, {{3, 3}, kGrey}, {{6, 0}, kBlueOnGrey}, {{5, 3}, kRed}}},
        {"partly off the target",
         {0, 0, 4, 2},
         {-2, 3, 4, 2},
         all,
         white,
         {{{0, 3}, kGrey}, {{1, 3}, kBlueOnGrey}, {{2, 3}, kGrey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* target = greyTarget(8, 4);
        raster->blit(c.src, c.dst, target, c.clip, c.mod);
        for (const auto& [at, px] : c.expect) {
            SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
            EXPECT_TRUE(near(get(target, at.x, at.y), px)) << get(target, at.x, at.y) << " wanted " << px;
        }
        SDL_FreeSurface(target);
    }
}

TEST(SpanRaster, OpaquePicturesAreToldAndOnlyRgba32IsTaken) {
    SDL_Surface* s = surface(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) put(s, x, y, kRed);
    auto raster = SpanRaster::make(s);
    ASSERT_TRUE(raster);
    EXPECT_TRUE(raster->opaque());
    EXPECT_EQ(raster->width(), 3);
    EXPECT_EQ(raster->height(), 3);
    SDL_FreeSurface(s);

    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(SpanRaster::make(other));
    SDL_FreeSurface(other);
}

namespace {

// A 64 x 4 picture mixing long stretches of one colour (opaque and translucent) with pixels that
// change at every step, and clear gaps.
SDL_Surface* flatAndVaried() {
    SDL_Surface* s = surface(64, 4);
    for (int x = 0; x < 64; ++x) {
        put(s, x, 0, x < 40 ? kRed : kHalfBlue);       // two flat stretches
        put(s, x, 1, Px{x * 4, 255 - x * 4, 0, 255});  // a gradient: no flat stretch
        put(s, x, 2, x < 10 ? Px{x * 20, 0, 0, 255} : x < 50 ? kGreen : kClear);  // varied, then flat
        put(s, x, 3, x % 20 < 17 ? Px{0, 0, 255, 100} : kClear);  // translucent flats and gaps
    }
    return s;
}

Px over(Px s, Px d) {  // source over an opaque destination
    auto mix = [&](int a, int b) { return b + (a - b) * s.a / 255; };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
}

}  // namespace

// Long stretches of one colour are held as one pixel: they must draw exactly like the pixels they
// stand for, at every size, tint, clip and source part, and hold a fraction of the memory.
TEST(SpanRaster, FlatStretchesDrawAsThePixelsTheyStandForAndHoldLittle) {
    SDL_Surface* source = flatAndVaried();
    auto raster = SpanRaster::make(source);
    ASSERT_TRUE(raster);
    struct Case {
        const char* what;
        SDL_Rect src, dst, clip;
        SDL_Color mod;
    };
    const SDL_Rect all{0, 0, 140, 10};
    const std::vector<Case> cases = {
        {"own size", {0, 0, 64, 4}, {3, 1, 64, 4}, all, {255, 255, 255, 255}},
        {"twice as wide, half again as high", {0, 0, 64, 4}, {0, 0, 128, 6}, all, {255, 255, 255, 255}},
        {"shrunk", {0, 0, 64, 4}, {1, 1, 23, 3}, all, {255, 255, 255, 255}},
        {"a part starting inside a stretch", {30, 0, 25, 4}, {5, 2, 25, 4}, all, {255, 255, 255, 255}},
        {"clipped inside a stretch", {0, 0, 64, 4}, {0, 0, 64, 4}, {12, 0, 20, 3}, {255, 255, 255, 255}},
        {"tinted", {0, 0, 64, 4}, {2, 2, 64, 4}, all, {128, 255, 64, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* target = greyTarget(all.w, all.h);
        raster->blit(c.src, c.dst, target, c.clip, c.mod);
        int wrong = 0;
        for (int y = 0; y < all.h; ++y)
            for (int x = 0; x < all.w; ++x) {
                Px want = kGrey;
                const bool inside = x >= c.dst.x && x < c.dst.x + c.dst.w && y >= c.dst.y &&
                                    y < c.dst.y + c.dst.h && x >= c.clip.x && x < c.clip.x + c.clip.w &&
                                    y >= c.clip.y && y < c.clip.y + c.clip.h;
                if (inside) {  // the nearest source pixel centre, tinted, over the grey
                    const int sx = c.src.x + (2 * (x - c.dst.x) + 1) * c.src.w / (2 * c.dst.w);
                    const int sy = c.src.y + (2 * (y - c.dst.y) + 1) * c.src.h / (2 * c.dst.h);
                    Px p = get(source, sx, sy);
                    p = {p.r * c.mod.r / 255, p.g * c.mod.g / 255, p.b * c.mod.b / 255, p.a * c.mod.a / 255};
                    want = over(p, kGrey);
                }
                const Px got = get(target, x, y);
                if (!near(got, want, 3) && wrong++ < 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << got << " wanted " << want;
            }
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(source);

    // A flat overlay the size of a large screen holds about one pixel a row, not 4 bytes a pixel.
    SDL_Surface* flat = surface(2000, 1000);
    SDL_FillRect(flat, nullptr, SDL_MapRGBA(flat->format, 0, 0, 0, 128));
    auto overlay = SpanRaster::make(flat);
    SDL_FreeSurface(flat);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->opaque());
    EXPECT_LT(overlay->bytes(), 2000u * 1000u * 4u / 100u);
}
