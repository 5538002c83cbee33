/*
 * Wires the panel's buttons to two outcomes: the close button and the backdrop share one handler
 * that removes the panel, while the page button hands its link to the gated opener and leaves the
 * panel alone.
 */
#include "game/frontend/privacy_policy.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/frontend/outside_link.h"

namespace game {
namespace {
using P = PrivacyPolicy;
const engine::Registrar<P> reg("PrivacyPolicy", [](auto& t) {
    t.field("_CloseButton", &P::CloseButton)
        .field("_Mask", &P::Mask)
        .field("_UrlButton", &P::UrlButton)
        .field("_Url", &P::Url);
    t.required("_CloseButton").required("_Mask");
});
}  // namespace

void PrivacyPolicy::Start() {
    for (auto* h : {&CloseButton, &Mask})
        if (auto* b = h->get())
            engine::UIEventListener::Get(*b).onClick.add(this, [this](engine::GameObject&) { Close(); });
    if (auto* b = UrlButton.get())
        engine::UIEventListener::Get(*b).onPress.add(
            this, [this](engine::GameObject& g, bool pressed) { OnUrlPress(g, pressed); });
}

void PrivacyPolicy::Close() { App::Prefab().DestroyObject(gameObject(), 0); }

void PrivacyPolicy::OnUrlPress(engine::GameObject&, bool pressed) {
    // The event reports the finger going down and coming up; without this test one touch would ask
    // for the page twice.
    if (!pressed) return;
    OpenOutsideLinkGated(Url);  // the panel stays open either way
}

}  // namespace game
