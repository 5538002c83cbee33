// Meshes in the scene: a MeshFilter holds the mesh (a named asset, or one built at run time and
// rewritten as often as needed), a MeshRenderer on the same object draws it through its first
// material in the shared renderer order. A mesh with a problem (see Mesh::problem) is not drawn
// and is reported once until it changes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material_slots.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter : public Component {
  public:
    MeshRef meshAsset;  // scene field "mesh": an asset name such as "WaterMesh"

    // The mesh drawn now: the run-time mesh when there is one, else the asset (null: none).
    const Mesh* sharedMesh() const;
    // This filter's own editable mesh: a copy of the asset on first use, or an empty one.
    Mesh& mesh();
    // Uses `m` (possibly shared with other filters); null goes back to the asset.
    void setMesh(std::shared_ptr<Mesh> m) { own_ = std::move(m); }
    void setMeshAsset(const std::string& name);

  private:
    const Mesh* asset() const;
    mutable std::string loadedName_;
    mutable std::shared_ptr<const Mesh> asset_;
    std::shared_ptr<Mesh> own_;
};

class MeshRenderer : public Renderer, public MaterialSlots {
  public:
    const Mesh* mesh() const;  // the mesh of the MeshFilter on this object, if any

    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;

  private:
    std::vector<DrawVertex> vertices_;
    std::string reported_;
};

}  // namespace engine
