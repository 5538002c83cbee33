// Sprites: an image (SVG, PNG or JPG asset, or a texture made at run time) drawn centred on its
// object, tinted by `color`, optionally flipped. Simple mode draws the image at its own world size
// (an SVG's px / 100); sliced mode stretches the middle of a nine-patch to `size`; tiled mode
// repeats the image over `size`.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/data/field_codec.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture;

// Sprite asset paths ("sprites/truck_body.svg"), checked at load against Paths::assets().
struct SpriteKind {
    static constexpr const char* kind = "sprite";
};
using SpriteRef = AssetRef<SpriteKind>;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::array names{"Simple", "Sliced", "Tiled"};
};

class SpriteRenderer : public Renderer {
  public:
    SpriteRef sprite;  // may be changed at any time; the image follows
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // drawn size in world units for Sliced and Tiled
    Vec4 border{};    // nine-patch borders in image pixels: left, bottom, right, top (Sliced)

    void setSprite(const std::string& path);
    // An image made at run time (a downloaded picture, a 1x1 flat texture); clears `sprite`.
    void setTexture(std::shared_ptr<Texture> texture);
    // The image drawn now, or null.
    Texture* texture() const;
    // World size of the image itself ({0, 0} without one).
    Vec2 spriteSize() const;
    // Drawn rectangle around the object's origin, before the transform.
    Rect localBounds() const;

    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;
    bool readyToPlan() override { return true; }

  private:
    mutable std::string resolvedPath_;
    mutable std::shared_ptr<Texture> fileTexture_;
    std::shared_ptr<Texture> runtimeTexture_;
    // World bounds as last computed, for the transform version and local rectangle they came from.
    mutable uint64_t boundsVersion_ = UINT64_MAX;
    mutable Rect boundsLocal_{}, boundsWorld_{};
};

}  // namespace engine
