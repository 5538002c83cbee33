// Pictures of what the child sees in a scene test drawn off screen: the last frame saved as a PNG
// (in $DD_SHOTS when set, to look at; else the temporary folder) and the colour at a world point.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "support/harness.h"

namespace testsupport {

inline std::string savePicture(Harness& h, const std::string& name) {
    const char* keep = std::getenv("DD_SHOTS");
    const std::string dir = keep ? keep : std::filesystem::temp_directory_path().string();
    const std::string path = dir + "/dd_" + name + ".png";
    std::string error;
    EXPECT_TRUE(h.session().screenshot(path, error)) << error;
    return path;
}

// The picture's colour at a world point, as the main camera shows it now.
inline rendertest::Rgba seenAt(const rendertest::Picture& pic, engine::Vec2 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
    return pic.pixel(s.x, s.y);
}

}  // namespace testsupport
