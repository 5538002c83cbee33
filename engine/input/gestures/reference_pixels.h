// Reference pixels: lengths measured on a fixed logical screen of 1334 x 750, so a movement limit
// or a game threshold ("40 px") means the same distance on any window or display density.
// The scale follows the screen height (the game is landscape and its interface keeps its height):
// one reference pixel is Screen::height() / 750 screen pixels.
#pragma once
#include "engine/core/math.h"

namespace engine {

inline constexpr float kReferenceWidth = 1334;
inline constexpr float kReferenceHeight = 750;

// Reference pixels per screen pixel (1 on a 1334 x 750 screen, 0.5 on 2668 x 1500).
float referencePixelsPerScreenPixel();
inline float toReferencePixels(float screenPixels) { return screenPixels * referencePixelsPerScreenPixel(); }
inline Vec2 toReferencePixels(Vec2 screenPixels) { return screenPixels * referencePixelsPerScreenPixel(); }
inline float toScreenPixels(float referencePixels) {
    return referencePixels / referencePixelsPerScreenPixel();
}

}  // namespace engine
