// A scratch-off layer: a picture on a flat rectangle (100 pixels per local unit, centred on the
// object) whose pixels turn fully transparent under a circular brush wherever the first finger,
// or a target object, passes. It edits a private RGBA copy of the picture and uploads it once
// per frame in which it wiped; ClearedFraction() tells how much of the picture is see-through.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class EditableTexture;
class Texture;
}  // namespace engine

namespace game {

class WipeEffect : public engine::Component {
  public:
    enum class WipeType : int32_t { GestureWipe = 0, TargetWipe = 1 };
    static constexpr const char* kShader = "Tarvex/Wipe";
    static constexpr const char* kNoTexture = "Please add Texture2D !";

    WipeType wipeType = WipeType::GestureWipe;
    engine::SpriteRef WipeTex;  // the picture to scratch off
    engine::Handle<engine::GameObject> Target;
    int32_t BrushSize = 20;
    std::vector<uint8_t> RawData;
    int Width = 0, Height = 0;

    // A picture made at run time instead of `_WipeTex` (before Start).
    void SetWipeTexture(std::shared_ptr<engine::Texture> picture) { m_source = std::move(picture); }

    void Start() override;
    void Update() override;

    void BuildWipeMesh();
    // Clears a disc of `_BrushSize` pixels around a local point; false when the point lies
    // outside the picture (nothing is touched then).
    bool WipeAt(engine::Vec3 localPoint);
    void WipeAtTouch();
    void WipeAtMouse();
    // Replaces the pixels with those of a picture of the same size (another size is refused).
    bool ReloadTexture(engine::Texture& source);
    void CopyTexture();
    engine::EditableTexture* GetWipeTexture() const { return m_wipe.get(); }

    // Share of the picture's pixels that are fully transparent, 0..1.
    float ClearedFraction() const;

  private:
    engine::Texture* sourceTexture();
    void wipeAtScreen(engine::Vec2 screen);
    void countCleared();

    std::shared_ptr<engine::Texture> m_source;
    std::shared_ptr<engine::EditableTexture> m_wipe;
    int64_t m_cleared = 0;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::WipeEffect::WipeType> {
    static constexpr std::array names{"GestureWipe", "TargetWipe"};
};
}  // namespace engine
