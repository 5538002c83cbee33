// Draws every active UI root's widgets (the interface overlay of the render system): roots by
// depth, then per root its enabled widgets ordered by panel depth, widget depth and creation,
// each clipped by the clipping panels above it.
#pragma once

namespace engine {

class DrawContext;
void drawInterface(DrawContext& ctx);

}  // namespace engine
