// UTF-8 text with SDL2_ttf: DejaVu Sans, and WenQuanYi Micro Hei for every glyph DejaVu lacks
// (Chinese), chosen glyph by glyph. Text is made white (alpha = coverage) so one image serves every
// colour through vertex tinting; images are cached and dropped when unused for a while.
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Texture;

namespace Text {

inline constexpr const char* kPrimaryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// True when the primary font can be opened (logs once when it cannot).
bool available();
// The white text image for `utf8` at `px` pixels (lines break at '\n'); null for empty text or
// when no font is available. Invalid UTF-8 bytes show as U+FFFD.
std::shared_ptr<Texture> render(std::string_view utf8, int px);
// Size in pixels the text would have, without drawing it.
Vec2 measure(std::string_view utf8, int px);
// Drops cached images not used during the last `frames` calls (the render system calls it once per drawn
// frame).
void collect(int frames = 120);
// Closes the fonts and forgets the cache.
void shutdown();

}  // namespace Text
}  // namespace engine
