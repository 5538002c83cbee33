#include "engine/render/raster_plan.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace RasterPlan {

namespace {

// Active state as the objects will have it once in the world (they are all inactive until then).
void collect(const GameObject& go, std::vector<Camera*>& cameras, std::vector<SpriteRenderer*>& sprites) {
    if (!go.activeSelf()) return;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c.get()))
            cameras.push_back(cam);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get()))
            sprites.push_back(sprite);
    }
    for (const auto& child : go.children()) collect(*child, cameras, sprites);
}

// The camera's own test of what it sees, without the check that it is in the world.
bool seen(const Camera& cam, const SpriteRenderer& sprite) {
    if (!cam.seesLayer(sprite.gameObject().layer())) return false;
    const Rect b = sprite.worldBounds();
    return (b.w > 0 || b.h > 0) && cam.sees(b, sprite.worldZ());
}

}  // namespace

std::vector<RasterWish> firstFrame(const std::vector<std::unique_ptr<GameObject>>& roots, int screenWidth,
                                   int screenHeight) {
    std::vector<Camera*> cameras;
    std::vector<SpriteRenderer*> sprites;
    for (const auto& root : roots) collect(*root, cameras, sprites);
    std::vector<RasterWish> wishes;
    DrawContext ctx(nullptr, screenWidth, screenHeight);
    ctx.beginPlan(screenWidth, screenHeight, &wishes);
    for (Camera* cam : cameras) {
        ctx.setCamera(cam);
        for (SpriteRenderer* sprite : sprites) {
            if (sprite->color.a <= 0 || !seen(*cam, *sprite)) continue;
            ctx.setPlaneZ(sprite->worldZ());
            sprite->draw(ctx);
        }
    }
    auto key = [](const RasterWish& w) { return std::tie(w.texture, w.w, w.h, w.flipX, w.flipY); };
    std::sort(wishes.begin(), wishes.end(),
              [&](const RasterWish& a, const RasterWish& b) { return key(a) < key(b); });
    wishes.erase(std::unique(wishes.begin(), wishes.end(),
                             [&](const RasterWish& a, const RasterWish& b) { return key(a) == key(b); }),
                 wishes.end());
    return wishes;
}

}  // namespace RasterPlan

}  // namespace engine
