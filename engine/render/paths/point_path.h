// Named point paths placed in a scene ("bubblePath" or any pathName): points in the object's
// space, or, when none are listed, the positions of the object's children in order. Callers
// get world points and find a path by its name among the active objects.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/paths/path_math.h"

namespace engine {

class PointPath : public Component {
  public:
    std::string pathName;      // empty: the object's name
    std::vector<Vec3> points;  // the object's space; empty: the children's positions

    const std::string& effectiveName() const { return pathName.empty() ? name() : pathName; }
    // The first path of that name on an active object, or null.
    static PointPath* find(std::string_view name);

    std::vector<Vec3> worldPoints() const;
    int count() const;
    // The world point at `index`, none outside 0..count()-1.
    std::optional<Vec3> worldPoint(int index) const;
    float length() const;
    // None (and one logged warning per path) for an empty or zero-length path.
    std::optional<Vec3> pointAtFraction(float fraction) const;
    PathProblem problem() const;

  private:
    mutable bool warned_ = false;
};

}  // namespace engine
