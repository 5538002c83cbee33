/*
 * Holds the start-up and click sequence shared by two buttons, with their differences kept in a
 * Kind record and one virtual step. Start settles the language and then calls ShowLanguage, where
 * each kind picks its visible variant and the object that listens. Clicks from either kind come
 * back to the shared OnButtonClick, which takes panel names and re-arm time from m_Kind.
 */
#include "game/frontend/language_panel_button.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/device/detection.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/frontend/panel_opener.h"

namespace game {
namespace {
const engine::Registrar<ContactUs> contactReg("ContactUs", [](auto& t) {
    using C = ContactUs;
    // The base class has no registration of its own, so each kind lists the inherited fields as
    // well as its own.
    t.field("_Chinese", &C::Chinese)
        .field("_English", &C::English)
        .field("_Button", &C::Button)
        .field("_OK", &C::OK)
        .field("_Center", &C::Center);
    // The captions may be missing here because the click goes to Button, not to them.
    t.required("_Button").required("_OK").required("_Center");
});
const engine::Registrar<PrivacyButton> privacyReg("PrivacyButton", [](auto& t) {
    using P = PrivacyButton;
    t.field("_OK", &P::OK)
        .field("_Center", &P::Center)
        .field("_Chinese", &P::Chinese)
        .field("_English", &P::English)
        .field("_ChineseTr", &P::ChineseTr)
        .field("_Korean", &P::Korean)
        .field("_Japanese", &P::Japanese)
        .field("_French", &P::French)
        .field("_Russian", &P::Russian)
        .field("_Spanish", &P::Spanish)
        .field("_German", &P::German);
    // Either language variant may have to take the click, so both are required.
    t.required("_OK").required("_Center").required("_Chinese").required("_English");
});
}  // namespace

void LanguagePanelButton::Start() {
    Detection::RunIfWideScreen([this] {
        if (auto* ok = OK.get()) ok->transform().setLocalPosition(m_Kind.widePosition);
    });
    // Must come before ShowLanguage, which chooses the variant by this flag; the click handler
    // later uses it to choose the panel.
    m_Chinese = IsChineseLanguage();
    ShowLanguage();
}

void LanguagePanelButton::ListenForClicks(engine::GameObject& target) {
    engine::UIEventListener::Get(target).onClick.add(this,
                                                     [this](engine::GameObject& g) { OnButtonClick(g); });
}

void LanguagePanelButton::OnButtonClick(engine::GameObject&) {
    // Clicks are dropped until the kind's re-arm time has passed: 0.5 s for the contact button,
    // 0.2 s for the privacy button.
    if (!m_Ready) return;
    m_Ready = false;
    if (auto* c = Center.get()) App::Tool().PlaySoftBounce(*c, 0);
    App::Audio().PlayDetached("button_press", 1, 1);
    App::Tool().DelayCall(*this, m_Kind.rearm, [this] { m_Ready = true; });
    OpenPanel(m_Chinese ? m_Kind.chinesePanel : m_Kind.englishPanel);
}

void ContactUs::ShowLanguage() {
    if (auto* c = Chinese.get()) c->setActive(m_Chinese);
    if (auto* e = English.get()) e->setActive(!m_Chinese);
    if (auto* b = Button.get()) ListenForClicks(*b);
}

void PrivacyButton::ShowLanguage() {
    // Only the chosen variant is activated and hooked up; the other is left as it was, so it has
    // to start inactive.
    if (auto* variant = (m_Chinese ? Chinese : English).get()) {
        variant->setActive(true);
        ListenForClicks(*variant);
    }
}

}  // namespace game
