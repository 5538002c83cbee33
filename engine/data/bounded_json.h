// Parsing JSON that comes from outside the program (preferences, scene, template and animation
// files, bundle entries): a document nested deeper than kMaxJsonDepth is refused, so the
// recursive code that later walks, builds or dumps it cannot run out of stack.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;               // the game's own files nest fewer than 20 levels
inline constexpr size_t kMaxJsonFileBytes = 64u << 20;  // largest JSON file read from disk

// The parsed document, or false with the reason in `error` (not JSON, or nested too deep).
bool parseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error);

// Reads a regular file of at most kMaxJsonFileBytes and parses it bounded; the error names the file.
bool readBoundedJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace engine
