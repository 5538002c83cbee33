/*
 * Drives the wash as a chain of phases, Idle, Waiting, Pressed, Washing and Done, in which a step
 * checks the phase before it acts, so late or repeated calls fall away. A tap leads to
 * PressRoller, a timed call to StartWash, and tween completions carry on through WashOut, WashBack
 * and ZoomedOut, where steering returns. Callbacks that come back to the component hold a handle
 * to it and do nothing once it is gone. The separate roller zone shares no state with this chain.
 */
#include "game/levels/snowfield/scene5_car_wash.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

void Scene5Xichejian::Subscribe(bool on) {
    if (!m_input || !m_input->tapRecognizer) return;
    auto& onTap = m_input->tapRecognizer->onTap;
    // Removing first keeps repeated Subscribe(true) calls at one handler.
    onTap.remove(this, &Scene5Xichejian::OnRollerTap);
    if (on) onTap.add(this, &Scene5Xichejian::OnRollerTap);
}

void Scene5Xichejian::EnableRollerTap() {
    // The wash runs once a scene: a second call never subscribes the tap twice.
    if (m_phase != Phase::Idle) return;
    m_phase = Phase::Waiting;
    Subscribe(true);
    engine::Handle<Scene5Xichejian> self(this);
    App::Tool().DelayCall(*this, kHintAfter, [self] {
        if (self) self->ShowFingerGuide();
    });
}

void Scene5Xichejian::ShowFingerGuide() {
    // The delayed call is not cancelled by a tap, so the phase decides: a roller tapped within 1.5
    // seconds never shows the hint.
    if (m_phase == Phase::Waiting && fingerGuide) fingerGuide->setActive(true);
}

void Scene5Xichejian::OnRollerTap(const engine::TapEvent& tap) {
    const engine::GameObject* picked = tap.object();
    if (m_phase != Phase::Waiting || !picked || picked->name() != kRollerName) return;
    App::Audio().PlayRandom({"click_thing1", "click_thing2"}, false);
    if (fingerGuide) engine::Destroy(fingerGuide.get());
    Subscribe(false);
    PressRoller();
}

void Scene5Xichejian::PressRoller() {
    // Idle and Waiting both pass, so the roller can also be pressed by a direct call without a
    // tap.
    if (m_phase == Phase::Pressed || m_phase == Phase::Washing || m_phase == Phase::Done) return;
    m_phase = Phase::Pressed;
    if (roller) {
        engine::tween::scale(*roller, kPressPeak, kPressUp);
        // The second tween waits for the first: up to 1.2 by 0.2 seconds, back to 1 by 0.7, which
        // is before the wash starts at 1 second.
        engine::tween::scale(*roller, 1, kPressBack).delay(kPressUp);
    }
    Invoke("StartWash", kWashAfterPress);
}

// The spray must sit on the roller's first child. A missing roller, child or particle system gives
// null, which callers test.
engine::ParticleSystem* Scene5Xichejian::Spray() const {
    if (!roller || roller->transform().childCount() == 0) return nullptr;
    return roller->transform().child(0)->getComponent<engine::ParticleSystem>();
}

void Scene5Xichejian::StartWash() {
    if (m_phase != Phase::Pressed || !roller) return;
    m_phase = Phase::Washing;
    if (auto* anim = roller->getComponent<engine::Animator>()) anim->SetBool("Active", true);
    if (auto* spray = Spray()) {
        spray->rateOverTime = kSprayRate;
        spray->Play();
    }
    // Both roller sounds are independent one-shots: the second must not restart or cut the first.
    App::Audio().PlayDetached("car_retreat", 1, 1);
    // Three seconds is also kBackDelay, so the second sound falls together with the start of the
    // way back.
    App::Tool().DelayCall(*this, kSecondSoundDelay, [] { App::Audio().PlayDetached("car_retreat", 1, 1); });
    engine::Handle<Scene5Xichejian> self(this);
    // Both moves are queued here and timed from the same moment: WashOut comes at 3.5 seconds and
    // WashBack at 5.5 (3 + 2.5). Changing one constant can alter the order of the two callbacks.
    engine::tween::moveX(*roller, -kRollerTravel, kOutTime, engine::Space::Self)
        .relative()
        .ease(engine::Ease::OutSine)
        .onComplete(*this, [self] {
            if (self) self->WashOut();
        });
    engine::tween::moveX(*roller, kRollerTravel, kBackTime, engine::Space::Self)
        .relative()
        .ease(engine::Ease::OutSine)
        .delay(kBackDelay)
        .onComplete(*this, [self] {
            if (self) self->WashBack();
        });
}

void Scene5Xichejian::WashOut() {
    if (auto* spray = Spray()) spray->rateOverTime = 0;
    if (player) player->PlayHappy();
}

void Scene5Xichejian::WashBack() {
    if (roller)
        if (auto* anim = roller->getComponent<engine::Animator>()) anim->SetBool("Active", false);
    if (cleanFX) cleanFX->Play();
    App::Audio().Play("clean_bell", false, 1, 1);
    engine::Handle<Scene5Xichejian> self(this);
    engine::Camera* cam = engine::Camera::main();
    // Without a camera there is no tween to complete, so the last step is called directly;
    // otherwise the child would never get the steering back.
    if (!cam) {
        ZoomedOut();
        return;
    }
    // ZoomedOut follows 3 seconds after the bell: a delay of 1, then 2 of zooming.
    engine::tween::fieldOfView(*cam, kZoomOutFov, kZoomOutTime)
        .delay(kZoomOutDelay)
        .onComplete(*this, [self] {
            if (self) self->ZoomedOut();
        });
}

void Scene5Xichejian::ZoomedOut() {
    m_phase = Phase::Done;
    if (engine::Camera* cam = engine::Camera::main())
        if (auto* follow = cam->gameObject().getComponent<CameraController>()) {
            // The zoom is set before the controller is enabled, so it already has the new value
            // when it takes the camera over.
            follow->SetZoom(kFollowZoom);
            follow->setEnabled(true);
        }
    if (m_chanxueche) m_chanxueche->EnableInput();
    if (rightBtn) engine::tween::fade(*rightBtn, 1, kArrowFade);
}

void Scene5GunlunController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != "Snow") return;
    if (auto* skel = other.gameObject().getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, "3-disappear", false);
    // With its collider off, the piece cannot enter a zone again and restart the animation.
    other.setEnabled(false);
}

namespace {
const engine::Registrar<Scene5Xichejian> reg("Scene5Xichejian", [](auto& t) {
    t.field("m_input", &Scene5Xichejian::m_input)
        .field("player", &Scene5Xichejian::player)
        .field("m_chanxueche", &Scene5Xichejian::m_chanxueche)
        .field("roller", &Scene5Xichejian::roller)
        .field("cleanFX", &Scene5Xichejian::cleanFX)
        .field("fingerGuide", &Scene5Xichejian::fingerGuide)
        .field("rightBtn", &Scene5Xichejian::rightBtn);
    // The fields left out here are optional, and the code tests them before use.
    for (const char* f : {"m_input", "m_chanxueche", "roller"}) t.required(f);
    // OnRollerTap recognises the roller by name, so a roller with another name could never be
    // tapped. An unset roller passes this check and is left to the required rule.
    t.check("roller", [](const Scene5Xichejian& w) -> std::optional<std::string> {
        if (w.roller && w.roller->name() != Scene5Xichejian::kRollerName)
            return std::string("must be the object named \"Roller\"");
        return std::nullopt;
    });
    // PressRoller schedules "StartWash" by the same string, so the two names must change together.
    t.method("EnableRollerTap", &Scene5Xichejian::EnableRollerTap)
        .method("PressRoller", &Scene5Xichejian::PressRoller)
        .method("StartWash", &Scene5Xichejian::StartWash)
        .method("ShowFingerGuide", &Scene5Xichejian::ShowFingerGuide);
});
const engine::Registrar<Scene5GunlunController> regRoller("Scene5GunlunController", [](auto&) {});
}  // namespace

}  // namespace game
