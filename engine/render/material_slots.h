// The material list of a renderer (lines, meshes, particles). `sharedMaterial` is the material
// as given (shared with other renderers); `material()` is this renderer's own copy, made from
// the shared one on first use, so per-renderer changes (a scrolling belt's UV offset) stay local.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"

namespace engine {

class MaterialSlots {
  public:
    std::vector<std::shared_ptr<Material>> materials;  // scene field "materials"

    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own first material (a copy of the shared one, or a default one).
    Material& material();
    // Shader name of every material, in order ("" for an empty slot).
    std::vector<std::string> shaderNames() const;
    // Looks every material's shader up again by its name.
    void rebindShaders();

  private:
    std::weak_ptr<Material> owned_;  // the copy material() made, while it is still first
};

}  // namespace engine
