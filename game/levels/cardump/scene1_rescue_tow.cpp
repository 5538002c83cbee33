// The blue raptor in the tree and the tow truck that carries the broken cars away.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/framework/managers/app.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;
using S = Car::CarMoveState;

namespace {
// Target x of the forklift's drive to the raptor; arriving there starts IE_RescueRaptor.
constexpr float kRaptorX = 206;
// The towed car's first two children take the lifted layer while on the fork; later all its direct
// children take the truck layer.
constexpr int kLiftedLayer = 14, kOnTruckLayer = 15;

// One row per broken car: the guide to remove, where the truck's root is placed, and three x
// values for the forklift. It drives to driveX, creeps on to approachX, and after unloading must
// come back to clearX or less.
struct TowRow {
    int guide;
    engine::Vec3 truckAt;
    float driveX, approachX, clearX;
};
// Indexed by which, so row 0 belongs to car1 and row 1 to car2. For car1 the forklift stops at 23,
// moves up to 24, and the truck closes once it has backed off to 35.
constexpr TowRow kTow[2] = {{9, {62.3f, 0, 0}, 23, 24, 35}, {10, {275, 20, 0}, 232, 233, 247}};

// Clears linear and angular speed on the bodies found under root, so motion left from an earlier
// run does not carry into the next.
void ZeroVelocities(engine::GameObject& root) {
    for (auto* rb : root.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
}

engine::GameObject* MainCameraObject() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}

// Does nothing without a main camera or a CameraController. The tow turns following off while
// tweens move the camera, so that the controller does not compete with them.
void SetFollow(bool on) {
    if (engine::GameObject* cam = MainCameraObject())
        if (auto* cc = cam->getComponent<CameraController>()) cc->setEnabled(on);
}
}  // namespace

void Scene1Manager::PlayOnceThen(engine::SkeletonAnimation& s, const char* once, const char* then) {
    s.SetAnimation(0, once, false);
    s.AddAnimation(0, then, true, 0);
}

// ---- raptor ----

engine::Routine Scene1Manager::IE_RaptorIdleBlink() {
    // Each pass plays one blink and then idles for a random 3 to 5 seconds. OnRaptorHelpEnter may
    // replace the blink on the same track, and the next pass simply sets it again.
    while (m_xunmenglong) {
        PlayOnceThen(*m_xunmenglong, "huxizhayan", "huxi");
        co_await engine::WaitForSeconds(engine::Random::range(3.0f, 5.0f));
    }
}

void Scene1Manager::OnRaptorHelpEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!IsForklift(other) || !m_xunmenglong) return;
    const float now = static_cast<float>(engine::Time::time());
    // Entering the trigger repeatedly gives one cry per gate period, because the time is stored
    // only when a cry is really played.
    if (now - m_lastRaptorCryTime <= kRaptorCryGate) return;
    m_lastRaptorCryTime = now;
    PlayOnceThen(*m_xunmenglong, "hujiu", "huxi");
    App::Audio().Play("dino_blue_tree_cyr", false, 1, 1);
}

void Scene1Manager::TapRaptor(engine::GameObject& target) {
    RemoveGuide(8);
    SwitchPickOff(target);
    // The relay goes before the drive begins, so the forklift's own arrival does not set off a cry
    // for help through it.
    if (auto* relay = xunmenglongHelpTrigger->getComponent<Collider2DEvent>()) engine::Destroy(relay);
    if (player) player->DisableLongIdle();
    engine::Handle<Scene1Manager> self(this);
    m_chache->DriveToX(kRaptorX, 5, [self] {
        if (!self) return;
        if (self->player) self->player->PlayHappy();
        // The routine's name is given as text here, just as IE_RescueRaptor stops the blink loop
        // by text; renaming one means changing the string that goes with it.
        self->StartRoutine("IE_RescueRaptor", self->IE_RescueRaptor());
    });
}

engine::Routine Scene1Manager::IE_RescueRaptor() {
    if (!m_xunmenglong || !m_chache) co_return;
    engine::SkeletonAnimation& raptor = *m_xunmenglong;
    engine::Handle<engine::GameObject> r(raptor.gameObject());
    StopRoutine("IE_RaptorIdleBlink");
    PlayOnceThen(raptor, "jiaokaixin", "huxi");
    co_await engine::WaitForSeconds(1);
    App::Audio().Play("blue_dino_cry", false, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache || !r) co_return;
    m_chache->RaiseArm(3, 1);
    co_await engine::WaitForSeconds(1);
    if (!m_chache || !r) co_return;
    App::Audio().Play("blue_dino_jump", false, 1, 1);
    App::Audio().Play("blue_dino", false, 1, 1);
    PlayOnceThen(raptor, "tiao", "huxi");
    // From here the raptor moves with the arm. The seat below is given in local space, so the
    // parent has to be set before the tweens start.
    if (m_chache->moveableArm) r->transform().setParent(m_chache->moveableArm.get(), true);
    // Copied to a local so the completion callback needs only the raptor's handle and not this
    // manager.
    const engine::Vec3 seat = raptorForkSeat;
    engine::tween::moveY(*r, 0.1f, 0.667f, engine::Space::Self).relative().onComplete(*this, [r, seat] {
        if (r) engine::tween::move(*r, seat, 0.667f, engine::Space::Self);
    });
    co_await engine::WaitForSeconds(2);
    if (!m_chache || !r) co_return;
    m_chache->LowerArm(0, 1);
    co_await engine::WaitForSeconds(1.3f);
    if (!r) co_return;
    // The raptor leaves the arm before its landing tweens, which work without a parent; otherwise
    // later arm or forklift movement would drag it along.
    r->transform().setParent(nullptr, true);
    const engine::Vec3 landing = raptorLanding;
    engine::tween::move(*r, {-0.5f, 0.1f, 0}, 0.367f).relative().delay(0.3f).onComplete(*this, [r, landing] {
        if (r) engine::tween::move(*r, landing, 0.667f);
    });
    raptor.SetAnimation(0, "tiao", false);
    co_await engine::WaitForSeconds(1.133f);
    if (!r) co_return;
    raptor.SetAnimation(0, "ganxie", false);
    co_await engine::WaitForSeconds(1.667f);
    if (!r) co_return;
    raptor.SetAnimation(0, "run", true);
    engine::tween::move(*r, raptorRunTo, 4).ease(engine::Ease::Linear).onComplete(*this, [r] {
        if (r) r->setActive(false);
    });
    co_await engine::WaitForSeconds(4);
    if (m_chache) m_chache->SetInputEnabled(true);
    if (player) player->EnableLongIdle();
}

// ---- broken cars and the tow truck ----

void Scene1Manager::OnDropCarEnter(engine::GameObject&, engine::Collider2D& other) {
    // A latch: entering sets it, leaving does not clear it. IE_TowTruckSequence resets it at the
    // start of a tow and later waits for it.
    if (IsForklift(other) && !m_forkliftOnTruck) m_forkliftOnTruck = true;
}

// Prepares the shared truck for one of two cars, then drives the forklift there; the sequence
// starts on arrival. which must be 0 or 1, since it indexes kTow unchecked.
void Scene1Manager::TapBrokenCar(engine::GameObject& target, int which) {
    const TowRow& row = kTow[which];
    engine::GameObject* car = (which == 0 ? car1 : car2).get();
    engine::GameObject* truck = m_tuoche ? &m_tuoche->gameObject() : nullptr;
    engine::GameObject* truckRoot = truck ? truck->transform().parent() : nullptr;
    // Checked before the guide, the pick state or the tow flag change, so this exit only has to
    // hand the forklift's input back.
    if (!car || !truckRoot) {
        engine::Log::error("Scene1Manager: no broken car or tow truck for '" + target.name() + "'");
        m_chache->SetInputEnabled(true);
        return;
    }
    RemoveGuide(row.guide);
    // The routine receives just the two x values and picks the car up from this member.
    m_towedCar = engine::Handle<engine::GameObject>(car);
    SwitchPickOff(target);
    m_towRunning = true;
    // The truck drives relative to its root, so after a run it stands away from it. Resetting the
    // local pose first makes the root's new position the truck's real starting place.
    truck->transform().setLocalPosition({0, 0, 0});
    truck->transform().setLocalRotation(engine::Quat::identity());
    ZeroVelocities(*truck);  // a truck used before starts still at its new place
    truckRoot->transform().setPosition(row.truckAt);
    engine::Handle<Scene1Manager> self(this);
    engine::Handle<engine::GameObject> rootH(truckRoot);
    const float approachX = row.approachX, clearX = row.clearX;
    // The callback copies handles and plain numbers, because it runs after this method has
    // returned. The truck's root is shown only on arrival.
    m_chache->DriveToX(row.driveX, 7, [self, rootH, approachX, clearX] {
        if (!self || !rootH) return;
        rootH->setActive(true);
        ZeroVelocities(*rootH);
        self->StartRoutine("IE_TowTruckSequence", self->IE_TowTruckSequence(approachX, clearX));
    });
}

// Runs the whole tow in one coroutine, from lifting the car to hiding the truck. Since objects can
// vanish during a wait, the handles needed next are tested after it, and the routine ends if one
// is empty.
engine::Routine Scene1Manager::IE_TowTruckSequence(float approachX, float clearX) {
    engine::Handle<Car> truckH = m_tuoche;
    engine::Handle<engine::GameObject> carH = m_towedCar;
    if (!truckH || !carH || !m_chache) co_return;
    engine::GameObject& truck = truckH->gameObject();
    // Child 0 is used as the tailgate only when the truck has at least three children; otherwise
    // gate stays empty and the gate steps are skipped.
    engine::GameObject* tailgate = truck.transform().childCount() > 2 ? truck.transform().child(0) : nullptr;
    engine::Handle<engine::GameObject> gate(tailgate);
    const auto showWaiting = [&truck](bool on) {
        for (size_t i = 1; i <= 2 && i < truck.transform().childCount(); ++i) truck.transform().child(i)->setActive(on);
    };
    const auto bodyCollider = [this](bool on) {
        if (tuocheBody)
            for (auto* c : tuocheBody->getComponents<engine::Collider2D>()) c->setEnabled(on);
    };
    // 1-2: line the fork up under the car.
    m_forkliftOnTruck = false;
    co_await engine::WaitForSeconds(0.3f);
    if (!m_chache || !carH) co_return;
    m_chache->DriveToX(approachX, 3);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache || !carH || !truckH) co_return;
    // 3: lift the car.
    truckH->driveSpeed = 5;
    truckH->acceleration = 3;
    // Only the first two children change layer, and the second test keeps the loop in range for a
    // car with fewer.
    for (size_t i = 0; i < 2 && i < carH->transform().childCount(); ++i)
        carH->transform().child(i)->setLayer(kLiftedLayer);
    if (m_chache->moveableArm) carH->transform().setParent(m_chache->moveableArm.get(), true);
    m_chache->RaiseArm(0.4f, 1);
    co_await engine::WaitForSeconds(1);
    if (!m_chache || !truckH) co_return;
    // 4-7: the camera looks ahead while the truck backs in.
    App::Audio().Play("forklift_in_car", false, 1, 1);
    App::Audio().Play("truck_rever", false, 1, 1);
    // Following stops before the tweens begin. They widen the view to 90 and shift the camera by
    // 10, both over the 2 s that are waited next.
    SetFollow(false);
    engine::GameObject* cam = MainCameraObject();
    engine::Handle<engine::GameObject> camH(cam);
    if (cam) {
        if (auto* c = cam->getComponent<engine::Camera>()) engine::tween::fieldOfView(*c, 90, 2);
        engine::tween::moveX(*cam, 10, 2, engine::Space::Self).relative();
    }
    co_await engine::WaitForSeconds(2);
    if (!truckH) co_return;
    truckH->SetMoveState(S::LeftMove);
    co_await engine::WaitForSeconds(2);
    if (!truckH) co_return;
    truckH->SetMoveState(S::Brake);
    co_await engine::WaitForSeconds(0.5f);
    // This sound keeps running through the loading and is stopped by name when the truck closes
    // up.
    App::Audio().Play("truck_engin_wait", true, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
    if (!truckH || !m_chache) co_return;
    // 8: the tailgate opens and the child drives the car on.
    bodyCollider(true);
    if (camH) {
        if (auto* c = camH->getComponent<engine::Camera>()) engine::tween::fieldOfView(*c, 75, 1);
        // The offset stays zero if the camera has no controller. With the forklift at x 24 and a
        // zero offset, the camera goes to x 24 and 10 below the forklift in z.
        engine::Vec3 offset{};
        if (auto* cc = camH->getComponent<CameraController>()) offset = cc->CameraOffset;
        const engine::Vec3 target = m_chache->transform().position() + offset + engine::Vec3{0, 0, -10};
        // Following resumes only when the 1.5 s move is done, so the controller takes over near
        // the place it would choose itself.
        engine::tween::move(*camH, target, 1.5f).onComplete(*this, [] { SetFollow(true); });
    }
    showWaiting(true);
    if (truckH->bodyRig) truckH->bodyRig->constraints = engine::RigidbodyConstraints2D::FreezePosition;  // it stands still while loaded
    if (gate)
        engine::tween::rotate(*gate, {0, 0, 30}, 1, engine::RotateMode::Fast, engine::Space::Self)
            .onComplete(*this, [gate] {
                if (auto* p = gate ? gate->getComponent<engine::PolygonCollider2D>() : nullptr) p->setEnabled(true);
            });
    App::Audio().Play("truck_door_open", false, 1, 1);
    m_chache->SetInputEnabledLater(true, 1);
    // 9: wait for the forklift at the truck.
    co_await engine::WaitUntilFixed([this] { return m_forkliftOnTruck; });
    if (!m_chache || !truckH || !carH) co_return;
    m_chache->SetMoveState(L::Brake);
    m_chache->SetInputEnabled(false);
    App::Audio().Play("car_hit7", false, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache || !truckH || !carH) co_return;
    // 10: the car goes onto the truck: its own bodies and joints go, its colliders ride the truck.
    m_chache->LowerArm(0, 1);
    carH->transform().setParent(&truck, true);
    // The joints go before the body they are attached to. Without a body of its own, the car no
    // longer moves apart from the truck.
    for (auto* j : carH->getComponents<engine::Joint2D>()) engine::Destroy(j);
    if (auto* rb = carH->getComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
    for (size_t i = 0; i < carH->transform().childCount(); ++i) {
        engine::GameObject* ch = carH->transform().child(i);
        // Only the first two children lose their bodies, but each direct child moves to the truck
        // layer.
        if (i < 2)
            if (auto* rb = ch->getComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
        ch->setLayer(kOnTruckLayer);
    }
    m_chache->SetInputEnabledLater(true, 0.2f);
    // 11: wait until the forklift has backed off.
    co_await engine::WaitUntilFixed([this, clearX] { return !m_chache || ForkliftX() <= clearX; });
    if (!m_chache || !truckH) co_return;
    // 12-14: the truck closes up and leaves.
    m_chache->SetInputEnabled(false);
    m_chache->SetMoveState(L::Brake);
    App::Audio().Play("big_truck", false, 1, 1);
    bodyCollider(false);
    if (gate) {
        if (auto* p = gate->getComponent<engine::PolygonCollider2D>()) p->setEnabled(false);
        engine::tween::rotate(*gate, {0, 0, -90}, 1, engine::RotateMode::Fast, engine::Space::Self);
    }
    if (player) player->PlayHappy();
    App::Audio().StopLater("truck_engin_wait", 0, false);
    App::Audio().Play("truck_leave", false, 1, 1);
    co_await engine::WaitForSeconds(1.2f);
    if (!truckH) co_return;
    engine::Handle<ChacheController> fork = m_chache;
    // Input returns 0.5 s after the truck is told to leave, through a handle because the forklift
    // may be gone by then.
    App::Tool().DelayCall(*this, 0.5f, [fork] {
        if (fork) fork->SetInputEnabled(true);
    });
    m_towRunning = false;
    // The freeze set for loading must be lifted before the truck is told to move right, or its
    // body would hold it in place.
    if (truckH->bodyRig) truckH->bodyRig->constraints = engine::RigidbodyConstraints2D::None;
    truckH->driveSpeed = 10;
    truckH->acceleration = 10;
    truckH->SetMoveState(S::RightMove);
    showWaiting(false);
    co_await engine::WaitForSeconds(4);
    if (!truckH) co_return;
    truckH->SetMoveState(S::Brake);
    // The car is now a child of the truck, so it is switched off itself as well; otherwise showing
    // the root for the next tow would show this car again.
    if (carH) carH->setActive(false);
    if (engine::GameObject* root = truck.transform().parent()) root->setActive(false);
    m_towedCar = {};
}

}  // namespace game
