/*
 * Tints a button's widget for its normal, pressed and disabled states. Start captures the widget's
 * colour as the normal one, and show does nothing before that; OnPress and the isEnabled change
 * that Update notices both recolour through show.
 */
#include "engine/ui/ui_button.h"

#include "engine/data/registry.h"

namespace engine {

UIWidget* UIButton::widget() const {
    if (UIWidget* w = target.get()) return w;
    return gameObject().getComponent<UIWidget>();
}

void UIButton::Start() {
    if (UIWidget* w = widget()) {
        normal_ = w->color;
        captured_ = true;
    }
    shownEnabled_ = isEnabled;
    show();
}

void UIButton::show() {
    UIWidget* w = widget();
    if (!w || !captured_) return;
    // Disabled outranks pressed. The normal colour is the one captured in Start, so a later tint
    // of the widget is overwritten here.
    const Color c = !isEnabled ? disabledColor : pressed_ ? pressedColor : normal_;
    w->color = {c.r, c.g, c.b, w->color.a};  // alpha stays with fades
}

void UIButton::Update() {
    if (isEnabled == shownEnabled_) return;
    shownEnabled_ = isEnabled;
    if (!isEnabled) pressed_ = false;
    show();
}

void UIButton::OnPress(bool pressed) {
    pressed_ = pressed && isEnabled;
    show();
}

void UIButton::OnClick() {
    if (isEnabled) onClick();
}

namespace {
const Registrar<UIButton> reg("UIButton", [](auto& t) {
    t.field("isEnabled", &UIButton::isEnabled)
        .field("target", &UIButton::target)
        .field("pressedColor", &UIButton::pressedColor)
        .field("disabledColor", &UIButton::disabledColor);
});
}  // namespace

}  // namespace engine
