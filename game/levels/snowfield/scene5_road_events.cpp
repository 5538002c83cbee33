// The snowfield road's set pieces run by its level manager: the train and the yellow car, the
// snowball, the ice cracks, the snow tree, the green and red cars, the snow on the blade and the
// stop before the car wash.
#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/snowfield/scene5_car_wash.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using M = Car::CarMoveState;

// Starts the passing in one go and leaves the rest to timers: the yellow car's dinosaur cheers at
// 1.5 s and the player's driver at 2.5 s, and at 5 s the train ends its run and the yellow car is
// hidden. Each timer tests its handles again when it fires.
void Scene5Manager::OnTrainTrigger() {
    App::Audio().Play("train_rollby", false, 1, 1);
    if (huoche) {
        engine::Handle<engine::GameObject> train = huoche;
        huoche->setActive(true);
        // kTrainEndX is the local x where the train ends, not a distance, as the tween is not
        // marked relative. The callback captures the train's own handle and so does not need the
        // manager.
        engine::tween::moveX(*huoche, kTrainEndX, kTrainTime, engine::Space::Self)
            .ease(engine::Ease::Linear)
            .onComplete(*huoche, [train] {
                if (train) train->setActive(false);
            });
    }
    if (m_huangche) {
        m_huangche->SetMoveState(M::RightMove);
        if (m_huangche->transform().childCount() > 0) m_huangche->transform().child(0)->setActive(false);
    }
    engine::Handle<Scene5Manager> self(this);
    App::Tool().DelayCall(*this, kYellowDinoCheer, [self] {
        if (!self || !self->jialong) return;
        // Plays the cheer once, then the queued loop takes over on the same track.
        self->jialong->SetAnimation(0, "kaichekaixin", false);
        self->jialong->AddAnimation(0, "kaiche", true, 0);
        App::Audio().Play("dino_yellow_happy", false, 1, 1);
    });
    App::Tool().DelayCall(*this, kDriverCheer, [self] {
        if (self && self->player) self->player->PlayHappy();
    });
    App::Tool().DelayCall(*this, kYellowCarGone, [self] {
        if (self && self->m_huangche) self->m_huangche->gameObject().setActive(false);
    });
}

void Scene5Manager::OnSnowballCollision(engine::GameObject&, const engine::Collision2D& c) {
    const engine::GameObject* other = c.gameObject();
    // Tests the object's name, where the crack, tree and yellow car handlers test the player tag.
    if (other && other->name() == kPloughName) App::Audio().Play("snowball_hit", false, 1, 1);
}

void Scene5Manager::OnIceCrackEnter(engine::GameObject& crack, engine::Collider2D& other) {
    if (!IsPlayer(&other.gameObject())) return;
    // The surprise comes once per scene, at whichever crack is met first; the other effects come
    // with each crack.
    if (!firstCrackSeen) {
        firstCrackSeen = true;
        if (player) player->PlaySurprise();
    }
    // The crack's object name is the suffix of both its animation and its sound: an object named
    // "2" plays "liefeng2" and "ice_crack2". Renaming a crack therefore needs matching assets.
    if (auto* skel = crack.getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, "liefeng" + crack.name(), false);
    App::Audio().PlayDetached("ice_crack" + crack.name(), 1, 1);
    // With its collider off, a crack does not fire again.
    if (auto* col = crack.getComponent<engine::Collider2D>()) col->setEnabled(false);
}

void Scene5Manager::OnSnowTreeCollision(engine::GameObject& tree, const engine::Collision2D& c) {
    if (!IsPlayer(c.gameObject()) || !m_chanxueche) return;
    App::Audio().Play("tree_crash_sno", false, 1, 1);
    if (m_chanxueche->m_car && m_chanxueche->m_car->m_player)
        m_chanxueche->m_car->m_player->PlayImpact(true, true);
    m_chanxueche->PushDown();
    // Lets the plough through and keeps the box from reporting another hit.
    if (auto* box = tree.getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    if (auto* skel = tree.getComponent<engine::SkeletonAnimation>()) skel->SetAnimation(0, "z1", false);
    // Captures the tree by reference, so it may be used only before this method returns. The
    // delayed call below therefore takes the finished handle by value. A tree with one child
    // yields an empty second handle, and nothing plays after 0.5 s.
    auto effect = [&tree](size_t i) -> engine::Handle<engine::ParticleSystem> {
        if (tree.transform().childCount() <= i) return {};
        return engine::Handle<engine::ParticleSystem>(
            tree.transform().child(i)->getComponent<engine::ParticleSystem>());
    };
    if (auto first = effect(0)) first->Play();
    engine::Handle<engine::ParticleSystem> second = effect(1);
    App::Tool().DelayCall(*this, kTreeSecondSnow, [second] {
        if (second) second->Play();
    });
    m_chanxueche->ShowSecondSnow();
}

void Scene5Manager::OnYellowCarCollision(engine::GameObject&, const engine::Collision2D& c) {
    if (IsPlayer(c.gameObject())) App::Audio().PlayRandom({"car_crach1", "car_crach2"}, false);
}

// The two routines have different names, so the green and the red car run side by side.
void Scene5Manager::StartCarsLeaving() {
    StartRoutine("IE_GreenCarLeaves", IE_CarLeaves(m_lvche, "dino_yellow_happy"));
    StartRoutine("IE_RedCarLeaves", IE_CarLeaves(m_hongche, "dino_red_happy"));
}

// Both parameters are taken by value because the routine outlives its caller; a reference to the
// cheer string would dangle after the first wait.
engine::Routine Scene5Manager::IE_CarLeaves(engine::Handle<Car> car, std::string cheer) {
    if (!car) co_return;
    car->SetMoveState(M::RightMove);
    // Checks every 0.5 s whether the plough has come within 7 units: at 9 it waits on, at 6.5 it
    // cheers. If the plough goes away the loop ends as well, and the cheer follows at once.
    while (car && m_chanxueche &&
           (car->transform().position() - m_chanxueche->transform().position()).length() > kCheerDistance)
        co_await engine::WaitForSeconds(kCarPoll);
    if (!car) co_return;
    if (auto* driver = car->gameObject().getComponentInChildren<DinoController_Others>()) driver->PlayHappy();
    App::Audio().Play(cheer, false, 1, 1);
    // The 10 seconds count from the cheer, not from the departure.
    co_await engine::WaitForSeconds(kCarHideAfter);
    if (car) car->gameObject().setActive(false);
}

// Cheers at once, with no distance test and apart from the cheers in IE_CarLeaves. A missing car
// is skipped and the other still cheers.
void Scene5Manager::CheerGreenAndRedCars() {
    for (auto [car, cheer] :
         {std::pair{m_lvche, "dino_yellow_happy"}, std::pair{m_hongche, "dino_red_happy"}}) {
        if (!car) continue;
        if (auto* driver = car->gameObject().getComponentInChildren<DinoController_Others>())
            driver->PlayHappy();
        App::Audio().Play(cheer, false, 1, 1);
    }
}

void Scene5Manager::OnSnowTrigger() {
    if (m_chanxueche) m_chanxueche->ShowFirstSnow();
}

void Scene5Manager::OnCarWashTrigger() {
    // One stop and one zoom per scene, even when the zone fires again.
    if (m_washZoomed || !m_chanxueche) return;
    // Set only when there is a plough to stop, and not reset here.
    m_washZoomed = true;
    m_chanxueche->BrakeAndLock();
    StartRoutine("IE_ZoomToCarWash", IE_ZoomToCarWash());
}

engine::Routine Scene5Manager::IE_ZoomToCarWash() {
    engine::Camera* cam = engine::Camera::main();
    // Held as a handle across the wait, so a camera destroyed meanwhile is skipped.
    engine::Handle<engine::Camera> camera(cam);
    co_await engine::WaitForSeconds(kZoomWait);
    if (camera) {
        // Following is switched off before the zoom begins, so the two do not work on the camera
        // together.
        if (auto* follow = camera->gameObject().getComponent<CameraController>()) follow->setEnabled(false);
        engine::tween::fieldOfView(*camera, kZoomFov, kZoomTime);
    }
    // Waits even without a camera, so the roller can be tapped 1 + 2 = 3 seconds after the stop in
    // either case.
    co_await engine::WaitForSeconds(kZoomTime);
    if (m_xiche) m_xiche->EnableRollerTap();
}

}  // namespace game
