/*
 * Converts groups of named floats and the body constraints between JSON and their C++ values.
 * Malformed input throws a FieldError, while the writers choose forms that the readers accept.
 */
#include "engine/physics/physics_codecs.h"

#include <string>

namespace engine {

namespace phys {

// Names absent from the JSON leave their targets untouched. Entries are stored as they are met, so
// those before a bad one have already been written when the error is thrown.
void readNamedFloats(const Json& j, std::initializer_list<NamedFloat> fields) {
    if (!j.is_object()) throw FieldError("expected an object of named numbers");
    for (auto& [key, value] : j.items()) {
        float* target = nullptr;
        for (const NamedFloat& f : fields)
            if (key == f.first) target = f.second;
        if (!target) throw FieldError("unknown entry '" + key + "'");
        if (!value.is_number()) throw FieldError("'" + key + "' must be a number");
        *target = value.get<float>();
    }
}

Json writeNamedFloats(std::initializer_list<std::pair<const char*, float>> fields) {
    Json o = Json::object();
    for (auto& [name, value] : fields) o[name] = value;
    return o;
}

}  // namespace phys

namespace {
struct ConstraintName {
    const char* name;
    RigidbodyConstraints2D value;
};
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints2D::None},
    {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
    {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
};

RigidbodyConstraints2D constraintByName(const std::string& s) {
    for (const auto& c : kConstraintNames)
        if (s == c.name) return c.value;
    throw FieldError("unknown constraint '" + s + "'");
}
}  // namespace

void FieldCodec<RigidbodyConstraints2D>::read(RigidbodyConstraints2D& v, const Json& j, LoadContext&) {
    // Only integers count as bits: 2.0 is a float in JSON and ends in the final error.
    if (j.is_number_integer()) {
        int bits = j.get<int>();
        if (bits < 0 || bits > 7) throw FieldError("constraints must be between 0 and 7");
        v = static_cast<RigidbodyConstraints2D>(bits);
    } else if (j.is_string()) {
        v = constraintByName(j.get<std::string>());
    } else if (j.is_array()) {
        // Names are combined by OR starting from None, so an empty list clears all constraints.
        v = RigidbodyConstraints2D::None;
        for (const Json& e : j) {
            if (!e.is_string()) throw FieldError("constraint names must be strings");
            v = v | constraintByName(e.get<std::string>());
        }
    } else {
        throw FieldError("expected a constraint name, a list of names or a number");
    }
}

Json FieldCodec<RigidbodyConstraints2D>::write(const RigidbodyConstraints2D& v, SaveContext&) {
    for (const auto& c : kConstraintNames)
        if (c.value == v) return c.name;
    // A combination without a name in the table is written as its number, which read takes back
    // within 0 to 7.
    return static_cast<int>(v);
}

}  // namespace engine
