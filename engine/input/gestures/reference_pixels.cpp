/*
 * Derives the scale from the screen height, using 1 when the height is not positive.
 */
#include "engine/input/gestures/reference_pixels.h"

#include "engine/render/screen.h"

namespace engine {

float referencePixelsPerScreenPixel() {
    const int h = Screen::height();
    return h > 0 ? kReferenceHeight / static_cast<float>(h) : 1.0f;
}

}  // namespace engine
