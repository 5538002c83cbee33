/*
 * Turns a picture into a textured quad and erases pixels of a private copy by zeroing their alpha.
 * Start builds the copy, material and quad; Update then turns the target's position or a finger's
 * into a local point for WipeAt. Wiping, reloading and counting share m_wipe, Width, Height and
 * m_cleared, which have to describe the same copy. Until a copy exists, the wiping and reloading
 * calls do nothing.
 */
#include "game/framework/effects/wipe_effect.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/editable_texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace game {

// Loads on first use and keeps the result, so a picture given through SetWipeTexture beforehand
// wins over WipeTex.
engine::Texture* WipeEffect::sourceTexture() {
    if (!m_source && WipeTex) m_source = engine::Textures::get(WipeTex.path);
    return m_source.get();
}

void WipeEffect::Start() {
    // No picture: nothing is built and nothing is said.
    if (!sourceTexture()) return;
    BuildWipeMesh();
}

void WipeEffect::CopyTexture() {
    engine::Texture* src = sourceTexture();
    m_wipe = src ? engine::EditableTexture::copyOf(*src) : nullptr;
    Width = m_wipe ? m_wipe->width() : 0;
    Height = m_wipe ? m_wipe->height() : 0;
    if (m_wipe) m_wipe->apply();
    // The picture may already contain transparent pixels, so the count starts from the data rather
    // than from zero.
    countCleared();
}

void WipeEffect::countCleared() {
    m_cleared = 0;
    if (!m_wipe) return;
    const auto px = m_wipe->rawData();
    // Pixels are four bytes with alpha last, so indices 3, 7, 11 and so on are read. Only an alpha
    // of exactly 0 counts.
    for (size_t i = 3; i < px.size(); i += 4) m_cleared += px[i] == 0;
}

void WipeEffect::BuildWipeMesh() {
    if (!sourceTexture()) {
        engine::Log::warning(kNoTexture);
        return;
    }
    // Must precede the material and the quad, which take their texture and size from the new copy.
    CopyTexture();
    if (!m_wipe) return;
    auto material = engine::Material::create(kShader);
    material->setTexture(engine::Material::kWipeTex, m_wipe->texture());
    if (auto* mr = gameObject().getOrAddComponent<engine::MeshRenderer>()) mr->setSharedMaterial(material);

    // Half extents at 0.01 unit per pixel: 200 pixels give hw = 1. WipeAt multiplies by 100 to
    // undo this, so the two scales must change together.
    const float hw = static_cast<float>(m_wipe->width()) * 0.01f * 0.5f;
    const float hh = static_cast<float>(m_wipe->height()) * 0.01f * 0.5f;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Mesh Filter";
    mesh->vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->tangents.assign(4, {1, 0, 0, -1});
    gameObject().getOrAddComponent<engine::MeshFilter>()->setMesh(mesh);
    m_wipe->apply();
}

void WipeEffect::Update() {
    if (!m_wipe) return;
    // Target mode without a valid Target falls through to finger wiping.
    if (wipeType == WipeType::TargetWipe && Target) {
        WipeAt(transform().inverseTransformPoint(Target->transform().position()));
        return;
    }
    WipeAtTouch();
}

bool WipeEffect::WipeAt(engine::Vec3 p) {
    if (!m_wipe) return false;
    const int halfW = Width / 2, halfH = Height / 2;
    const float cx = p.x * 100, cy = p.y * 100;
    // Written as a negated in-range test so that NaN coordinates are refused too.
    if (!(-halfW < cx && cx < halfW && -halfH < cy && cy < halfH)) return false;
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);  // toward zero
    const int b = BrushSize;
    const float b2 = static_cast<float>(b) * static_cast<float>(b);
    auto px = m_wipe->rawData();
    for (int i = ix - b; i < ix + b; ++i)
        for (int j = iy - b; j < iy + b; ++j) {
            // Distance is measured from the unrounded centre. With cx = 10.5 and a brush of 2, i
            // runs from 8 to 11, and column 8 drops out because 2.5 squared exceeds 4.
            const float dx = static_cast<float>(i) - cx, dy = static_cast<float>(j) - cy;
            if (dx * dx + dy * dy > b2) continue;
            const int x = i + halfW, y = j + halfH;
            if (!m_wipe->contains(x, y)) continue;  // the part of the disc beyond the edge
            uint8_t& alpha =
                px[(static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4 + 3];
            // Counting only pixels not yet clear keeps overlapping strokes from being counted
            // twice.
            if (alpha != 0) ++m_cleared;
            alpha = 0;
        }
    m_wipe->apply();
    return true;
}

void WipeEffect::wipeAtScreen(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // The object's own depth is passed back so that the screen point unprojects at the object's
    // distance from the camera.
    const float depth = cam->worldToScreenPoint(transform().position()).z;
    const engine::Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, depth});
    WipeAt(transform().inverseTransformPoint(world));
}

void WipeEffect::WipeAtTouch() {
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in) return;
    for (const engine::Finger& f : in->fingers())
        if (f.down()) {
            wipeAtScreen(f.position);
            return;
        }
}

void WipeEffect::WipeAtMouse() {
    engine::InputSystem* in = engine::InputSystem::current();
    if (in && in->pointerHeld()) wipeAtScreen(in->pointerPosition());
}

bool WipeEffect::ReloadTexture(engine::Texture& source) {
    if (!m_wipe) return false;
    auto fresh = engine::EditableTexture::copyOf(source);
    // Width, Height and the quad stay as built, so only an equal-sized picture can be swapped in.
    if (!fresh || fresh->width() != m_wipe->width() || fresh->height() != m_wipe->height()) {
        engine::Log::warning("WipeEffect \"" + name() + "\": the new picture is not " +
                             std::to_string(Width) + " x " + std::to_string(Height) +
                             " pixels; kept the current one");
        return false;
    }
    const auto bytes = fresh->rawData();
    RawData.assign(bytes.begin(), bytes.end());
    if (!m_wipe->loadRawData(RawData)) return false;
    m_wipe->apply();
    // New pixels bring their own alpha, so the previous progress no longer applies.
    countCleared();
    return true;
}

float WipeEffect::ClearedFraction() const {
    // Widened before multiplying so a large picture can't overflow int. 1250 clear pixels of 100 x
    // 50 give 0.25; with no copy the result is 0.
    const int64_t total = static_cast<int64_t>(Width) * Height;
    return total > 0 ? static_cast<float>(m_cleared) / static_cast<float>(total) : 0.f;
}

namespace {
const engine::Registrar<WipeEffect> reg("WipeEffect", [](auto& t) {
    t.field("_WipeType", &WipeEffect::wipeType)
        .field("_WipeTex", &WipeEffect::WipeTex)
        .field("_Target", &WipeEffect::Target)
        .field("_BrushSize", &WipeEffect::BrushSize);
    t.method("BuildWipeMesh", &WipeEffect::BuildWipeMesh).method("CopyTexture", &WipeEffect::CopyTexture);
});
}  // namespace

}  // namespace game
