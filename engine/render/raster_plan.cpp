/*
 * Replays a frame without a drawing target to learn which rasters it would ask for. Object trees
 * are first reduced to their usable cameras and renderers, then each camera draws what it sees
 * into a context that notes the wishes, and the overlays add theirs. The list is sorted and
 * stripped of repeats before it is returned.
 */
#include "engine/render/raster_plan.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace RasterPlan {

namespace {

// Active state as the objects will have it once in the world (they are all inactive until then).
void collect(const GameObject& go, std::vector<Camera*>& cameras, std::vector<Renderer*>& renderers) {
    // An inactive object ends the walk here, so its children are left out even when their own flag
    // is set.
    if (!go.activeSelf()) return;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c.get()))
            cameras.push_back(cam);
        else if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->readyToPlan())
            renderers.push_back(r);
    }
    for (const auto& child : go.children()) collect(*child, cameras, renderers);
}

// The camera's own test of what it sees, without the check that it is in the world.
bool seen(const Camera& cam, const Renderer& r) {
    if (!cam.seesLayer(r.gameObject().layer())) return false;
    const Rect b = r.worldBounds();
    // One extent may be zero, but bounds with neither width nor height are rejected.
    return (b.w > 0 || b.h > 0) && cam.sees(b, r.worldZ());
}

}  // namespace

std::vector<RasterWish> firstFrame(const std::vector<std::unique_ptr<GameObject>>& roots, int screenWidth,
                                   int screenHeight, const std::vector<OverlayPlan>& overlays) {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    for (const auto& root : roots) collect(*root, cameras, renderers);
    std::vector<RasterWish> wishes;
    DrawContext ctx(nullptr, screenWidth, screenHeight);
    ctx.beginPlan(screenWidth, screenHeight, &wishes);
    for (Camera* cam : cameras) {
        ctx.setCamera(cam);
        for (Renderer* r : renderers) {
            if (!seen(*cam, *r)) continue;
            ctx.setPlaneZ(r->worldZ());
            r->draw(ctx);
        }
    }
    ctx.setCamera(nullptr);
    for (const OverlayPlan& plan : overlays) plan(ctx, roots);
    auto key = [](const RasterWish& w) { return std::tie(w.texture, w.w, w.h, w.flipX, w.flipY); };
    // Two cameras showing a picture at 64 x 64 leave two equal wishes; sorting puts them side by
    // side, which std::unique needs. A mirrored one has a different key and stays.
    std::sort(wishes.begin(), wishes.end(),
              [&](const RasterWish& a, const RasterWish& b) { return key(a) < key(b); });
    wishes.erase(std::unique(wishes.begin(), wishes.end(),
                             [&](const RasterWish& a, const RasterWish& b) { return key(a) == key(b); }),
                 wishes.end());
    return wishes;
}

}  // namespace RasterPlan

}  // namespace engine
