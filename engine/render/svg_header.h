// Reads an SVG's natural size from its root tag without rasterising it: the width and height
// attributes in px, else the viewBox; gives the same drawing stretched to another size; and tells a
// drawing whose every row is one colour (a vertical gradient alone), which can be made from one column.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::SvgHeader {

// True when an "<svg" root tag appears in the first 4 KiB.
bool isSvg(std::string_view text);
// Width and height in SVG px of the root element; nothing when absent or in other units.
std::optional<Vec2> size(std::string_view text);
// The text with its root sized w x h and its drawing stretched to fill that size whatever its own
// proportions (the rasteriser otherwise keeps them); the text as it is when it has no natural size.
std::string stretched(std::string_view text, int w, int h);
// True when the drawing is one unstroked, untransformed rectangle covering the whole picture, filled
// with a linear gradient running straight down (equal x1 and x2): then every row is one colour.
// Anything else (another element, a style, a transform, a reference to another gradient) says no.
bool rowsAreUniform(std::string_view text);

}  // namespace engine::SvgHeader
