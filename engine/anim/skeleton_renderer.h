// Draws the SkeletonAnimation on its object: each slot's piece as a sprite quad placed by its
// bone, in slot order, tinted by the slot colour times the skeleton colour, all in the shared
// renderer order (sorting layer, order, creation). The pose is worked out once per change of the
// animation and reused for bounds and drawing. Disabling it hides the figure; the animation runs on.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/skeleton_pose.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace engine {

class SkeletonAnimation;
class Texture;

class SkeletonRenderer : public Renderer {
  public:
    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;
    // Loads the skeleton and starts the animation its fields name, as its Awake would.
    bool readyToPlan() override;

    // One drawn piece in skeleton space (tests look at these).
    struct Quad {
        Texture* texture;
        std::array<Vec2, 4> corners;  // bottom left, bottom right, top right, top left
        Rect uv;
        Color color;  // slot colour; the skeleton colour is applied when drawing
    };
    const std::vector<Quad>& quads() const;

  private:
    // Brings quads_ up to the animation's current pose; false when there is nothing to draw.
    bool pose() const;
    Texture* texture(const SkeletonData& data, int piece) const;

    mutable const SkeletonData* posedData_ = nullptr;
    mutable uint64_t posedVersion_ = UINT64_MAX;
    mutable SkeletonPose pose_;
    mutable std::vector<Quad> quads_;
    mutable Rect localBounds_{};
    mutable std::vector<std::shared_ptr<Texture>> textures_;  // per piece of posedData_
};

}  // namespace engine
