// The overlay's font: DejaVu Sans with WenQuanYi Micro Hei merged in for the Chinese glyph ranges
// (common simplified Chinese, plus every character of the texts given to require()), so
// captions such as "垃圾车" show. Needs a Dear ImGui context.
#pragma once
#include <string_view>

struct ImFont;

namespace engine::DebugFonts {

inline constexpr float kBaseSize = 18;

// Characters the font must hold: added to the next build (a rebuild is due when new ones come).
void require(std::string_view utf8);
// Builds or rebuilds the atlas when due; true when it did (the texture must be remade).
bool build();
// The font built (null before the first build or without a context).
ImFont* font();
// Every character of the text has its own glyph in the built font.
bool hasGlyphs(std::string_view utf8);
// Forgets the required characters (tests).
void reset();

}  // namespace engine::DebugFonts
