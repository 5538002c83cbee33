// Reads an SVG's natural size from its root tag without rasterising it: the width and height
// attributes in px, else the viewBox.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine::SvgHeader {

// True when an "<svg" root tag appears in the first 4 KiB.
bool isSvg(std::string_view text);
// Width and height in SVG px of the root element; nothing when absent or in other units.
std::optional<Vec2> size(std::string_view text);

}  // namespace engine::SvgHeader
