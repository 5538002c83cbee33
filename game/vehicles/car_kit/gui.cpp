/*
 * Draws the kit's panel and turns held touch buttons into the class-wide values of the driving
 * script M. OnDevGui reads the buttons and passes them to ApplyButtons, which overwrites
 * direction, handbrake and flip together. The on/off switches change the panel's local setting,
 * and Update copies it to the class-wide flag that the driving script tests.
 */
#include "game/vehicles/car_kit/gui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/debug/dev_gui.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "game/vehicles/car_kit/kit_common.h"
#include "game/vehicles/car_kit/move.h"
#include "game/vehicles/car_kit/move2d.h"

namespace game {

namespace {
// The panel is laid out from the top left; the overlay's rectangles are from the bottom left.
engine::Rect TopLeft(float x, float y, float w, float h) {
    // Flips y and moves the origin from the rectangle's top edge to its bottom edge. On a screen
    // 720 high, y 40 with h 60 gives 720 - 40 - 60 = 620.
    return {x, static_cast<float>(engine::Screen::height()) - y - h, w, h};
}
}  // namespace

template <class M>
void CarKitGui<M>::ApplyButtons(bool left, bool right, bool handbrake, bool flip) {
    // Left wins when both directions are held. The axis value and the two flags are written
    // together, because the driving script reads the axis while the engine sound reads the flags.
    if (left) {
        M::axisH = -1;
        M::CarMoveLeft = true;
        M::CarMoveRight = false;
    } else if (right) {
        M::axisH = 1;
        M::CarMoveRight = true;
        M::CarMoveLeft = false;
    } else {
        // Releasing both buttons must clear the direction here, as the driving script leaves the
        // flags alone while touch buttons are on.
        M::axisH = 0;
        M::CarMoveLeft = M::CarMoveRight = false;
    }
    // Copied as held states, so a released button turns its flag off on the next draw.
    M::CarHandbrake = handbrake;
    M::CarFlip = flip;
}

template <class M>
bool CarKitGui<M>::TexturesComplete() const {
    // One empty reference is enough to fail. It tests whether a texture is assigned, not whether
    // it can be loaded.
    for (const auto* t :
         {&LeftBtnTexture, &RightBtnTexture, &HandbrakeBtnTexture, &FlipBtnTexture, &ResetBtnTexture})
        if (t->empty()) return false;
    return true;
}

template <class M>
void CarKitGui<M>::OnDevGui() {
    using engine::DevGui::box;
    using engine::DevGui::label;
    // Taken anew on each draw, so the layout anchored to the right and bottom edges follows a
    // resized screen.
    const float W = static_cast<float>(engine::Screen::width()),
                H = static_cast<float>(engine::Screen::height());
    if (GuiEnabled) {
        box(TopLeft(40, 40, 160, 60), "Statistics");
        // The speed is class-wide and already in km/h, so the panel needs no reference to the car.
        label(TopLeft(50, 60, W, H), "Current speed: " + std::to_string(M::CurrentSpeed) + " Km/h");
        box(TopLeft(40, H - 130, 250, 120), "Steering");
        const char* help[] = {"'A' or 'Left arrow' - Move back/brake",
                              "'D' or 'Right arrow' - Move forward/gas", "'Space' - Handbrake",
                              "'R' - Reload level", "'Z' - Flip the car"};
        // Lines are 15 apart, starting 30 below the top of the Steering box: the box begins at H -
        // 130 and the first line at H - 100. The bound 5 must match the number of entries in help.
        for (int i = 0; i < 5; ++i) label(TopLeft(50, H - 100 + 15.0f * i, W, H), help[i]);
    }
    if (TouchButtonsEnabledLocal) {
        if (!TexturesComplete()) {
            engine::Log::error("Please assign all button textures in the inspector!");
            return;  // the whole touch panel stays hidden, its switches too
        }
        engine::DevStyle style;
        style.transparent = TransparentStyle;
        const auto button = [&](const engine::SpriteRef& tex, float x, float y) {
            // Held in a local so that the pointer passed to imageButton stays valid for the call.
            auto t = engine::Textures::get(tex.path);
            return engine::DevGui::imageButton(TopLeft(x, y, 80, 80), t.get(), style, true);
        };
        // The five results are collected first and applied in one call, so a held handbrake and a
        // held direction both count in the same draw.
        const bool left = button(LeftBtnTexture, W - 230, H - 150);
        const bool right = button(RightBtnTexture, W - 120, H - 150);
        const bool brake = button(HandbrakeBtnTexture, W - 120, H - 250);
        const bool flip = button(FlipBtnTexture, W - 120, H - 350);
        // Reset calls the reload directly instead of setting a flag for the driving script to pick
        // up.
        if (button(ResetBtnTexture, W - 230, H - 350)) CarKit::ReloadScene();
        ApplyButtons(left, right, brake, flip);
    }
    // The switches are handled after the touch panel, so a change shows on the next draw and
    // reaches the driving script after the next Update.
    if (engine::DevGui::button(TopLeft(W - 230, H - 60, 90, 30), "Touch btn on"))
        TouchButtonsEnabledLocal = true;
    if (engine::DevGui::button(TopLeft(W - 130, H - 60, 90, 30), "Touch btn off"))
        TouchButtonsEnabledLocal = false;
}

template class CarKitGui<Move>;
template class CarKitGui<Move2D>;

namespace {
template <class G>
void GuiFields(engine::TypeBuilder<G>& t) {
    t.field("GuiEnabled", &G::GuiEnabled)
        .field("TouchButtonsEnabledLocal", &G::TouchButtonsEnabledLocal)
        .field("TransparentStyle", &G::TransparentStyle)
        .field("LeftBtnTexture", &G::LeftBtnTexture)
        .field("RightBtnTexture", &G::RightBtnTexture)
        .field("HandbrakeBtnTexture", &G::HandbrakeBtnTexture)
        .field("FlipBtnTexture", &G::FlipBtnTexture)
        .field("ResetBtnTexture", &G::ResetBtnTexture);
}
const engine::Registrar<Gui> regGui("Gui", [](auto& t) { GuiFields(t); });
const engine::Registrar<Gui2D> regGui2D("Gui2D", [](auto& t) { GuiFields(t); });
}  // namespace

}  // namespace game
