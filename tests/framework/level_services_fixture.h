// Small builders shared by the tests of the level services: objects made inactive so their
// fields can be set before Awake, a main camera, a renderer with a fixed box, and a collider.
#pragma once
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace lstest {

// Created inactive: add components, set their fields, then setActive(true) runs their Awake.
inline engine::GameObject* inactiveObject(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    o->setActive(false);
    return o;
}

inline engine::Camera* mainCamera(bool orthographic, engine::Vec3 position, float orthoSize = 5) {
    engine::GameObject* o = engine::CreateObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(position);
    auto* cam = o->addComponent<engine::Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = orthoSize;
    return cam;
}

// Draws nothing; covers a unit box around its object.
struct BoxRenderer : engine::Renderer {
    engine::Rect worldBounds() const override {
        const engine::Vec3 p = transform().position();
        return {p.x - 0.5f, p.y - 0.5f, 1, 1};
    }
    void draw(engine::DrawContext&) override {}
};

// An object carrying a trigger-capable collider (for direct callback calls and real contacts).
inline engine::BoxCollider2D* colliderObject(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    return o->addComponent<engine::BoxCollider2D>();
}

inline bool near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

}  // namespace lstest
