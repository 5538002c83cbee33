/*
 * Connects a mesh to the renderer on the same object. MeshFilter chooses between its run-time mesh
 * and the named asset; MeshRenderer fetches that choice anew for bounds and drawing, moves the
 * vertices to world space and passes them to drawWithMaterial.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/render/material_draw.h"

namespace engine {

namespace {

const Registrar<MeshFilter> filterReg("MeshFilter", [](auto& t) { t.field("mesh", &MeshFilter::meshAsset); });

const Registrar<MeshRenderer> rendererReg("MeshRenderer", [](auto& t) {
    t.template base<Renderer>();
    t.field("materials", &MeshRenderer::materials);
});

}  // namespace

// ---- MeshFilter ----

const Mesh* MeshFilter::asset() const {
    // Looks the asset up only when the path differs from the last one, so clearing the mesh cache
    // alone does not make this filter reload.
    if (meshAsset.path != loadedName_) {
        loadedName_ = meshAsset.path;
        asset_ = meshAsset.path.empty() ? nullptr : Meshes::get(meshAsset.path);
    }
    return asset_.get();
}

const Mesh* MeshFilter::sharedMesh() const { return own_ ? own_.get() : asset(); }

// Copies the asset because the cached mesh is shared with other users. Later edits to the returned
// mesh show at the next draw.
Mesh& MeshFilter::mesh() {
    if (!own_) {
        const Mesh* a = asset();
        own_ = a ? std::make_shared<Mesh>(*a) : std::make_shared<Mesh>();
    }
    return *own_;
}

// The run-time mesh must go, since sharedMesh() would prefer it to the new asset.
void MeshFilter::setMeshAsset(const std::string& name) {
    meshAsset.path = name;
    own_.reset();
}

// ---- MeshRenderer ----

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* f = gameObject().getComponent<MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

Rect MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m || m->vertices.empty()) return {};
    // Only the four corners of the local rectangle are transformed, so under rotation the result
    // can be larger than the tightest box around the vertices.
    const Rect l = m->bounds();
    const Mat4& w = transform().localToWorld();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 c : {Vec2{l.x, l.y}, Vec2{l.x + l.w, l.y}, Vec2{l.x + l.w, l.y + l.h}, Vec2{l.x, l.y + l.h}}) {
        const Vec3 p = w.point({c.x, c.y, 0});
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A flat mesh (a line of vertices) still counts as covering its line.
    return {minX, minY, std::max(maxX - minX, 1e-4f), std::max(maxY - minY, 1e-4f)};
}

void MeshRenderer::draw(DrawContext& ctx) {
    const Mesh* m = mesh();
    if (!m || m->triangles.empty()) return;
    if (std::string p = m->problem(); !p.empty()) {
        // Comparing the text keeps a lasting problem from being logged at each draw; a different
        // problem is logged again.
        if (p != reported_) Log::error("MeshRenderer '" + name() + "': " + p);
        reported_ = p;
        return;
    }
    reported_.clear();
    const Mat4& w = transform().localToWorld();
    const bool hasUv = !m->uv.empty(), hasColors = !m->colors.empty();
    vertices_.clear();
    // Missing colours become white, which leaves the material's tint unchanged, and missing UVs
    // become (0, 0).
    for (size_t i = 0; i < m->vertices.size(); ++i)
        vertices_.push_back({w.point(m->vertices[i]).xy(), hasColors ? m->colors[i] : Color::white(),
                             hasUv ? m->uv[i] : Vec2{}});
    drawWithMaterial(ctx, sharedMaterial(), vertices_, m->triangles);
}

}  // namespace engine
