/*
 * Parses the project's JSON settings into one shared ProjectData, which then answers name-to-index
 * and layer collision queries. Loading fills a copy that replaces the current values only after it
 * has been read and its step length accepted, so a failed load changes nothing. Scene building
 * resolves layer names through the same shared instance, so project data has to be loaded before
 * scenes that use those names.
 */
#include "engine/data/project.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/paths.h"

namespace engine {

ProjectData& ProjectData::instance() {
    static ProjectData p = [] {
        ProjectData d;
        d.layers[0] = "Default";
        d.collides.fill(0xffffffffu);
        return d;
    }();
    return p;
}

namespace {

// Reads the document into `d`; throws on values of the wrong kind.
void readInto(const nlohmann::json& j, ProjectData& d) {
    // Names go in first because the ignore pairs below look layers up by name. Keys are slot
    // numbers as text: "3" fills layers[3], "40" is passed over, and a key that isn't a number
    // makes stoi throw, which load reports.
    if (j.contains("layers"))
        for (auto& [k, v] : j["layers"].items()) {
            int i = std::stoi(k);
            if (i >= 0 && i < 32) d.layers[i] = v.get<std::string>();
        }
    // Reset even when "ignore" is absent, so pairs from an earlier load don't linger.
    d.collides.fill(0xffffffffu);
    // "ignore": pairs of layer names that do not collide.
    if (j.contains("ignore"))
        for (auto& pair : j["ignore"]) {
            int a = d.layerIndex(pair.at(0).get<std::string>()),
                b = d.layerIndex(pair.at(1).get<std::string>());
            if (a < 0 || b < 0) {
                Log::error("project data: unknown layer in ignore pair " + pair.dump());
                continue;
            }
            d.setLayersCollide(a, b, false);
        }
    if (j.contains("sortingLayers")) d.sortingLayers = j["sortingLayers"].get<std::vector<std::string>>();
    if (j.contains("scenes")) d.scenes = j["scenes"].get<std::vector<std::string>>();
    if (j.contains("fixedDeltaTime")) d.fixedDeltaTime = j["fixedDeltaTime"].get<float>();
}

}  // namespace

bool ProjectData::load(const std::string& path) {
    std::string text;
    if (!Paths::readFile(path, text)) {
        Log::error("project data not found: " + path);
        return false;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("project data is not valid JSON: " + path);
        return false;
    }
    // Built on a copy: a bad file leaves the current data as it was.
    ProjectData next = *this;
    try {
        readInto(j, next);
    } catch (const std::exception& e) {
        Log::error("project data " + path + ": " + e.what());
        return false;
    }
    if (!(next.fixedDeltaTime > 0 && next.fixedDeltaTime <= 1)) {  // 0 would make the fixed-step loop endless
        Log::error("project data " + path + ": fixedDeltaTime must be above 0 and at most 1 second");
        return false;
    }
    *this = std::move(next);
    return true;
}

// Unnamed slots hold empty strings, so an empty name is refused explicitly instead of matching the
// first of them.
int ProjectData::layerIndex(const std::string& name) const {
    for (int i = 0; i < 32; ++i)
        if (layers[i] == name && !name.empty()) return i;
    return -1;
}

int ProjectData::sortingLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    // Unknown names sort with "Default", wherever it stands.
    for (size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == "Default") return static_cast<int>(i);
    return 0;
}

// Writes both halves of the matrix to keep it symmetric: switching off 1 and 3 clears bit 3 of
// collides[1] and bit 1 of collides[3]. Both arguments must lie in 0 to 31, as they serve as array
// index and shift count.
void ProjectData::setLayersCollide(int a, int b, bool on) {
    if (on) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

}  // namespace engine
