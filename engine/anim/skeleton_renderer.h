// Draws the placeholder figure of the SkeletonAnimation on its object, in the shared renderer
// order (sorting layer, order, creation). Disabling it hides the figure; the animation runs on.
#pragma once
#include <vector>

#include "engine/anim/skeleton_pose.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace engine {

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
  public:
    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;

  private:
    // Poses the figure into shapes_; false when there is nothing to draw.
    bool pose() const;

    mutable std::vector<PosedShape> shapes_;
    std::vector<DrawVertex> vertices_;  // scratch, reused between frames
    std::vector<int> indices_;
};

}  // namespace engine
