// Press, click and drag handlers on an object (a widget with a hit area, or a world object with a
// 2D or 3D collider): add, remove, clear (remove all) or clear-and-add (replace) them at any time.
// Each handler gets the object the listener sits on.
#pragma once
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_input_handler.h"

namespace engine {

class UIEventListener : public Component, public UIInputHandler {
  public:
    Event<GameObject&> onClick;
    Event<GameObject&, bool> onPress;
    Event<GameObject&, Vec2> onDrag;

    // The listener on `obj`, added when there is none.
    static UIEventListener& Get(GameObject& obj);

    void OnPress(bool pressed) override { onPress(gameObject(), pressed); }
    void OnClick() override { onClick(gameObject()); }
    void OnDrag(Vec2 delta) override { onDrag(gameObject(), delta); }
};

}  // namespace engine
