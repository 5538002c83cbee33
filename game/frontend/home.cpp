/*
 * Swaps a locked sprite for an unlocked one and then loads the next level. m_Locked decides which
 * sprite reacts to a press, so SetLocked changes the look and the press target together. One busy
 * flag gates both input handlers, and ClearBusyLater ends each busy stretch.
 */
#include "game/frontend/home.h"

#include "engine/data/registry.h"
#include "engine/ui/tweeners.h"
#include "game/framework/device/detection.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {
namespace {
const engine::Registrar<Home> reg("Home", [](auto& t) {
    t.field("_LockSprite", &Home::LockSprite)
        .field("_UnlockSprite", &Home::UnlockSprite)
        .field("_NextLevel", &Home::NextLevel);
    t.required("_LockSprite").required("_UnlockSprite");
});
constexpr float kPressScale = 1.2f;
constexpr float kPressTime = 0.2f;
}  // namespace

void Home::Start() {
    // Shrunk to nothing so that the first unlock has a scale of 0 to grow from.
    if (auto* u = UnlockSprite.get()) u->transform().setLocalScale({0, 0, 0});
    Detection::ShiftIfWideScreen(gameObject(), Detection::ShiftKind::Home);
    ClearBusyLater(kWakeBusy);
}

// Called only while m_Busy is set, and clicks are ignored until it clears, so two of these timers
// do not overlap and cut a busy stretch short.
void Home::ClearBusyLater(float seconds) {
    App::Tool().DelayCall(*this, seconds, [this] { m_Busy = false; });
}

void Home::SetLocked(bool locked) {
    m_Locked = locked;
    engine::GameObject* shown = (locked ? LockSprite : UnlockSprite).get();
    engine::GameObject* hidden = (locked ? UnlockSprite : LockSprite).get();
    if (shown) {
        shown->setActive(true);
        engine::TweenScale::Begin(*shown, kSwapTime, {1, 1, 1});
        engine::TweenAlpha::Begin(*shown, kSwapTime, 1);
    }
    if (hidden) {
        engine::TweenScale::Begin(*hidden, kSwapTime, {0, 0, 0});
        engine::TweenAlpha::Begin(*hidden, kSwapTime, 0);
    }
    if (shown) App::Tool().PlayBounce(*shown, kSwapTime);
}

void Home::OnPress(bool pressed) {
    if (m_Busy) return;
    if (engine::GameObject* cur = Current()) {
        const float s = pressed ? kPressScale : 1.0f;
        engine::TweenScale::Begin(*cur, kPressTime, {s, s, s});
    }
}

void Home::OnClick() {
    if (m_Busy) return;
    m_Busy = true;
    ClearBusyLater(kClickBusy);
    // An open door only becomes busy again; the level load is asked for on the click that unlocks
    // it.
    if (!m_Locked) return;
    SetLocked(false);
    App::Audio().Play("button_press", false, 1, 1);
    // The 0.5 s load delay outlasts the 0.3 s sprite swap, so the door is seen open before the
    // scene changes.
    App::Level().LoadScene(NextLevel, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
