// Whole-image operations on RGBA32 surfaces used to make a texture's raster at the size it is
// drawn: resampling, widening a column, mirroring, and the test for images without any transparent pixel.
#pragma once

struct SDL_Surface;

namespace engine::RasterOps {

// A new w x h copy of `src` (bilinear); null when a surface cannot be made.
SDL_Surface* resized(SDL_Surface* src, int w, int h);
// A new RGBA32 copy of `column` w pixels wide, each row its first pixel repeated; null when a surface
// cannot be made.
SDL_Surface* widened(SDL_Surface* column, int w);
// Mirrors `s` in place: left-right, top-bottom, or both.
void mirror(SDL_Surface* s, bool horizontally, bool vertically);
// True when every pixel of `s` is fully opaque (it can be copied without blending).
bool opaque(const SDL_Surface* s);

}  // namespace engine::RasterOps
