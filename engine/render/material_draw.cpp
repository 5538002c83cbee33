/*
 * Tints a copy of the caller's vertices with the material colour, then scales, shifts and clamps
 * their UVs if the texture drawn is the main one. When a repeating UV lands outside 0..1, wrapUvs
 * builds new vertex and index lists, and those are drawn instead.
 */
#include "engine/render/material_draw.h"

#include <vector>

#include "engine/render/material.h"
#include "engine/render/uv_wrap.h"

namespace engine {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void drawWithMaterial(DrawContext& ctx, const Material* material, std::span<const DrawVertex> vertices,
                      std::span<const int> indices) {
    if (!material) {
        ctx.drawGeometry(vertices, indices, nullptr);
        return;
    }
    // Kept between calls so their storage is reused; the next call overwrites the contents.
    static std::vector<DrawVertex> shaded, wrapped;
    static std::vector<int> wrappedIndices;
    Texture* tex = material->drawTexture();
    const bool mainTex = tex && tex == material->mainTexture();
    const bool vertexColors = material->pipeline() != ShaderPipeline::Unlit;
    shaded.assign(vertices.begin(), vertices.end());
    bool outside = false;
    for (DrawVertex& v : shaded) {
        v.color = multiply(vertexColors ? v.color : Color::white(), material->color);
        if (!mainTex) continue;
        // With scale 2 and offset 0, u = 0.75 becomes 1.5: clamp makes it 1, repeat marks the draw
        // for wrapping.
        v.uv = {v.uv.x * material->mainTextureScale.x + material->mainTextureOffset.x,
                v.uv.y * material->mainTextureScale.y + material->mainTextureOffset.y};
        if (material->mainTextureWrap == TextureWrap::Clamp)
            v.uv = {clamp01(v.uv.x), clamp01(v.uv.y)};
        else if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1)
            outside = true;
    }
    if (!outside) {
        ctx.drawGeometry(shaded, indices, tex);
        return;
    }
    wrapUvs(shaded, indices, wrapped, wrappedIndices);
    ctx.drawGeometry(wrapped, wrappedIndices, tex);
}

}  // namespace engine
