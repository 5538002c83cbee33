/*
 * Plays the end celebration as one timed routine and, separately, fades a button in and out.
 * PlayCheer starts the routine, which sets off the opening sounds, the growth and the backdrop
 * together, then spaces the later steps with waits. The button fades in at Start and hooks its
 * fade-out to a trigger, with no tie to the cheer.
 */
#include "game/framework/levelbase/ui_cheer.h"

#include "engine/data/registry.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_prefab.h"

namespace game {

namespace {
// An empty slot is passed over, so the rest of the cheer still plays when a skeleton is not set.
void grow(const engine::Handle<engine::SkeletonAnimation>& skel) {
    if (skel)
        engine::tween::scale(
            skel->gameObject(),
            engine::Vec3{UI_Cheer::kGrownScale, UI_Cheer::kGrownScale, UI_Cheer::kGrownScale},
            UI_Cheer::kGrowTime);
}
}  // namespace

void UI_Cheer::PlayCheer() { StartRoutine("IE_Cheer", IE_Cheer()); }

engine::Routine UI_Cheer::IE_Cheer() {
    MgrAudio& audio = App::Audio();
    audio.Play("victory", false, 1, 1);
    grow(m_skelJianlong);
    audio.Play("dino_year", false, 1, 1);
    if (m_skelJianlong) {
        m_skelJianlong->SetAnimation(0, "cheer", false);
        // Queued behind the cheer on the same track, so the skeleton goes on to a looping idle and
        // does not freeze in its last pose.
        m_skelJianlong->AddAnimation(0, "standby", true, 0);
    }
    grow(m_skelStar);
    grow(m_skelLine);
    if (background) engine::tween::color(*background, kBackdrop, kGrowTime);

    co_await engine::WaitForSeconds(0.8f);
    App::Prefab().ShowInAppReview();
    // A star set up with time scale 0 stands still until this point, 0.8 s in.
    if (m_skelStar) m_skelStar->timeScale = 1;

    co_await engine::WaitForSeconds(0.1f);
    // The star sounds come 0.9, 1.0 and 1.1 s after the start. The audio manager is fetched again
    // after each wait, so these steps do not lean on the reference taken at the beginning.
    App::Audio().PlayDetached("star", 1, 1);
    co_await engine::WaitForSeconds(0.1f);
    App::Audio().PlayDetached("star", 1, 1);
    co_await engine::WaitForSeconds(0.1f);
    App::Audio().PlayDetached("star", 1, 1);
    // No step follows; the wait makes the routine end 2 s after its start and not with the last
    // star.
    co_await engine::WaitForSeconds(0.9f);
}

void UI_RightBtn::Start() {
    if (auto* s = getComponent<engine::SpriteRenderer>()) engine::tween::color(*s, engine::Color::white(), 1);
    if (m_hideBtn) m_hideBtn->onTriggerEnter.add(this, &UI_RightBtn::HideHint);
}

// Changes only the sprite's alpha; the object stays active, unlike GuideButton, which switches
// itself off after its fade.
void UI_RightBtn::HideHint() {
    if (auto* s = getComponent<engine::SpriteRenderer>())
        engine::tween::color(*s, engine::Color{1, 1, 1, 0}, 0.5f);
}

namespace {
const engine::Registrar<UI_Cheer> regCheer("UI_Cheer", [](auto& t) {
    t.field("m_skelJianlong", &UI_Cheer::m_skelJianlong)
        .field("m_skelStar", &UI_Cheer::m_skelStar)
        .field("m_skelLine", &UI_Cheer::m_skelLine)
        .field("background", &UI_Cheer::background);
    t.method("PlayCheer", &UI_Cheer::PlayCheer);
});
const engine::Registrar<UI_RightBtn> regBtn("UI_RightBtn", [](auto& t) {
    t.field("m_hideBtn", &UI_RightBtn::m_hideBtn);
    t.method("HideHint", &UI_RightBtn::HideHint);
});
}  // namespace

}  // namespace game
