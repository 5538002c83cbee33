#include "engine/render/span_raster.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {

// Pixels are handled as 32-bit words with alpha in the top byte (RGBA32 on a little-endian machine).
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 words with alpha in the top byte");

namespace {

constexpr uint32_t kAlphaShift = 24;

uint32_t alphaOf(uint32_t p) { return p >> kAlphaShift; }

// Source over destination, two colour channels at a time (the alpha approximation SDL's own
// blitters use, so pictures look the same whichever way they are drawn).
uint32_t blend(uint32_t s, uint32_t d) {
    const uint32_t a = alphaOf(s);
    uint32_t s1 = s & 0xff00ff, d1 = d & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    uint32_t s2 = s & 0xff00, d2 = d & 0xff00;
    d2 = (d2 + ((s2 - d2) * a >> 8)) & 0xff00;
    const uint32_t da = a + (alphaOf(d) * (a ^ 0xff) >> 8);
    return d1 | d2 | (da << kAlphaShift);
}

uint32_t modulate(uint32_t p, SDL_Color m) {
    const uint32_t r = (p & 0xff) * m.r / 255, g = (p >> 8 & 0xff) * m.g / 255,
                   b = (p >> 16 & 0xff) * m.b / 255;
    const uint32_t a = alphaOf(p) * m.a / 255;
    return r | g << 8 | b << 16 | a << kAlphaShift;
}

// Target offset i (from the destination's left or top) -> source offset, nearest pixel centre.
int sourceAt(int i, int srcLength, int dstLength) {
    return static_cast<int>((2L * i + 1) * srcLength / (2L * dstLength));
}

// The first target offset whose source offset is at least `k`.
int firstTargetFor(int k, int srcLength, int dstLength) {
    const long num = 2L * dstLength * k - srcLength, den = 2L * srcLength;
    if (num <= 0) return 0;
    return static_cast<int>((num + den - 1) / den);
}

// Stretches of one colour at least this long are stored as one pixel; shorter ones are cheaper kept
// with their neighbours as plain pixels.
constexpr int kMinFlat = 16;

// The length of the stretch of pixels equal to row[x] from x on (at most `end`).
int sameFrom(const uint32_t* row, int x, int end) {
    int n = 1;
    while (x + n < end && row[x + n] == row[x]) ++n;
    return n;
}

// Calls emit(x, length, translucent, flat) for each run of a row, left to right.
template <typename Emit>
void scanRow(const uint32_t* row, int w, Emit&& emit) {
    int x = 0;
    while (x < w) {
        const uint32_t a = alphaOf(row[x]);
        if (a == 0) {
            ++x;
            continue;
        }
        const bool translucent = a != 255;
        int end = x;
        while (end < w && alphaOf(row[end]) != 0 && (alphaOf(row[end]) != 255) == translucent) ++end;
        // Within the stretch of one opacity: flat stretches apart, the pixels between them as they are.
        int plainFrom = x;
        while (x < end) {
            const int same = sameFrom(row, x, end);
            if (same < kMinFlat) {
                x += same;
                continue;
            }
            if (plainFrom < x) emit(plainFrom, x - plainFrom, translucent, false);
            emit(x, same, translucent, true);
            x += same;
            plainFrom = x;
        }
        if (plainFrom < end) emit(plainFrom, end - plainFrom, translucent, false);
    }
}

// Calls emit for the runs of a row of w copies of `pixel`, as scanRow would for that row.
template <typename Emit>
void scanUniformRow(uint32_t pixel, int w, Emit&& emit) {
    if (alphaOf(pixel) != 0) emit(0, w, alphaOf(pixel) != 255, w >= kMinFlat);
}

}  // namespace

// The raster of w x h pixels whose row y is read from rowOf(y) and split into runs by
// scan(rowOf(y), emit).
template <typename RowOf, typename Scan>
std::unique_ptr<SpanRaster> SpanRaster::build(int w, int h, RowOf&& rowOf, Scan&& scan) {
    auto r = std::unique_ptr<SpanRaster>(new SpanRaster());
    r->width_ = w;
    r->height_ = h;
    // Counted first, so the runs and pixels are held at their exact size, without growing.
    size_t runs = 0, pixels = 0, covered = 0;
    for (int y = 0; y < h; ++y)
        scan(rowOf(y), [&](int, int length, bool translucent, bool flat) {
            ++runs;
            pixels += flat ? 1 : static_cast<size_t>(length);
            covered += translucent ? 0 : static_cast<size_t>(length);
        });
    r->opaque_ = covered == static_cast<size_t>(w) * h;
    r->rowStart_.reserve(static_cast<size_t>(h) + 1);
    r->runs_.reserve(runs);
    r->pixels_.reserve(pixels);
    for (int y = 0; y < h; ++y) {
        r->rowStart_.push_back(static_cast<uint32_t>(r->runs_.size()));
        const auto row = rowOf(y);
        scan(row, [&](int x, int length, bool translucent, bool flat) {
            r->runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(length), translucent, flat,
                                static_cast<uint32_t>(r->pixels_.size())});
            if constexpr (std::is_pointer_v<decltype(row)>)
                r->pixels_.insert(r->pixels_.end(), row + x, row + x + (flat ? 1 : length));
            else
                r->pixels_.insert(r->pixels_.end(), flat ? 1 : length, row[x]);
        });
    }
    r->rowStart_.push_back(static_cast<uint32_t>(r->runs_.size()));
    return r;
}

std::unique_ptr<SpanRaster> SpanRaster::make(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || s->w > 65535) return nullptr;
    auto rowOf = [s](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    };
    return build(s->w, s->h, rowOf, [w = s->w](const uint32_t* row, auto&& emit) { scanRow(row, w, emit); });
}

std::unique_ptr<SpanRaster> SpanRaster::fromColumn(const SDL_Surface* column, int w) {
    if (!column || column->format->format != SDL_PIXELFORMAT_RGBA32 || w < 1 || w > 65535) return nullptr;
    // Row y reads as the column's pixel wherever it is indexed.
    struct UniformRow {
        uint32_t pixel;
        uint32_t operator[](int) const { return pixel; }
    };
    auto rowOf = [column](int y) {
        return UniformRow{*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(column->pixels) +
                                                             y * column->pitch)};
    };
    return build(w, column->h, rowOf,
                 [w](UniformRow row, auto&& emit) { scanUniformRow(row.pixel, w, emit); });
}

size_t SpanRaster::bytes() const {
    return rowStart_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) +
           pixels_.size() * sizeof(uint32_t);
}

void SpanRaster::blit(SDL_Rect src, SDL_Rect dst, SDL_Surface* target, SDL_Rect clip, SDL_Color mod) const {
    if (!target || target->format->format != SDL_PIXELFORMAT_RGBA32 || src.w <= 0 || src.h <= 0 ||
        dst.w <= 0 || dst.h <= 0 || mod.a == 0)
        return;
    // The source part within the raster, and the target part within the clip and the surface.
    SDL_Rect bounds{0, 0, width_, height_};
    if (!SDL_IntersectRect(&src, &bounds, &src)) return;
    SDL_Rect surface{0, 0, target->w, target->h}, visible;
    if (!SDL_IntersectRect(&clip, &surface, &clip) || !SDL_IntersectRect(&dst, &clip, &visible)) return;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const bool sameWidth = src.w == dst.w;
    auto* base = static_cast<uint8_t*>(target->pixels);

    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int sy = src.y + sourceAt(y - dst.y, src.h, dst.h);
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * target->pitch);
        for (uint32_t i = rowStart_[sy]; i < rowStart_[sy + 1]; ++i) {
            const Run& run = runs_[i];
            // The run's part inside the source rectangle, as target columns inside the visible part.
            const int a = std::max<int>(run.x, src.x), b = std::min<int>(run.x + run.length, src.x + src.w);
            if (a >= b) continue;
            const int x0 = std::max(visible.x, dst.x + firstTargetFor(a - src.x, src.w, dst.w));
            const int x1 = std::min(visible.x + visible.w, dst.x + firstTargetFor(b - src.x, src.w, dst.w));
            if (x0 >= x1) continue;
            if (run.flat) {
                uint32_t p = pixels_[run.firstPixel];
                if (!plain) p = modulate(p, mod);
                const uint32_t alpha = alphaOf(p);
                if (alpha == 255)
                    std::fill(out + x0, out + x1, p);
                else if (alpha != 0)
                    for (int x = x0; x < x1; ++x) out[x] = blend(p, out[x]);
                continue;
            }
            const uint32_t* from = pixels_.data() + run.firstPixel - run.x;  // indexed by source x
            if (plain && !run.translucent) {
                if (sameWidth) {
                    std::memcpy(out + x0, from + src.x + (x0 - dst.x), static_cast<size_t>(x1 - x0) * 4);
                } else {
                    for (int x = x0; x < x1; ++x) out[x] = from[src.x + sourceAt(x - dst.x, src.w, dst.w)];
                }
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                uint32_t p = from[src.x + (sameWidth ? x - dst.x : sourceAt(x - dst.x, src.w, dst.w))];
                if (!plain) p = modulate(p, mod);
                const uint32_t alpha = alphaOf(p);
                if (alpha == 255)
                    out[x] = p;
                else if (alpha != 0)
                    out[x] = blend(p, out[x]);
            }
        }
    }
}

}  // namespace engine
