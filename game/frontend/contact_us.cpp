/*
 * Reads the device language once in Start and uses that one flag for both the caption and the
 * panel, so the two always agree. A click passes a ready gate, gives its feedback and opens the
 * panel.
 */
#include "game/frontend/contact_us.h"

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
using C = ContactUs;
const engine::Registrar<C> reg("ContactUs", [](auto& t) {
    t.field("_Chinese", &C::Chinese)
        .field("_English", &C::English)
        .field("_Button", &C::Button)
        .field("_OK", &C::OK)
        .field("_Center", &C::Center);
    t.required("_Button").required("_OK").required("_Center");
});
constexpr engine::Vec3 kWidePosition{-125, -49, 0};
}  // namespace

void ContactUs::Start() {
    Detection::RunIfWideScreen([this] {
        if (auto* ok = OK.get()) ok->transform().setLocalPosition(kWidePosition);
    });
    m_Chinese = IsChineseLanguage();
    // Both captions are set explicitly, so their initial active state does not matter.
    if (auto* c = Chinese.get()) c->setActive(m_Chinese);
    if (auto* e = English.get()) e->setActive(!m_Chinese);
    if (auto* b = Button.get())
        engine::UIEventListener::Get(*b).onClick.add(this, [this](engine::GameObject& g) { OnButtonClick(g); });
}

void ContactUs::OnButtonClick(engine::GameObject&) {
    // The gate closes before anything else happens, so a quick double tap opens one panel: with
    // kRearm at 0.5, a second click 0.3 s after the first is dropped.
    if (!m_Ready) return;
    m_Ready = false;
    if (auto* c = Center.get()) App::Tool().PlaySoftBounce(*c, 0);
    App::Audio().PlayDetached("button_press", 1, 1);
    App::Tool().DelayCall(*this, kRearm, [this] { m_Ready = true; });
    OpenPanel(m_Chinese ? kChinesePanel : kEnglishPanel);
}

}  // namespace game
