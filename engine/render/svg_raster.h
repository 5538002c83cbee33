// SVG text rasterised to RGBA pixels at a given size: stretched to fill it when asked at other
// proportions than its own; a drawing whose every row is one colour is made from one column.
#pragma once
#include <string_view>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine::SvgRaster {

// The drawing of natural size `natural` at w x h (both >= 1); null when it cannot be decoded.
SDL_Surface* draw(std::string_view text, Vec2 natural, int w, int h);
// The same pixels for a drawing SvgHeader::rowsAreUniform accepts, rasterised one pixel wide and
// spread over the width: a sky of a million pixels costs as much as one column of it.
SDL_Surface* drawFromColumn(std::string_view text, int w, int h);

}  // namespace engine::SvgRaster
