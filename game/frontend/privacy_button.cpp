/*
 * Shows one language variant and turns its clicks into a privacy panel. Start settles the language
 * once and subscribes only on the variant it activates; OnButtonClick reuses that choice for the
 * panel, and m_Ready drops further clicks until the delayed call sets it again.
 */
#include "game/frontend/privacy_button.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/device/detection.h"
#include "game/framework/device/language.h"
#include "game/frontend/panel_opener.h"

namespace game {
namespace {
using P = PrivacyButton;
const engine::Registrar<P> reg("PrivacyButton", [](auto& t) {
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
    t.required("_OK").required("_Center").required("_Chinese").required("_English");
});
constexpr engine::Vec3 kWidePosition{-225, -49, 0};
}  // namespace

void PrivacyButton::Start() {
    Detection::RunIfWideScreen([this] {
        if (auto* ok = OK.get()) ok->transform().setLocalPosition(kWidePosition);
    });
    m_Chinese = IsChineseLanguage();
    // No variant is switched off here, so one that the template leaves active stays visible beside
    // the chosen one.
    if (auto* variant = (m_Chinese ? Chinese : English).get()) {
        variant->setActive(true);
        engine::UIEventListener::Get(*variant).onClick.add(this, [this](engine::GameObject& g) { OnButtonClick(g); });
    }
}

void PrivacyButton::OnButtonClick(engine::GameObject&) {
    if (!m_Ready) return;
    // Cleared before the panel opens, so quick clicks do not stack panels: of clicks at 0, 0.15
    // and 0.25 s, the first and third open one and the second does nothing.
    m_Ready = false;
    if (auto* c = Center.get()) App::Tool().PlaySoftBounce(*c, 0);
    App::Audio().PlayDetached("button_press", 1, 1);
    App::Tool().DelayCall(*this, kRearm, [this] { m_Ready = true; });
    OpenPanel(m_Chinese ? kChinesePanel : kEnglishPanel);
}

}  // namespace game
