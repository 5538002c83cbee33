/*
 * Runs the rating button: Start picks the lettering and hooks the click, and OnOkClick gives its
 * feedback first and then passes the m_Ready gate before it opens a link. The stored interval
 * plays no part in that path.
 */
#include "game/frontend/rate.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/device/detection.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/services.h"
#include "game/frontend/outside_link.h"

namespace game {
namespace {
const engine::Registrar<Rate> reg("Rate", [](auto& t) {
    t.field("OK", &Rate::OK).field("_Chinese", &Rate::Chinese).field("_English", &Rate::English);
    t.required("OK");
});
constexpr engine::Vec3 kWidePosition{-325, -49, 0};
}  // namespace

int Rate::GetRateInterval() { return Services::prefs().GetInt(kIntervalKey, 0); }
void Rate::SetRateInterval(int value) { Services::prefs().SetInt(kIntervalKey, value); }

void Rate::Start() {
    Detection::RunIfWideScreen([this] {
        if (auto* ok = OK.get()) ok->transform().setLocalPosition(kWidePosition);
    });
    const bool chinese = IsChineseLanguage();
    // Both letterings go off before one comes on, so the result does not depend on which of them
    // the template left active.
    if (auto* c = Chinese.get()) c->setActive(false);
    if (auto* e = English.get()) e->setActive(false);
    if (auto* shown = (chinese ? Chinese : English).get()) shown->setActive(true);
    if (auto* b = OK.get())
        engine::UIEventListener::Get(*b).onClick.add(this, [this](engine::GameObject& g) { OnOkClick(g); });
}

void Rate::OnOkClick(engine::GameObject&) {
    App::Audio().PlayDetached("button_press", 1, 1);
    if (auto* b = OK.get()) App::Tool().PlayBounce(*b, 0);
    // The sound and bounce come before this test, so a click during the wait still gets a
    // response: clicks at 0, 0.3 and 0.6 s bounce three times and ask for the link twice.
    if (!m_Ready) return;
    m_Ready = false;
    App::Tool().DelayCall(*this, kRearm, [this] { m_Ready = true; });
    OpenOutsideLinkGated(RateUrlFor(App::Instance().exportType, true));
}

}  // namespace game
