// Base of everything drawn in the world (sprites, lines, meshes, particles). All renderers share
// one draw order: sorting layer (index in the project's sorting layers), then sortingOrder, then
// creation order. Visibility is geometric, so it is known before anything is drawn and also
// headless: the world bounds intersect the view of an enabled camera that sees the object's layer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"  // every renderer draws through it

namespace engine {

class Camera;

class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Axis-aligned world rectangle covered by what this draws; empty (w and h 0) when nothing.
    virtual Rect worldBounds() const = 0;
    // Draws through the context in world coordinates (called once per camera that sees it).
    virtual void draw(DrawContext& ctx) = 0;
    // The plane it lies in (perspective cameras): the object's world z unless overridden.
    virtual float worldZ() const { return transform().position().z; }
    // Whether it can be drawn through a planning frame while its object is not in the world yet,
    // drawing what its first frame will from its fields alone (the rasters made ahead of a switch).
    // It may load what it draws from first.
    virtual bool readyToPlan() { return false; }

    bool isVisible() const;
    bool isVisibleTo(const Camera& cam) const;
    // Enabled, on an active object in the world and not being destroyed.
    bool drawable() const;
    int sortingLayerIndex() const;
    uint64_t creationIndex() const { return serial_; }
    // Draw-order comparison: true when a is drawn before b.
    static bool drawsBefore(const Renderer& a, const Renderer& b);

    // Every renderer alive, in creation order (raw pointers: valid for this call only).
    static const std::vector<Renderer*>& all();

  private:
    friend class RenderSystem;
    uint64_t serial_;
    // Input phases run before it was made: from the first one after, the Starts of its frame have
    // run and edges may be reported.
    uint64_t madeAfterInputs_;
    uint64_t heardInPhase_ = 0;     // the last visibility phase someone heard it in
    bool reportedVisible_ = false;  // last state given to OnBecameVisible/OnBecameInvisible
    bool unheard_ = false;          // takes up its state without an edge the next time it is tested
};

}  // namespace engine
