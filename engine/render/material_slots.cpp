/*
 * Keeps a renderer's material list, whose first slot is switched from a shared material to a
 * private copy when material() is called.
 */
#include "engine/render/material_slots.h"

namespace engine {

void MaterialSlots::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

Material& MaterialSlots::material() {
    if (materials.empty()) materials.push_back(nullptr);
    // After setSharedMaterial replaces the copy, owned_ no longer matches and a new clone is made.
    // The null test comes first because an expired owned_ would equal an empty slot.
    if (!materials.front() || owned_.lock() != materials.front()) {
        materials.front() = materials.front() ? materials.front()->clone() : Material::create();
        owned_ = materials.front();
    }
    return *materials.front();
}

std::vector<std::string> MaterialSlots::shaderNames() const {
    std::vector<std::string> out;
    for (auto& m : materials) out.push_back(m ? m->shaderName() : std::string());
    return out;
}

void MaterialSlots::rebindShaders() {
    for (auto& m : materials)
        if (m) m->rebindShader();
}

}  // namespace engine
