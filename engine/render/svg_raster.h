// SVG text rasterised to RGBA pixels at a given size: stretched to fill it when asked at other
// proportions than its own.
#pragma once
#include <string_view>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine::SvgRaster {

// The drawing of natural size `natural` at w x h (both >= 1); null when it cannot be decoded.
SDL_Surface* draw(std::string_view text, Vec2 natural, int w, int h);

}  // namespace engine::SvgRaster
