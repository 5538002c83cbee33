/*
 * Runs the title as one chain: the intro routine plays sounds and animations in steps and starts
 * the button's slide, the end of the slide starts the pulse and subscribes to taps, and the first
 * accepted tap unsubscribes and loads the next scene. A nonzero m_TapToken means subscribed, so
 * taps made before the slide ends have no effect.
 */
#include "game/frontend/title_scene_manager.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_system.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {
namespace {
const engine::Registrar<TitleSceneManager> reg("TitleSceneManager", [](auto& t) {
    t.field("m_skeOthers", &TitleSceneManager::m_skeOthers)
        .field("m_skeTitleCH", &TitleSceneManager::m_skeTitleCH)
        .field("m_skeTitleEN", &TitleSceneManager::m_skeTitleEN)
        .field("button", &TitleSceneManager::button);
    t.required("button");
});
constexpr float kPulseScale = 1.25f;
constexpr float kPulseTime = 1.0f;
}  // namespace

void TitleSceneManager::Start() { StartRoutine("IE_Intro", IE_Intro()); }

engine::Routine TitleSceneManager::IE_Intro() {
    App::Audio().Play("bgm", true, 1, 1);
    if (auto* s = m_skeOthers.get()) {
        s->SetAnimation(0, "1-appear", false);
        s->AddAnimation(0, "2-loop", true, 0);
    }
    m_Tap = gameObject().getComponent<engine::TapRecognizer>();
    // One lettering on screen from the start: the other language's stays hidden.
    const bool chinese = IsChineseLanguage();
    if (auto* other = (chinese ? m_skeTitleEN : m_skeTitleCH).get()) other->gameObject().setActive(false);
    co_await engine::WaitForSeconds(0.5f);

    App::Audio().Play(chinese ? "logo" : "logo_english", false, 1, 1);
    co_await engine::WaitForSeconds(0.5f);

    if (auto* s = (chinese ? m_skeTitleCH : m_skeTitleEN).get()) s->timeScale = 1;
    co_await engine::WaitForSeconds(0.5f);

    // Three waits of 0.5 s lie behind this point, so the slide starts about 1.5 s in and taps
    // count from about 3.5 s.
    if (engine::GameObject* b = button.get())
        engine::tween::moveY(*b, 0, kButtonSlide, engine::Space::Self).onComplete(*this, [this] {
            OnButtonArrived();
        });
}

void TitleSceneManager::OnButtonArrived() {
    engine::GameObject* b = button.get();
    if (!b) return;
    m_Pulse = engine::tween::scale(*b, kPulseScale, kPulseTime)
                  .ease(engine::Ease::InOutSine)
                  .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // The zero test prevents a second subscription, whose token would overwrite the first and
    // leave that listener impossible to remove.
    if (auto* tap = m_Tap.get(); tap && m_TapToken == 0)
        m_TapToken = tap->onTap.add(this, [this](const engine::TapEvent& e) { OnTitleTap(e); });
}

void TitleSceneManager::OnTitleTap(const engine::TapEvent& tap) {
    engine::GameObject* hit = tap.object();
    // Both refusals return before Unsubscribe, so a tap on empty space or on a widget leaves the
    // title waiting for the next one.
    if (!hit || engine::UI::isOverWidget(tap.position)) return;
    // Unsubscribing first lets one tap through, so further taps during the 0.3 s load delay cannot
    // request another load.
    Unsubscribe();
    m_Pulse.kill();
    App::Tool().PlayBounce(*hit, 0);
    App::Level().LoadScene(kNextScene, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
    App::Audio().Play("press", false, 1, 1);
}

void TitleSceneManager::Unsubscribe() {
    // After an accepted tap, OnDestroy finds the token at 0 and returns here.
    if (m_TapToken == 0) return;
    if (auto* tap = m_Tap.get()) tap->onTap.remove(m_TapToken);
    m_TapToken = 0;
}

void TitleSceneManager::OnDestroy() { Unsubscribe(); }

}  // namespace game
