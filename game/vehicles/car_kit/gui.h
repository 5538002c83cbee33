// The car kit's developer panel: the speed, the key help, and on-screen touch buttons (left, right,
// handbrake, flip, reset) that feed the driving script's class-wide values. `M` is the driving
// script of the variant (Move or Move2D). Drawn by the developer overlay.
#pragma once
#include "engine/debug/dev_panel.h"
#include "engine/render/sprite_renderer.h"

namespace game {

template <class M>
class CarKitGui : public engine::DevPanel {
  public:
    // Copied every frame from the panel's own switch; read by the driving script.
    static inline bool TouchButtonsEnabledGlobal = false;

    // ---- editor fields ----
    bool GuiEnabled = true;
    bool TouchButtonsEnabledLocal = false;
    bool TransparentStyle = true;  // the image buttons without background or frame
    engine::SpriteRef LeftBtnTexture, RightBtnTexture, HandbrakeBtnTexture, FlipBtnTexture, ResetBtnTexture;

    // What the held buttons write (left and right both false: no direction).
    static void ApplyButtons(bool left, bool right, bool handbrake, bool flip);
    bool TexturesComplete() const;

    void Update() override { TouchButtonsEnabledGlobal = TouchButtonsEnabledLocal; }
    void OnDevGui() override;
};

class Move;
class Move2D;
class Gui : public CarKitGui<Move> {};
class Gui2D : public CarKitGui<Move2D> {};

}  // namespace game
