/*
 * Parses JSON under a depth limit, from memory or from a size-limited file. Both functions return
 * false with a reason and assign the result only on success.
 */
#include "engine/data/bounded_json.h"

#include "engine/data/paths.h"

namespace engine {

bool parseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error) {
    bool tooDeep = false;
    // Values below the limit are discarded as they arrive, so a deep document costs no memory.
    auto bound = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // The root has depth 0, so depths 0 to 255 are kept and anything at 256 sets the flag.
        if (depth < kMaxJsonDepth) return true;
        tooDeep = true;
        return false;
    };
    nlohmann::json parsed =
        nlohmann::json::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
    // Dropping a nested value can leave the rest a valid document, so the flag has to be checked
    // as well as is_discarded.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool readBoundedJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text, why;
    if (!Paths::readRegularFile(path, kMaxJsonFileBytes, text, why)) {
        error = path + ": cannot be read: " + why;
        return false;
    }
    if (!parseBoundedJson(text, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace engine
