// String helpers for UTF-8 names and the game's number texts. None of them throws.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Number of code points (a Chinese character counts one).
size_t utf8Length(std::string_view s);
// The trailing decimal digits of a name ("Car06" -> 6), or nothing.
std::optional<int> numericSuffix(std::string_view s);
// Whole-string integer parse, or nothing.
std::optional<int> parseInt(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
// Split on spaces, dropping empty tokens.
std::vector<std::string> splitSpaces(std::string_view s);
// Byte-wise ordering (what the game's name sorting expects).
void sortBytewise(std::vector<std::string>& v);
std::string formatF2(double v);  // two decimals: "3.50"
const char* boolText(bool b);    // "True" / "False"
std::string floatText(float v);  // shortest decimal text: "0.5", "2", "-1.25"

}  // namespace engine
