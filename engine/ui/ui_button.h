// A button: its widget (this object's, unless `target` names another) shows the normal, pressed
// and disabled colours; `onClick` fires on a click. With isEnabled off the object cannot be
// pressed at all (a press in progress ends with OnPress(false)).
#pragma once
#include "engine/core/event.h"
#include "engine/ui/ui_input_handler.h"
#include "engine/ui/ui_widget.h"

namespace engine {

class UIButton : public Component, public UIInputHandler {
  public:
    bool isEnabled = true;
    Handle<UIWidget> target;  // none: the widget on this object
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};

    Event<> onClick;

    bool pressed() const { return pressed_; }

    void Start() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnClick() override;

  private:
    UIWidget* widget() const;
    void show();
    Color normal_ = Color::white();
    bool captured_ = false;
    bool pressed_ = false;
    bool shownEnabled_ = true;
};

}  // namespace engine
