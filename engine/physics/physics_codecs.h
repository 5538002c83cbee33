// How the physics value types read from and write to scene JSON: the small structs as objects
// of named numbers ({"motorSpeed": 300, "maxMotorTorque": 50}), missing names keeping their
// defaults; constraints as a name, a list of names or a number; a material as an object or null.
#pragma once
#include <optional>
#include <utility>

#include "engine/physics/physics_types.h"

namespace engine {

namespace phys {
using NamedFloat = std::pair<const char*, float*>;
// Reads an object of named numbers; an unknown name or a non-number is a FieldError.
void readNamedFloats(const Json& j, std::initializer_list<NamedFloat> fields);
Json writeNamedFloats(std::initializer_list<std::pair<const char*, float>> fields);
}  // namespace phys

template <>
struct FieldCodec<PhysicsMaterial2D> {
    static void read(PhysicsMaterial2D& v, const Json& j, LoadContext&) {
        phys::readNamedFloats(j, {{"friction", &v.friction}, {"bounciness", &v.bounciness}});
    }
    static Json write(const PhysicsMaterial2D& v, SaveContext&) {
        return phys::writeNamedFloats({{"friction", v.friction}, {"bounciness", v.bounciness}});
    }
};

template <>
struct FieldCodec<std::optional<PhysicsMaterial2D>> {
    static void read(std::optional<PhysicsMaterial2D>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        PhysicsMaterial2D m;
        FieldCodec<PhysicsMaterial2D>::read(m, j, ctx);
        v = m;
    }
    static Json write(const std::optional<PhysicsMaterial2D>& v, SaveContext& ctx) {
        return v ? FieldCodec<PhysicsMaterial2D>::write(*v, ctx) : Json();
    }
};

template <>
struct FieldCodec<JointMotor2D> {
    static void read(JointMotor2D& v, const Json& j, LoadContext&) {
        phys::readNamedFloats(j, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
    }
    static Json write(const JointMotor2D& v, SaveContext&) {
        return phys::writeNamedFloats({{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}});
    }
};

template <>
struct FieldCodec<JointAngleLimits2D> {
    static void read(JointAngleLimits2D& v, const Json& j, LoadContext&) {
        phys::readNamedFloats(j, {{"min", &v.min}, {"max", &v.max}});
    }
    static Json write(const JointAngleLimits2D& v, SaveContext&) {
        return phys::writeNamedFloats({{"min", v.min}, {"max", v.max}});
    }
};

template <>
struct FieldCodec<JointTranslationLimits2D> {
    static void read(JointTranslationLimits2D& v, const Json& j, LoadContext&) {
        phys::readNamedFloats(j, {{"min", &v.min}, {"max", &v.max}});
    }
    static Json write(const JointTranslationLimits2D& v, SaveContext&) {
        return phys::writeNamedFloats({{"min", v.min}, {"max", v.max}});
    }
};

template <>
struct FieldCodec<JointSuspension2D> {
    static void read(JointSuspension2D& v, const Json& j, LoadContext&) {
        phys::readNamedFloats(
            j, {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
    }
    static Json write(const JointSuspension2D& v, SaveContext&) {
        return phys::writeNamedFloats(
            {{"dampingRatio", v.dampingRatio}, {"frequency", v.frequency}, {"angle", v.angle}});
    }
};

template <>
struct FieldCodec<RigidbodyConstraints2D> {
    static void read(RigidbodyConstraints2D& v, const Json& j, LoadContext&);
    static Json write(const RigidbodyConstraints2D& v, SaveContext&);
};

}  // namespace engine
