// Which rasters the first drawn frame of objects not yet in the world would copy from: their
// renderers that can be planned (sprites, skeletons), drawn through a planning frame by every
// camera among them that is active and enabled, at the poses the scene file gives, and what the
// overlays (the interface) would show of them. Objects that move or change in Awake or Start are
// planned where the file puts them; a raster planned at a size they are not drawn at is simply not
// used.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace RasterPlan {

// Draws what an overlay would show of `roots` through the planning frame `ctx` (screen calls).
using OverlayPlan =
    std::function<void(DrawContext& ctx, const std::vector<std::unique_ptr<GameObject>>& roots)>;

// Without repeats; the textures are those the renderers and overlays draw.
std::vector<RasterWish> firstFrame(const std::vector<std::unique_ptr<GameObject>>& roots, int screenWidth,
                                   int screenHeight, const std::vector<OverlayPlan>& overlays = {});

}  // namespace RasterPlan

}  // namespace engine
