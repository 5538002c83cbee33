// Particles that travel along a named point path, one path segment per second of their life:
// in the first second a particle flies as emitted, in second i it moves from node i-1 towards
// node i, and it dies when its age reaches the node count. ParticleDepth is an empty marker.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class ParticleMoveByPath : public engine::Component {
  public:
    static constexpr const char* kNoNodes = "请添加至少1个node";

    std::string pathName;
    float speed = 1;
    std::vector<engine::Vec3> nodes;
    std::vector<engine::Vec3> directions;

    void Start() override;
    void Update() override;
    // Sum of the lengths of the first n directions.
    float PathLength(int n) const;
};

class ParticleDepth : public engine::Component {};

}  // namespace game
