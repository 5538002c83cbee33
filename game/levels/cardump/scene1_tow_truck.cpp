// The broken cars and the tow truck that carries them away: the tap, then the truck's run as named
// phases awaited in order. Each phase finds its handles checked when it starts and ends with its
// one wait, so no phase touches an object after waiting.
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/managers/app.h"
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
// The layer decides what the car can touch in each stage: the first for its two leading children
// on the fork, the second for all direct children on the truck.
constexpr int kLiftedLayer = 14, kOnTruckLayer = 15;

// Placement data for one tow. clearX lies to the right of approachX, because the forklift carries
// the car right to the truck and then backs left.
struct TowRow {
    int guide;
    engine::Vec3 truckAt;
    float driveX, approachX, clearX;
};
// For car2 the forklift drives to 232, creeps 0.4 further to 232.4, and must later be back at 247
// or less before the truck closes.
constexpr TowRow kTow[2] = {{9, {62.3f, 0, 0}, 23, 23.6f, 35}, {10, {275, 20, 0}, 232, 232.4f, 247}};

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

// TowLookAhead switches following off and the end of the camera tween in TowOpenTailgate switches
// it on again.
void SetFollow(bool on) {
    if (engine::GameObject* cam = MainCameraObject())
        if (auto* cc = cam->getComponent<CameraController>()) cc->setEnabled(on);
}

// Children 1 and 2 of the truck show that it waits to be loaded.
void ShowWaiting(engine::GameObject& truck, bool on) {
    for (size_t i = 1; i <= 2 && i < truck.transform().childCount(); ++i)
        truck.transform().child(i)->setActive(on);
}
}  // namespace

void Scene1Manager::OnDropCarEnter(engine::GameObject&, engine::Collider2D& other) {
    // Only ever raised here; TowSettle lowers it, so each tow waits for a fresh entry.
    if (IsForklift(other) && !m_forkliftOnTruck) m_forkliftOnTruck = true;
}

// Gets truck, car and flags ready, then starts the phases when the forklift arrives. The caller
// must pass 0 or 1 and have a live forklift, as neither is tested.
void Scene1Manager::TapBrokenCar(engine::GameObject& target, int which) {
    const TowRow& row = kTow[which];
    engine::GameObject* car = (which == 0 ? car1 : car2).get();
    engine::GameObject* truck = m_tuoche ? &m_tuoche->gameObject() : nullptr;
    engine::GameObject* truckRoot = truck ? truck->transform().parent() : nullptr;
    if (!car || !truckRoot) {
        engine::Log::error("Scene1Manager: no broken car or tow truck for '" + target.name() + "'");
        m_chache->SetInputEnabled(true);
        return;
    }
    RemoveGuide(row.guide);
    m_towedCar = engine::Handle<engine::GameObject>(car);
    SwitchPickOff(target);
    // Set before the drive starts; cleared by TowTruckLeaves, or by the second callback below.
    m_towRunning = true;
    truck->transform().setLocalPosition({0, 0, 0});
    truck->transform().setLocalRotation(engine::Quat::identity());
    // Leftover speed is removed here and once more after the root is activated, just before the
    // sequence starts.
    ZeroVelocities(*truck);  // a truck used before starts still at its new place
    truckRoot->transform().setPosition(row.truckAt);
    engine::Handle<Scene1Manager> self(this);
    engine::Handle<engine::GameObject> rootH(truckRoot);
    const float approachX = row.approachX, clearX = row.clearX;
    // Built now while target is at hand, then copied into the callback, which may run long after
    // this method ends.
    const std::function<void()> giveBack = TapGivenBack(&target);
    m_chache->DriveToX(
        row.driveX, 7,
        [self, rootH, approachX, clearX] {
            if (!self || !rootH) return;
            rootH->setActive(true);
            ZeroVelocities(*rootH);
            self->StartRoutine("IE_TowTruckSequence", self->IE_TowTruckSequence(approachX, clearX));
        },
        [self, giveBack] {
            // This path undoes the flag raised above and then gives the tap back, which happens
            // even if the manager's handle is empty.
            if (self) self->m_towRunning = false;
            giveBack();
        });
}

// The tailgate is left out on purpose: it is optional, and the phases that use it test it
// themselves.
bool Scene1Manager::Tow::live() const { return fork && truck && car; }

// Collects the handles into one Tow and runs the phases strictly in table order, each awaited to
// its end before the next begins. An object lost during one phase stops the chain before the next
// can use it.
engine::Routine Scene1Manager::IE_TowTruckSequence(float approachX, float clearX) {
    Tow tow{m_chache, m_tuoche, m_towedCar, {}, approachX, clearX};
    // Needs three children: the gate at 0 and the two that ShowWaiting switches. With fewer, the
    // tow still runs without a gate.
    if (tow.truck && tow.truck->transform().childCount() > 2)
        tow.tailgate = engine::Handle<engine::GameObject>(tow.truck->transform().child(0));
    // The order is the behaviour. The fixed waits before TowOpenTailgate add up to 0.3 + 0.5 + 1 +
    // 2 + 2 + 0.5 + 0.5 = 6.8 s; from there two phases wait for the child's driving. A new phase
    // needs the same signature and a place here.
    static constexpr TowPhase kPhases[] = {
        &Scene1Manager::TowSettle,         &Scene1Manager::TowApproachTheCar, &Scene1Manager::TowLiftTheCar,
        &Scene1Manager::TowLookAhead,      &Scene1Manager::TowTruckBacksIn,   &Scene1Manager::TowTruckStops,
        &Scene1Manager::TowEngineWaits,    &Scene1Manager::TowOpenTailgate,   &Scene1Manager::TowBrakeAtTruck,
        &Scene1Manager::TowDropCarOnTruck, &Scene1Manager::TowCloseUp,        &Scene1Manager::TowTruckLeaves,
        &Scene1Manager::TowTruckGone,
    };
    for (const TowPhase phase : kPhases) {
        // This single test is what lets the phases use fork, truck and car without checks,
        // provided they do so before their own wait.
        if (!tow.live()) co_return;
        co_await StartRoutine((this->*phase)(tow));
    }
}

// The parameter is unnamed because it is unused, but it has to be there to fit the phase table.
engine::Routine Scene1Manager::TowSettle(Tow) {
    m_forkliftOnTruck = false;
    co_await engine::WaitForSeconds(0.3f);
}

engine::Routine Scene1Manager::TowApproachTheCar(Tow t) {
    // The short wait does not depend on the drive's end; the next phase follows after 0.5 s.
    t.fork->DriveToX(t.approachX, 3);
    co_await engine::WaitForSeconds(0.5f);
}

// The wheels stop touching the forklift, the car rides the fork up.
engine::Routine Scene1Manager::TowLiftTheCar(Tow t) {
    t.truck->driveSpeed = 5;
    t.truck->acceleration = 3;
    for (size_t i = 0; i < 2 && i < t.car->transform().childCount(); ++i)
        t.car->transform().child(i)->setLayer(kLiftedLayer);
    // Without a moveableArm the car keeps its parent and the arm rises without it.
    if (t.fork->moveableArm) t.car->transform().setParent(t.fork->moveableArm.get(), true);
    t.fork->RaiseArm(0.4f, 1);
    co_await engine::WaitForSeconds(1);
}

// The camera leaves the forklift and looks ahead at the coming truck.
engine::Routine Scene1Manager::TowLookAhead(Tow) {
    App::Audio().Play("forklift_in_car", false, 1, 1);
    App::Audio().Play("truck_rever", false, 1, 1);
    SetFollow(false);
    // The camera is looked up again in each phase that needs it, so no pointer to it is kept
    // across a wait.
    if (engine::GameObject* cam = MainCameraObject()) {
        if (auto* c = cam->getComponent<engine::Camera>()) engine::tween::fieldOfView(*c, 90, 2);
        engine::tween::moveX(*cam, 10, 2, engine::Space::Self).relative();
    }
    co_await engine::WaitForSeconds(2);
}

engine::Routine Scene1Manager::TowTruckBacksIn(Tow t) {
    // Uses the speed and acceleration that TowLiftTheCar set, 5 and 3, so those must be in place
    // before this phase.
    t.truck->SetMoveState(S::LeftMove);
    co_await engine::WaitForSeconds(2);
}

engine::Routine Scene1Manager::TowTruckStops(Tow t) {
    t.truck->SetMoveState(S::Brake);
    co_await engine::WaitForSeconds(0.5f);
}

engine::Routine Scene1Manager::TowEngineWaits(Tow) {
    App::Audio().Play("truck_engin_wait", true, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
}

// The camera comes back to the forklift, the tailgate opens and the child drives the car to the
// truck.
engine::Routine Scene1Manager::TowOpenTailgate(Tow t) {
    SetTruckBodyCollider(true);
    if (engine::GameObject* cam = MainCameraObject()) {
        if (auto* c = cam->getComponent<engine::Camera>()) engine::tween::fieldOfView(*c, 75, 1);
        engine::Vec3 offset{};
        if (auto* cc = cam->getComponent<CameraController>()) offset = cc->CameraOffset;
        const engine::Vec3 target = t.fork->transform().position() + offset + engine::Vec3{0, 0, -10};
        // The target is computed once from the forklift's present position; following picks up any
        // later movement after 1.5 s.
        engine::tween::move(*cam, target, 1.5f).onComplete(*this, [] { SetFollow(true); });
    }
    ShowWaiting(t.truck->gameObject(), true);
    // It holds its place while loaded, but may rock.
    if (t.truck->bodyRig) t.truck->bodyRig->constraints = engine::RigidbodyConstraints2D::FreezePosition;
    if (engine::GameObject* gate = t.tailgate.get()) {
        // The callback runs a second later, so it keeps the handle rather than the raw gate
        // pointer.
        engine::Handle<engine::GameObject> gateH = t.tailgate;
        engine::tween::rotate(*gate, {0, 0, 30}, 1, engine::RotateMode::Fast, engine::Space::Self)
            .onComplete(*this, [gateH] {
                if (auto* p = gateH ? gateH->getComponent<engine::PolygonCollider2D>() : nullptr)
                    p->setEnabled(true);
            });
    }
    App::Audio().Play("truck_door_open", false, 1, 1);
    t.fork->SetInputEnabledLater(true, 1);
    // Ends only through OnDropCarEnter, so this phase lasts as long as the child takes to reach
    // the truck.
    co_await engine::WaitUntilFixed([this] { return m_forkliftOnTruck; });
}

engine::Routine Scene1Manager::TowBrakeAtTruck(Tow t) {
    t.fork->SetMoveState(L::Brake);
    // Braking and taking the input away hold the forklift still while the car is handed over;
    // TowDropCarOnTruck gives it back.
    t.fork->SetInputEnabled(false);
    App::Audio().Play("car_hit7", false, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
}

// The car goes onto the truck: its own bodies and joints go, its colliders ride the truck. Then the
// child backs the forklift off.
engine::Routine Scene1Manager::TowDropCarOnTruck(Tow t) {
    t.fork->LowerArm(0, 1);
    engine::GameObject& car = *t.car;
    // The car joins the truck before its joints and body are removed, so it already has its new
    // carrier when it stops being simulated by itself.
    car.transform().setParent(&t.truck->gameObject(), true);
    for (auto* j : car.getComponents<engine::Joint2D>()) engine::Destroy(j);
    if (auto* rb = car.getComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
    for (size_t i = 0; i < car.transform().childCount(); ++i) {
        engine::GameObject* ch = car.transform().child(i);
        if (i < 2)
            if (auto* rb = ch->getComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
        ch->setLayer(kOnTruckLayer);
    }
    t.fork->SetInputEnabledLater(true, 0.2f);
    const float clearX = t.clearX;
    // If the forklift vanishes the wait ends, and the live test before TowCloseUp then stops the
    // chain. Otherwise, for car1, x 36 keeps waiting and x 35 passes.
    co_await engine::WaitUntilFixed([this, clearX] { return !m_chache || ForkliftX() <= clearX; });
}

engine::Routine Scene1Manager::TowCloseUp(Tow t) {
    t.fork->SetInputEnabled(false);
    t.fork->SetMoveState(L::Brake);
    App::Audio().Play("big_truck", false, 1, 1);
    // Off before the truck drives away; TowOpenTailgate had switched it on for the loading.
    SetTruckBodyCollider(false);
    if (engine::GameObject* gate = t.tailgate.get()) {
        // The collider goes first, so the gate does not push anything while it swings shut.
        if (auto* p = gate->getComponent<engine::PolygonCollider2D>()) p->setEnabled(false);
        engine::tween::rotate(*gate, {0, 0, -90}, 1, engine::RotateMode::Fast, engine::Space::Self);
    }
    if (player) player->PlayHappy();
    App::Audio().StopLater("truck_engin_wait", 0, false);
    App::Audio().Play("truck_leave", false, 1, 1);
    co_await engine::WaitForSeconds(1.2f);
}

engine::Routine Scene1Manager::TowTruckLeaves(Tow t) {
    engine::Handle<ChacheController> fork = t.fork;
    App::Tool().DelayCall(*this, 0.5f, [fork] {
        if (fork) fork->SetInputEnabled(true);
    });
    // The tow counts as finished from here, although the truck still drives for 4 s before
    // TowTruckGone hides it.
    m_towRunning = false;
    // Released before the move is ordered, since TowOpenTailgate froze the body's position.
    if (t.truck->bodyRig) t.truck->bodyRig->constraints = engine::RigidbodyConstraints2D::None;
    t.truck->driveSpeed = 10;
    t.truck->acceleration = 10;
    t.truck->SetMoveState(S::RightMove);
    ShowWaiting(t.truck->gameObject(), false);
    co_await engine::WaitForSeconds(4);
}

engine::Routine Scene1Manager::TowTruckGone(Tow t) {
    t.truck->SetMoveState(S::Brake);
    // Hiding the car itself matters because it stays under the truck: the root is activated again
    // for the next car, and this one must not reappear.
    t.car->setActive(false);
    if (engine::GameObject* root = t.truck->transform().parent()) root->setActive(false);
    m_towedCar = {};
    // With nothing to wait for, this statement is what makes the function a coroutine, as the
    // phase table requires.
    co_return;
}

// Switches every Collider2D on tuocheBody together, and does nothing when that object is not set.
void Scene1Manager::SetTruckBodyCollider(bool on) {
    if (tuocheBody)
        for (auto* c : tuocheBody->getComponents<engine::Collider2D>()) c->setEnabled(on);
}

}  // namespace game
