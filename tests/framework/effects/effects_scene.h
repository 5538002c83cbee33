// Loads one of the small effect scenes of tests/data/effects into a framework test world, with
// the test sprites they draw.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "framework/framework_world.h"

namespace fxtest {

inline void copyTestSprites(fwtest::World& w) {
    namespace fs = std::filesystem;
    const std::string src = std::string(DD_SOURCE_DIR) + "/assets/sprites/";
    fs::create_directories(w.assets() + "/sprites");
    for (const char* f :
         {"test_square_red.svg", "test_circle_blue.svg", "test_bar_green.svg", "test_tile_white.svg"})
        if (!fs::exists(w.assets() + "/sprites/" + f)) fs::copy_file(src + f, w.assets() + "/sprites/" + f);
}

// Copies tests/data/effects/<name>.json as scene <name> and switches to it.
inline bool loadEffectScene(fwtest::World& w, const std::string& name) {
    namespace fs = std::filesystem;
    copyTestSprites(w);
    fs::create_directories(w.assets() + "/atlases");
    if (!fs::exists(w.assets() + "/atlases/walker.json"))
        fs::copy_file(std::string(DD_SOURCE_DIR) + "/tests/data/effects/walker_atlas.json",
                      w.assets() + "/atlases/walker.json");
    const std::string to = w.assets() + "/scenes/" + name + ".json";
    if (!fs::exists(to))
        fs::copy_file(std::string(DD_SOURCE_DIR) + "/tests/data/effects/" + name + ".json", to);
    return w.h().loadScene(name);
}

template <class T>
T* only() {
    T* c = engine::FindObjectOfType<T>(true);
    EXPECT_NE(c, nullptr);
    return c;
}

}  // namespace fxtest
