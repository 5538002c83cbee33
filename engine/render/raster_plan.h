// Which rasters the first drawn frame of objects not yet in the world would copy from: their
// sprites, drawn through a planning frame by every camera among them that is active and enabled,
// at the poses the scene file gives. Objects that move or change in Awake or Start are planned
// where the file puts them; a raster planned at a size they are not drawn at is simply not used.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace RasterPlan {

// Without repeats; the textures are those the sprites hold.
std::vector<RasterWish> firstFrame(const std::vector<std::unique_ptr<GameObject>>& roots, int screenWidth,
                                   int screenHeight);

}  // namespace RasterPlan

}  // namespace engine
