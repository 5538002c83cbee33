/*
 * Freezes game time while the leave question is on screen and lets it run again on either way out.
 * Start pauses and hooks up the two buttons; both click handlers restore the time scale and end in
 * Close, which unhooks the buttons and destroys the dialog's object. OnDestroy is the backstop for
 * an end that goes past the handlers.
 */
#include "game/frontend/confirm_view.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/frontend/time_scale_guard.h"

namespace game {
namespace {
const engine::Registrar<ConfirmView> reg("ConfirmView", [](auto& t) {
    t.field("_Chinese", &ConfirmView::Chinese)
        .field("_English", &ConfirmView::English)
        .field("_Japanese", &ConfirmView::Japanese)
        .field("_Korean", &ConfirmView::Korean)
        .field("_ChineseTr", &ConfirmView::ChineseTr)
        .field("_Russian", &ConfirmView::Russian)
        .field("_Spanish", &ConfirmView::Spanish)
        .field("_French", &ConfirmView::French)
        .field("_German", &ConfirmView::German)
        .field("_Danish", &ConfirmView::Danish)
        .field("closeButton", &ConfirmView::closeButton)
        .field("trueButton", &ConfirmView::trueButton)
        .field("_BackLevelName", &ConfirmView::BackLevelName);
    // A paused dialog without its buttons could not be answered, so these two must be set; an
    // empty caption is tolerated.
    t.required("closeButton").required("trueButton");
});
constexpr const char* kPressSound = "button_press";
}  // namespace

void ConfirmView::Awake() { TimeScaleGuard::Ensure(); }

void ConfirmView::Start() {
    // The matching caption is switched on but the other is not switched off, so both have to start
    // inactive.
    if (auto* caption = (IsChineseLanguage() ? Chinese : English).get()) caption->setActive(true);
    engine::Time::setTimeScale(0);
    if (auto* b = closeButton.get())
        m_CloseToken = engine::UIEventListener::Get(*b).onClick.add(
            this, [this](engine::GameObject& g) { OnCloseClick(g); });
    if (auto* b = trueButton.get())
        m_TrueToken = engine::UIEventListener::Get(*b).onClick.add(
            this, [this](engine::GameObject& g) { OnConfirmClick(g); });
}

void ConfirmView::OnCloseClick(engine::GameObject&) {
    App::Audio().PlayDetached(kPressSound, 1, 1);
    engine::Time::setTimeScale(1);
    Close();
}

void ConfirmView::OnConfirmClick(engine::GameObject&) {
    App::Audio().PlayDetached(kPressSound, 1, 1);
    // Time runs again before the load is asked for, so the load does not begin on a stopped clock.
    engine::Time::setTimeScale(1);
    App::Level().LoadScene(BackLevelName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
    Close();
}

void ConfirmView::Close() {
    // A zero token means Start did not hook this button. The handle is resolved again because the
    // button may already be gone.
    if (auto* b = closeButton.get(); b && m_CloseToken)
        if (auto* l = b->getComponent<engine::UIEventListener>()) l->onClick.remove(m_CloseToken);
    if (auto* b = trueButton.get(); b && m_TrueToken)
        if (auto* l = b->getComponent<engine::UIEventListener>()) l->onClick.remove(m_TrueToken);
    m_CloseToken = m_TrueToken = 0;
    engine::Destroy(&gameObject());
}

// Destroyed any other way (its scene unloaded, a tool closing it): never leave the game paused.
void ConfirmView::OnDestroy() {
    // After a click the scale is already 1 and this does nothing; a non-zero scale set elsewhere
    // is kept.
    if (engine::Time::timeScale() == 0) engine::Time::setTimeScale(1);
}

}  // namespace game
