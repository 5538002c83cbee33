/*
 * Places the button in the world at a screen corner and fades it with alpha tweens. Awake sets the
 * position once; Start shows the button and subscribes to the zone, whose event leads to
 * HideButton. Hiding is a fade plus a delayed switch-off of the same length.
 */
#include "game/framework/hints/guide_button.h"

#include <cmath>

#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/tweeners.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"

namespace game {

void GuideButton::Awake() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Distance from the camera to the plane z = 0, so with a camera looking along z the corner
    // lands on that plane: a camera at z = -10 gives depth 10.
    const float depth = std::fabs(cam->transform().position().z);
    const engine::Vec3 corner =
        cam->screenToWorldPoint({static_cast<float>(engine::Screen::width()), 0, depth});
    // The offset is in world units: 2.2 to the left of the corner and 2 above it.
    transform().setPosition(corner + kCornerOffset);
}

void GuideButton::Start() {
    ShowButton();
    if (disappearTrigger)
        Collider2DEvent::Get(*disappearTrigger)
            .Event_TriggerEnter2D.add(this, &GuideButton::OnDisappearTriggerEnter);
}

void GuideButton::ShowButton() {
    engine::TweenAlpha::Begin(gameObject(), kFadeTime, 1);
    if (auto* c = getComponent<engine::Collider2D>()) c->setEnabled(true);
}

void GuideButton::OnDisappearTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // With the zone switched off, a later entry cannot start the hiding again.
    if (disappearTrigger) disappearTrigger->setActive(false);
    HideButton();
}

void GuideButton::HideButton() {
    engine::TweenAlpha::Begin(gameObject(), kFadeTime, 0);
    // Held weakly: the button may be gone before the call comes.
    engine::Handle<engine::GameObject> button(gameObject());
    // Waits as long as the fade; switching off at once would cut the fade short.
    App::Tool().DelayCall(kFadeTime, [button] {
        if (button) button->setActive(false);
    });
}

namespace {
const engine::Registrar<GuideButton> reg("GuideButton", [](auto& t) {
    t.field("disappearTrigger", &GuideButton::disappearTrigger);
    t.method("ShowButton", &GuideButton::ShowButton);
    t.method("HideButton", &GuideButton::HideButton);
});
}

}  // namespace game
