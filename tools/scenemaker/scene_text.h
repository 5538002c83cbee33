// The scene file's text: one object per line, children indented under their parent, keys of an
// object in the loader's order and numbers rounded to six significant digits, written shortest.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace scenemaker {

using Json = nlohmann::ordered_json;

// The shortest text of `v` rounded to six significant digits ("5.98", "30", "1e-05").
std::string shortNumber(double v);
// The whole scene document {"objects": [...]} as text, ending in a newline.
std::string sceneText(const Json& scene);

}  // namespace scenemaker
