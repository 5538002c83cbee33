// Project data (assets/project.json): layer names, the layer collision matrix, sorting layers,
// the built-in scene list and the fixed step length.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ProjectData {
    std::array<std::string, 32> layers{};
    std::array<uint32_t, 32> collides{};  // bit j of collides[i]: layers i and j collide
    std::vector<std::string> sortingLayers{"Default"};
    std::vector<std::string> scenes;
    float fixedDeltaTime = 0.02f;

    static ProjectData& instance();
    // Loads assets/project.json; false with an error log when it is missing or malformed.
    bool load(const std::string& path);
    int layerIndex(const std::string& name) const;         // -1 when unknown
    int sortingLayerIndex(const std::string& name) const;  // the index of "Default" when unknown
    bool layersCollide(int a, int b) const { return (collides[a] >> b) & 1u; }
    void setLayersCollide(int a, int b, bool on);
};

}  // namespace engine
