/*
 * Runs the click feedback and the idle hint for the manager bases. A click picks its sound,
 * through the virtual ClickSound or at random, and ends in ClickFeedback. The idle-hint routine
 * holds references to the manager's switches, so a manager steers a running hint by changing its
 * own fields.
 */
#include "game/framework/levelbase/scene_manager_common.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/seams/analytics.h"

namespace game {

std::string SceneManagerCommon::RandomClickThing() {
    // The upper bound is left out, so the result is 1 or 2.
    return "click_thing" + std::to_string(engine::Random::range(1, 3));
}

void SceneManagerCommon::ClickFeedback(engine::GameObject& target, const std::string& sound, float peak) {
    App::Audio().Play(sound, false, 1, 1);
    engine::tween::scale(target, engine::Vec3{peak, peak, peak}, kPopTime);
    // The delay lets the pop finish first: with peak 1.2 the target is largest at 0.2 s and back
    // at 1 at 0.7 s. It settles at scale 1 whatever its scale was before.
    engine::tween::scale(target, engine::Vec3{1, 1, 1}, kSettleTime).delay(kPopTime);
}

engine::Routine SceneManagerCommon::IdleHint(engine::Handle<engine::GameObject> guide, float seconds,
                                             HintState s) {
    for (;;) {
        // A guide destroyed by anyone (also one only marked for destruction) ends the routine.
        const bool gone = !guide || guide->isPendingDestroy();
        if (!s.enabled || gone) {
            if (!gone && guide->activeInHierarchy()) guide->setActive(false);
            s.idleTime = 0;
            s.enabled = true;
            s.visible = true;
            co_return;
        }
        if (s.visible && !guide->activeSelf())
            guide->setActive(true);
        else if (!s.visible && guide->activeSelf())
            guide->setActive(false);
        // With seconds = 5, clearing `visible` and setting idleTime to 0 hides the guide at the
        // next tick, and it returns a little over 5 s later.
        s.idleTime += kHintTick;
        if (s.idleTime > seconds) s.visible = true;
        co_await engine::WaitForSeconds(kHintTick);
    }
}

void SceneManagerCommon::LogEndAnalytics() { AnalyticsLogger::LogEvent("EndExp" + analyticSceneName); }

std::string SceneManagerCommon::ClickSound(const engine::GameObject&) const { return RandomClickThing(); }

void SceneManagerCommon::PlayClickFeedback(engine::GameObject& target) {
    ClickFeedback(target, ClickSound(target), kClickPeak);
}

void SceneManagerCommon::PlayClickFeedback(engine::GameObject& target, float scale) {
    ClickFeedback(target, RandomClickThing(), scale);
}

engine::Routine SceneManagerCommon::IE_IdleHint(engine::GameObject& guide, float seconds) {
    // Not a coroutine itself: the guide reference becomes a handle at once, before anything waits.
    // The switches are passed by reference, so the routine must not outlive this manager.
    return IdleHint(engine::Handle<engine::GameObject>(guide), seconds, {hintEnabled, hintVisible, idleTime});
}

}  // namespace game
