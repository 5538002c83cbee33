// Triangles made safe for SDL's software renderer. It works out each pixel's texel from products
// of a triangle's doubled-precision area with texel coordinates in 32-bit integers, which wrap for
// a triangle a few hundred pixels across over a large texture and then read memory outside the
// texture (a crash that comes and goes with the memory layout). Pieces that are clipped to the
// target and small enough for their texture draw the same picture without wrapping.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine::SoftTriangles {

// Largest product of a piece's bounding box (pixels) and its texture's longer side (1 untextured)
// that stays clear of the renderer's 32-bit products.
inline constexpr long long kMaxBoxTimesSide = (1LL << 30) / 8;
long long boxTimesSide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureSide);

// Rewrites `vertices`/`indices` (three indices each, all valid) so that every triangle lies within
// `target` widened by a pixel and keeps its box times `textureSide` under kMaxBoxTimesSide.
// Positions, colours and texture coordinates are interpolated, so the picture is unchanged.
// Triangles that already fit are left as they are (nothing is copied when all fit).
void fit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_Rect target, int textureSide);

}  // namespace engine::SoftTriangles
