/*
 * Counts the starts of its scene and shows the rating panel when the count is high enough. Start
 * hides the panel, picks the badge, compares the stored count and then raises it by one. Arm hooks
 * up the buttons later, and a button that closes the panel writes the reset value over the raised
 * count before the object is destroyed.
 */
#include "game/frontend/center_rate.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/services.h"
#include "game/frontend/outside_link.h"

namespace game {
namespace {
using C = CenterRate;
const engine::Registrar<C> reg("CenterRate", [](auto& t) {
    t.field("_All", &C::All)
        .field("_OK", &C::OK)
        .field("_Late", &C::Late)
        .field("_Platforms", &C::Platforms)
        .field("_Chinese", &C::Chinese)
        .field("_ChineseTr", &C::ChineseTr)
        .field("_English", &C::English)
        .field("_Num", &C::Num)
        .field("_First", &C::First);
    t.required("_All").required("_OK").required("_Late").minSize("_Platforms", 3);
});
const engine::Registrar<AppleRateInApp> regApple("AppleRateInApp");

// Touches only the group it is given; the other language groups keep the state the scene gave
// them.
void setAll(const std::vector<engine::Handle<engine::GameObject>>& objs, bool on) {
    for (auto& h : objs)
        if (auto* o = h.get()) o->setActive(on);
}
}  // namespace

int CenterRate::RateCounter() {
    // An absent counter reads as 0, and a stored 5,000,000 reads as 1,000,000.
    return std::clamp(Services::prefs().GetInt(kCounterKey, 0), -kCounterLimit, kCounterLimit);
}
void CenterRate::SetRateCounter(int value) { Services::prefs().SetInt(kCounterKey, value); }

void CenterRate::Start() {
    if (auto* all = All.get()) all->setActive(false);
    // The store badge of the build; ApplePay keeps the scene's.
    int badge = -1;
    switch (App::Instance().exportType) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            badge = 0;
            break;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            badge = 1;
            break;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            badge = 2;
            break;
        case ExportType::ApplePay:
            break;
    }
    // With -1 no badge is switched. With 1, entry 1 goes on and entries 0 and 2 go off.
    if (badge >= 0)
        for (size_t i = 0; i < Platforms.size() && i < 3; ++i)
            if (auto* p = Platforms[i].get()) p->setActive(static_cast<int>(i) == badge);

    const int counter = RateCounter();
    engine::Log::info("CenterRateInterval " + std::to_string(counter));
    // With Num = 2 the starts that read 0, 1 and 2 stay hidden and the one that reads 3 shows the
    // panel. After a reset to -7, ten starts (-7 to 2) pass before it shows again.
    if (counter > Num) {
        if (auto* all = All.get()) all->setActive(true);
        const engine::SystemLanguage lang = Services::system().language();
        if (IsChineseLanguage(lang))
            setAll(Chinese, true);
        else if (lang == engine::SystemLanguage::ChineseTraditional)
            setAll(ChineseTr, true);
        else
            setAll(English, true);
        App::Tool().DelayCall(*this, kArmDelay, [this] { Arm(); });
    }
    // Also runs when the panel is shown, so a panel left unanswered comes back on the next start.
    SetRateCounter(RateCounter() + 1);
}

void CenterRate::Arm() {
    // A second call would subscribe both click handlers twice.
    if (m_Armed) return;
    m_Armed = true;
    if (auto* b = OK.get())
        engine::UIEventListener::Get(*b).onClick.add(this, [this](engine::GameObject& g) { OnOkClick(g); });
    if (auto* b = Late.get())
        engine::UIEventListener::Get(*b).onClick.add(this, [this](engine::GameObject& g) { OnLateClick(g); });
}

void CenterRate::OnOkClick(engine::GameObject&) {
    const ExportType build = App::Instance().exportType;
    if (build == ExportType::ApplePay) return;  // no page for this build: the panel stays
    OpenOutsideLink(RateUrlFor(build, false));
    SetRateCounter(kResetValue);
    engine::Destroy(&gameObject());
}

void CenterRate::OnLateClick(engine::GameObject&) {
    SetRateCounter(kResetValue);
    engine::Destroy(&gameObject());
}

int AppleRateInApp::GetValue() { return Services::prefs().GetInt(kKey, 0); }
void AppleRateInApp::SetValue(int value) { Services::prefs().SetInt(kKey, value); }
// Sampled once here; Reachable() does not follow later changes of the connection.
void AppleRateInApp::Start() { m_Reachable = Services::system().internetReachable(); }

}  // namespace game
