// The fire stage, the heating, the machine's injectors and the end of the bottle recycling game.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/conveyor_belt_sound.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/businesszoneendrecycle/business_zone_recycyle_manager.h"
#include "game/levels/businesszoneendrecycle/model_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

using engine::Space;
using engine::WaitForSeconds;

namespace {
float gameTime() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void BusinessZoneRecycyleManager::SetFireHandlers(bool on) {
    if (!userInput || on == m_fireHandlersOn) return;
    m_fireHandlersOn = on;
    if (userInput->fingerDown)
        userInput->fingerDown->onFingerDown.add(this, &BusinessZoneRecycyleManager::OnFireButtonDown);
    if (userInput->fingerUp)
        userInput->fingerUp->onFingerUp.add(this, &BusinessZoneRecycyleManager::OnFireButtonUp);
}

void BusinessZoneRecycyleManager::OnFireButtonDown(const engine::FingerEvent& e) {
    engine::GameObject* obj = e.object();
    // `lastFireTime` is set on release, so the cool-down runs from the end of the previous jet,
    // not from its start.
    if (!obj || !(gameTime() - lastFireTime > kFireCoolDown) || obj->name() != kFireBtn) return;
    App::Audio().PlayDetached("click", 1, 1);
    HideHint(kFireHint);
    if (skel_jetFire) {
        skel_jetFire->SetAnimation(0, "1-jet", false);
        // Queued behind the opening animation, so the loop takes over when that one has played
        // out.
        skel_jetFire->AddAnimation(0, "2-loop", true, 0);
    }
    isFiring = true;
    if (fireBtnOn) fireBtnOn->setActive(false);
    App::Audio().Play("spitfire_start", false, 1, 1);
    // The loop sound follows the start sound after 0.35 s; OnFireButtonUp cancels it if the finger
    // lifts sooner.
    Invoke("PlaySpitfireLoop", 0.35f);
}

void BusinessZoneRecycyleManager::PlaySpitfireLoop() { App::Audio().Play("spitfire_loop", true, 1, 1); }

// The event is not examined, so the lift of any finger ends the jet. When nothing is firing the
// call does nothing, which leaves the cool-down untouched.
void BusinessZoneRecycyleManager::OnFireButtonUp(const engine::FingerEvent&) {
    if (!isFiring) return;
    isFiring = false;
    if (fireBtnOn) fireBtnOn->setActive(true);
    if (skel_jetFire) skel_jetFire->AddAnimation(0, "3-end", false, 0);
    lastFireTime = gameTime();
    // After a press of 0.2 s the loop is still pending; without this it would start once the jet
    // had already ended.
    CancelInvoke("PlaySpitfireLoop");
    App::Audio().StopLater("spitfire_start", 0, false);
    App::Audio().StopLater("spitfire_loop", 0, false);
}

// Plays the stage from heating to the injectors in one go. Only fixed steps spent firing count
// towards `kHeatSteps`, so the child may let go and resume without losing progress, and the frame
// rate does not change the time needed.
engine::Routine BusinessZoneRecycyleManager::IE_HeatWater() {
    while (heatSteps < kHeatSteps) {
        if (isFiring) heatSteps += 1;
        co_await engine::WaitForFixedUpdate{};
    }
    co_await WaitForSeconds(1);

    App::Audio().Play("wood_fire_loop", false, 1, 1);
    for (auto& fire : skel_fires)
        if (fire) {
            fire->SetAnimation(0, "1-begin", false);
            fire->AddAnimation(0, "2-loop", true, 0);
        }
    co_await WaitForSeconds(2);

    if (waterInPotPointer) engine::tween::moveY(*waterInPotPointer, 2, 3, Space::Self);
    if (heatWater) engine::tween::moveY(*heatWater, 3.3f, 3, Space::Self);
    // A copy, because the loop suspends between pieces and the member list could change meanwhile.
    const auto pieces = piecesInHeatWater;
    for (auto& piece : pieces) {
        if (piece)
            if (auto* s = piece->getComponent<engine::SpriteRenderer>()) engine::tween::fade(*s, 0, 1);
        // Shorter than the 1 s fade, so the pieces vanish in an overlapping wave: the fourth
        // starts fading 0.9 s after the first. An empty entry still takes its 0.3 s.
        co_await WaitForSeconds(0.3);
    }
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), kCameraMachineX, 1.5f);
    // The pan takes 1.5 s, so the machine starts while the camera still has about half a second to
    // go.
    co_await WaitForSeconds(1);

    if (m_modelController) m_modelController->StartMachine();
    // A fixed wait, not a signal from the machine: if its start-up gets longer, the injectors
    // would react before it is done.
    co_await WaitForSeconds(12);

    // The flag keeps the tap and drag handlers from being added a second time.
    if (userInput && !m_injectorHandlersOn) {
        m_injectorHandlersOn = true;
        if (userInput->tapRecognizer)
            userInput->tapRecognizer->onTap.add(this, &BusinessZoneRecycyleManager::OnInjectorTap);
        if (userInput->dragRecognizer)
            userInput->dragRecognizer->onDrag.add(this, &BusinessZoneRecycyleManager::OnInjectorDrag);
    }
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuide(kInjectorHint);
    for (auto& w : conveyBottleWheels)
        if (w)
            engine::tween::rotateZ(*w, -180, 1.25f, engine::RotateMode::Fast, Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
    SetBeltRunning(true);
}

// Shared end of taps and swipes. An object without the tag, or whose name gives no index for the
// present number of injectors, is ignored, and the hint then stays up because it is hidden only
// after a real injection.
void BusinessZoneRecycyleManager::InjectAt(const engine::GameObject* obj) {
    if (!obj || !obj->compareTag(kInteractive) || !m_modelController) return;
    const auto index = InjectorIndex(obj->name(), static_cast<int>(m_modelController->m_injectors.size()));
    if (!index) return;
    m_modelController->Inject(*index);
    HideHint(kInjectorHint);
}

void BusinessZoneRecycyleManager::OnInjectorTap(const engine::TapEvent& g) { InjectAt(g.object()); }

void BusinessZoneRecycyleManager::OnInjectorDrag(const engine::DragEvent& g) {
    if (!(g.delta.y < 0)) return;  // screen y runs up: only a swipe down presses
    // Uses the object the drag began on, so the swipe still counts when the finger slides off the
    // injector. Each downward drag event comes through here, so one swipe can call Inject several
    // times.
    InjectAt(g.startObject());
}

// The routine is started under a name so that the off branch can find it. It is stopped before the
// sound, so it cannot start the sound again afterwards.
void BusinessZoneRecycyleManager::SetBeltRunning(bool on) {
    if (on) {
        StartRoutine("IE_BeltSound", ConveyorBeltSound());
        return;
    }
    StopRoutine("IE_BeltSound");
    StopConveyorBeltSound();
}

// Later calls return at the flag, so the delayed return to the title is scheduled only once. The
// handle covers the manager being destroyed within those 3 s.
void BusinessZoneRecycyleManager::FinishGame() {
    if (m_finished) return;
    m_finished = true;
    engine::Log::info("Game Over");
    engine::Handle<BusinessZoneRecycyleManager> self(this);
    App::Tool().DelayCall(*this, 3, [self] {
        if (self) self->ReturnToTitle();
    });
}

void BusinessZoneRecycyleManager::ReturnToTitle() {
    App::Audio().StopLater("amb_water_gear", 0, false);
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", 4, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
