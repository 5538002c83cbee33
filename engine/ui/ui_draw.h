// Draws every active UI root's widgets (the interface overlay of the render system): roots by
// depth, then per root its enabled widgets ordered by panel depth, widget depth and creation,
// each clipped by the clipping panels above it.
#pragma once
#include <memory>
#include <vector>

namespace engine {

class DrawContext;
class GameObject;
void drawInterface(DrawContext& ctx);
// The same through a planning frame for objects not in the world yet, as their file has them
// active and enabled (the rasters a scene's first frame copies its interface from, made ahead).
void planInterface(DrawContext& ctx, const std::vector<std::unique_ptr<GameObject>>& roots);

}  // namespace engine
