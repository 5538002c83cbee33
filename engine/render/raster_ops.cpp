/*
 * Walks SDL surfaces row by row through their pitch, since a row may carry padding after its last
 * pixel, and treats a pixel as four bytes. Functions that return a surface hand over a new one for
 * the caller to free and leave the source as it was; mirroring writes into the surface it is
 * given. Calls share no state, so they can come in any order.
 */
#include "engine/render/raster_ops.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::RasterOps {

SDL_Surface* resized(SDL_Surface* src, int w, int h) {
    if (!src || w < 1 || h < 1) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
    if (!dst) return nullptr;
    // Equal sizes need no filtering, so the rows are copied as they are; each side steps by its
    // own pitch because the two surfaces may pad their rows differently.
    if (src->w == w && src->h == h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(y) * dst->pitch,
                        static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(y) * src->pitch,
                        static_cast<size_t>(w) * 4);
        return dst;
    }
    if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
        SDL_FreeSurface(dst);
        return nullptr;
    }
    return dst;
}

SDL_Surface* widened(SDL_Surface* column, int w) {
    if (!column || w < 1) return nullptr;
    SDL_Surface* rgba = column->format->format == SDL_PIXELFORMAT_RGBA32
                            ? column
                            : SDL_ConvertSurfaceFormat(column, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* dst =
        rgba ? SDL_CreateRGBSurfaceWithFormat(0, w, rgba->h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (dst)
        for (int y = 0; y < dst->h; ++y) {
            const uint32_t px = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                                   static_cast<size_t>(y) * rgba->pitch);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) +
                                                    static_cast<size_t>(y) * dst->pitch);
            std::fill(row, row + w, px);
        }
    // Only a converted copy is freed here; when the column was RGBA32 already, `rgba` is the
    // caller's own surface.
    if (rgba && rgba != column) SDL_FreeSurface(rgba);
    return dst;
}

void mirror(SDL_Surface* s, bool horizontally, bool vertically) {
    if (!s) return;
    auto* px = static_cast<uint8_t*>(s->pixels);
    if (horizontally)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + static_cast<size_t>(y) * s->pitch);
            std::reverse(row, row + s->w);
        }
    // Stops at half the height so no pair is swapped back: with 5 rows, 0 and 4 then 1 and 3
    // change places and row 2 stays.
    if (vertically)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(px + static_cast<size_t>(y) * s->pitch,
                             px + static_cast<size_t>(y) * s->pitch + s->w * 4,
                             px + static_cast<size_t>(s->h - 1 - y) * s->pitch);
}

bool opaque(const SDL_Surface* s) {
    // Null gives false, a format without an alpha mask true.
    if (!s || !s->format->Amask) return s != nullptr;
    const uint32_t a = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & a) != a) return false;
    }
    return true;
}

}  // namespace engine::RasterOps
