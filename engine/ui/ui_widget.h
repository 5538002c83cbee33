// Base of everything the interface draws: a rectangle of width x height virtual pixels around
// the object's origin (placed by `pivot`), a colour, and a depth that orders widgets within
// their panel (panels order first, then depth, then creation). Widgets are drawn by the
// interface overlay after the scene, through their root's camera.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Camera;
class DrawContext;
class Texture;
class UIPanel;
class UIRoot;

class UIWidget : public Component {
  public:
    UIWidget();

    Color color = Color::white();
    float width = 100;  // virtual pixels
    float height = 100;
    Vec2 pivot{0.5f, 0.5f};  // (0, 0): the origin is the bottom-left corner
    int depth = 0;

    // Tint and alpha (alpha clamped to [0, 1]); the colour tweens use these.
    Color getColor() const { return color; }
    void setColor(Color c);
    float alpha() const { return color.a; }
    void setAlpha(float a);
    // The colour drawn: alpha clamped and multiplied by the alphas of the panels above.
    Color finalColor() const;

    // The rectangle in the object's local space (virtual pixels).
    Rect localRect() const;
    // Its corners in world (interface) space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec3, 4> worldCorners() const;

    // The nearest panel on this object or above it, and the root above it (or null).
    UIPanel* panel() const;
    UIRoot* root() const;
    int panelDepth() const;
    uint64_t serial() const { return serial_; }

    // Sizes the widget to its content's own pixel size (sprites, textures, labels).
    virtual void MakePixelPerfect() {}
    // Makes the object's 2D box collider (its hit area, added if missing) cover the rectangle.
    void ResizeCollider();
    // Draws through `cam` (the root's camera) with `tint` = finalColor().
    virtual void draw(DrawContext& ctx, const Camera& cam, Color tint) = 0;

  protected:
    // A textured quad over `rect` (local space) mapped to the screen through `cam`.
    void drawQuad(DrawContext& ctx, const Camera& cam, Texture* texture, Rect rect, Color tint,
                  Rect uv = {0, 0, 1, 1}) const;
    // Pixel size of a texture as an image: an SVG's own size, else its pixels.
    static Vec2 nativeSize(const Texture& t);

  private:
    uint64_t serial_;
};

}  // namespace engine
