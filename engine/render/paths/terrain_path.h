// A terrain outline as a read-only list of 2D points (the object's space, x growing along the
// ground), with world-space reads and the height of the ground at an x.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/paths/path_math.h"

namespace engine {

class TerrainPath : public Component {
  public:
    std::vector<Vec2> points;  // scene field; read through the functions below

    int count() const { return static_cast<int>(points.size()); }
    std::span<const Vec2> localPoints() const { return points; }
    std::vector<Vec2> worldPoints() const;
    // None outside 0..count()-1.
    std::optional<Vec2> worldPoint(int index) const;
    // The ground's world y at world x; none outside the path or for a path whose ends share an x.
    std::optional<float> heightAt(float worldX) const;
    // How far world x lies between the ends (0 at the first point, 1 at the last); none when
    // the ends share an x.
    std::optional<float> fractionAt(float worldX) const;
};

}  // namespace engine
