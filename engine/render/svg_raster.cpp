#include "engine/render/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "engine/render/svg_header.h"

namespace engine::SvgRaster {

namespace {

SDL_Surface* decode(std::string_view svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

SDL_Surface* draw(std::string_view text, Vec2 natural, int w, int h) {
    // Asked for other proportions than its own (a picture stretched to cover an area): drawn
    // stretched at that size, rather than at its own proportions and resampled.
    const float fit = std::min(w / natural.x, h / natural.y);
    const bool proportional = std::fabs(natural.x * fit - w) < 1 && std::fabs(natural.y * fit - h) < 1;
    if (proportional) return decode(text, w, h);
    return decode(SvgHeader::stretched(text, w, h), w, h);
}

}  // namespace engine::SvgRaster
