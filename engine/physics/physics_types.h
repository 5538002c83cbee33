// Small value types of the 2D physics API. Angles are degrees, angular speeds degrees per second.
#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "engine/data/field_codec.h"

namespace engine {

// Layer masks: bit i selects layer i.
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // every layer but "Ignore Raycast" (2)

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

// Frozen axes, combinable. In scene files: a name, a list of names, or the bit number.
enum class RigidbodyConstraints2D : uint32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool hasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D f) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) == static_cast<uint32_t>(f);
}

enum class ForceMode2D { Force, Impulse };

// Friction and bounciness of a collider (or of every collider of a body).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

struct JointMotor2D {
    float motorSpeed = 0;          // deg/s for hinge and wheel joints, units/s for the slider
    float maxMotorTorque = 10000;  // N*m (force for the slider)
};
struct JointAngleLimits2D {
    float min = 0, max = 0;  // degrees
};
struct JointTranslationLimits2D {
    float min = 0, max = 0;  // world units along the slider axis
};
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;  // Hz; 0 makes the axle rigid
    float angle = 90;     // world direction of travel, degrees
};

// Break thresholds at or above this are unbreakable (the default).
constexpr float kUnbreakable = std::numeric_limits<float>::max();

}  // namespace engine
