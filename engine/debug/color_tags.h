// Colour tags in overlay text: "<color=#RRGGBBAA>…</color>" (or #RRGGBB), nestable. The text is
// split into runs, each with the colour of the innermost tag around it (none outside tags).
// A tag that is never closed, a closing tag with nothing open and a tag with bad hex digits are
// not tags: they stay in the text as written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ColorRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const ColorRun&) const = default;
};

std::vector<ColorRun> parseColorTags(std::string_view text);
// The text without its (valid) tags.
std::string stripColorTags(std::string_view text);

}  // namespace engine
