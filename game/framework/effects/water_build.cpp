// Building a water surface: node arrays, mesh, trigger colliders and detector boxes. Run while a
// level is authored, or when a scene that stores no surface loads.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/effects/water.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// The half-ellipse's height at offset e from its centre; float rounding at the ends may leave a
// tiny negative square, which counts as 0.
float ellipseHeight(float h, float e) { return std::sqrt(std::max(0.f, h * h - e * e)); }
}  // namespace

// Drops the detector boxes so BuildSurface can make a fresh set without doubling them. A child
// removed at once lets the next one slide into index i, so i stays put; only a child that remains
// in the list advances it.
void Water::RemoveTriggerChildren() {
    size_t i = 0;
    while (i < transform().childCount()) {
        engine::GameObject* c = transform().child(i);
        if (c && c->name() == "Trigger" && !c->isPendingDestroy()) {
            if (!engine::DestroyImmediate(c)) {
                // When immediate destruction is refused, the child is switched off and queued
                // instead. It still occupies its slot, so the index must move on or the loop would
                // meet it again.
                c->setActive(false);
                engine::Destroy(c);
                ++i;
            }
        } else {
            ++i;
        }
    }
    Detectors.clear();
}

// Expects Vertices to hold a bottom and a top entry per node, in that order. Without a MeshFilter,
// or with no edges, the present mesh is left alone.
void Water::buildMeshGeometry() {
    auto* mf = getComponent<engine::MeshFilter>();
    if (!mf || EdgeCount < 1) return;
    const int e = EdgeCount, n = e + 1;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "WaterMesh";
    mesh->vertices = Vertices;
    mesh->uv.resize(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(e);
        mesh->uv[static_cast<size_t>(2 * i)] = {u, 0};
        mesh->uv[static_cast<size_t>(2 * i + 1)] = {u, 1};
    }
    for (int k = 0; k < e; ++k) {
        const int a = 2 * k;
        // Each segment is two triangles over bottom a, top a + 1, and the next node's bottom a + 2
        // and top a + 3. With k = 1 the indices are 2, 3, 5 and 5, 4, 2.
        for (int idx : {a, a + 1, a + 3, a + 3, a + 2, a}) mesh->triangles.push_back(idx);
    }
    for (const Vec3& v : Vertices) mesh->colors.push_back(engine::lerp(deepColor, surfaceColor, v.y));
    mf->setMesh(mesh);
    if (auto* mr = getComponent<engine::MeshRenderer>(); mr && waterMaterial)
        mr->setSharedMaterial(waterMaterial);
}

void Water::BuildSurface() {
    const float W = Size.x, H = Size.y;
    // At least one edge is forced, since E is a divisor below and the spacing reads NodeXs[1].
    const int E = std::max(1, static_cast<int>(EdgeCount));
    EdgeCount = E;
    NodeCount = E + 1;
    const size_t n = static_cast<size_t>(NodeCount);
    IdleForces.assign(n, 0.f);
    engine::Camera* cam = engine::Camera::main();
    CameraTrans =
        cam ? engine::Handle<engine::GameObject>(&cam->gameObject()) : engine::Handle<engine::GameObject>();
    RemoveTriggerChildren();

    NodeXs.assign(n, 0.f);
    NodeYs.assign(n, 0.f);
    Velocities.assign(n, 0.f);
    Accelerations.assign(n, 0.f);
    Tops.assign(n, 0.f);
    Bottoms.assign(n, 0.f);
    // Nodes are spread evenly and centred on the object: W = 10 and E = 5 give -5, -3, -1, 1, 3,
    // 5, so a spacing of 2.
    for (size_t i = 0; i < n; ++i) NodeXs[i] = -W / 2 + W * static_cast<float>(i) / static_cast<float>(E);
    NodeSpacing = NodeXs[1] - NodeXs[0];
    // The range extends past both end nodes by half the width of MaxActiveNodes spacings. With
    // spacing 2 and 200 nodes, w is 400 and each side gains 200.
    const float w = NodeSpacing * static_cast<float>(MaxActiveNodes);
    ActiveMinX = NodeXs.front() - w / 2;
    ActiveMaxX = NodeXs.back() + w / 2;
    ActiveStart = 0;
    ActiveEnd = NodeCount;
    Vertices.assign(2 * n, Vec3{});

    auto* box = gameObject().getOrAddComponent<engine::BoxCollider2D>();
    auto* poly = gameObject().getOrAddComponent<engine::PolygonCollider2D>();
    box->isTrigger = true;
    poly->isTrigger = true;

    for (size_t i = 0; i < n; ++i) {
        const float u = W * static_cast<float>(i) / static_cast<float>(E);
        float bottom = -H / 2, top = H / 2;
        switch (Shape) {
            case WaterShape::Rectangle:
                break;
            case WaterShape::BottomEllipse:
                // The offset is rescaled so the half-width maps to H. For W = 10, H = 4, the end u
                // = 0 gives height 0 and bottom 2, meeting the top; the middle u = 5 gives height
                // 4 and bottom -2.
                bottom = H / 2 - ellipseHeight(H, H * (u - W / 2) / (W / 2));
                break;
            case WaterShape::RightHalfBottomEllipse:
                // Deepest at the left end, rising to the surface at the right; the next case
                // mirrors it.
                bottom = H / 2 - ellipseHeight(H, H * u / W);
                break;
            case WaterShape::LeftHalfBottomEllipse:
                bottom = H / 2 - ellipseHeight(H, H * (u - W) / W);
                break;
            case WaterShape::TopEllipse:
                // Here the bottom stays flat and the top arches from -H / 2 at the ends to H / 2
                // in the middle.
                top = bottom + ellipseHeight(H, H * (u - W / 2) / (W / 2));
                break;
        }
        Bottoms[i] = bottom;
        Tops[i] = top;
        NodeYs[i] = top;
        Vertices[2 * i] = {NodeXs[i], bottom, 0};
        Vertices[2 * i + 1] = {NodeXs[i], top, 0};
    }
    // Only the collider the shape uses stays on: a default-sized leftover at the centre would
    // report floaters leaving while they are still in the water.
    if (Shape == WaterShape::TopEllipse) {
        // Only top nodes are listed: both ends lie on the flat bottom, so the line from last to
        // first closes the outline.
        ColliderPoints.clear();
        for (size_t i = 0; i < n; ++i) ColliderPoints.push_back({NodeXs[i], NodeYs[i]});
        poly->points = ColliderPoints;
        poly->setEnabled(true);
        box->setEnabled(false);
    } else {
        box->size = {W, H};
        box->offset = {0, 0};
        box->setEnabled(true);
        poly->setEnabled(false);
    }

    for (int k = 0; k < E; ++k) {
        engine::GameObject* t = engine::CreateObject("Trigger");
        t->transform().setParent(&gameObject(), false);
        // Centred on its segment, with the unit-high box hung half a unit below the left node's
        // top so its upper edge meets that height. For W = 10, E = 5, k = 0 the centre is x = -4.
        t->transform().setLocalPosition({-W / 2 + W * (static_cast<float>(k) + 0.5f) / static_cast<float>(E),
                                         Tops[static_cast<size_t>(k)] - 0.5f, 0});
        t->transform().setLocalScale({W / static_cast<float>(E), 1, 1});
        auto* tb = t->addComponent<engine::BoxCollider2D>();
        tb->size = {1, 1};
        tb->isTrigger = true;
        t->addComponent<WaterDetector>();
        Detectors.emplace_back(t);
    }
    buildMeshGeometry();

    // Sixty rounds of waves and springs run in advance, but only with at least ten nodes per idle
    // wave: 5 waves need 50 nodes.
    if (IdleWaveNum * 10 <= NodeCount) {
        for (int i = 0; i < 60; ++i) {
            ApplyIdleWaves();
            SimulateSprings();
            UpdateMeshVertices();
        }
        if (Type == WaterType::Animation) RemoveTriggerChildren();
    }
}

}  // namespace game
