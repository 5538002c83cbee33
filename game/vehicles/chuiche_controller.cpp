/*
 * Answers level commands and two kinds of named collision object with tweens, routines and delayed
 * calls. The strike and the conveyor creep are routines started by name, while the bridge collapse
 * is a timetable of delayed calls on the tool manager. On a collision the base class reacts first,
 * then the other object's name selects the bridge or the elevator case. Small helpers accept empty
 * handles, so the collapse can run on with parts missing.
 */
#include "game/vehicles/chuiche_controller.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/chuiche_level.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

namespace {

const std::vector<std::string> kSteelFall = {"steel_fall1", "steel_fall2", "steel_fall3", "steel_fall4"};
const std::vector<std::string> kBridgeMedal = {"bridge_medal1", "bridge_medal2", "bridge_medal3",
                                               "bridge_medal4"};

using GoHandle = engine::Handle<engine::GameObject>;

void PlayRandom(const std::vector<std::string>& names) {
    if (auto* a = VehicleCommon::Audio()) a->PlayRandom(names, false);
}

// Clears the frozen axes so that physics may move the part. Null is accepted, which lets callers
// pass the result of a failed lookup straight in.
void Release(engine::Rigidbody2D* rb) {
    if (rb) rb->constraints = engine::RigidbodyConstraints2D::None;
}

engine::Rigidbody2D* FirstBodyIn(const GoHandle& o) {
    return o ? o->getComponentInChildren<engine::Rigidbody2D>(true) : nullptr;
}

engine::Rigidbody2D* OwnBodyOf(const GoHandle& o) {
    return o ? o->getComponent<engine::Rigidbody2D>() : nullptr;
}

void RotateLocalZ(const GoHandle& o, float z) {
    if (o) engine::tween::rotateZ(*o, z, 1, engine::RotateMode::Fast, engine::Space::Self);
}

}  // namespace

// Null both without a manager and with one of another kind, as dynamic_cast passes a null pointer
// through.
Scene3ManagerBase* ChuicheController::Level() const {
    return dynamic_cast<Scene3ManagerBase*>(m_SceneManager.get());
}

void ChuicheController::Strike() { StartNamed("IE_Strike", IE_Strike(1)); }

// The factor stretches only the way back: 1 gives 0.3 s out and 0.5 s back, 2 would give 1 s back.
// OutBack carries the hammer a little past its target before it settles. Targets are fixed local
// positions, so a strike begun with the arm retracted at 5.1 still ends at the rest position 5.46.
engine::Routine ChuicheController::IE_Strike(float factor) {
    if (auto* a = VehicleCommon::Audio()) a->Play("extend", false, 1, 1);
    if (shichui)
        engine::tween::moveX(*shichui, kArmOut, kStrikeOut, engine::Space::Self).ease(engine::Ease::OutBack);
    if (chui)
        engine::tween::moveX(*chui, kHeadOut, kStrikeOut, engine::Space::Self).ease(engine::Ease::OutBack);
    if (m_attackFXSkelAni) m_attackFXSkelAni->SetAnimation(0, "fuza", false);
    co_await engine::WaitForSeconds(kStrikeOut);
    if (shichui) engine::tween::moveX(*shichui, kArmRest, kStrikeBack * factor, engine::Space::Self);
    if (chui) engine::tween::moveX(*chui, kHeadRest, kStrikeBack * factor, engine::Space::Self);
}

void ChuicheController::SetHammerRetracted(bool retracted) {
    if (shichui)
        engine::tween::moveX(*shichui, retracted ? kArmRetracted : kArmRest, kRetractTime,
                             engine::Space::Self);
}

// The flag is set last. When the object is inactive the method returns before that, so a later
// call with true is not taken for a repeat and can still start the creep.
void ChuicheController::SetOnConveyor(bool on) {
    if (on == isOnConveyor) return;
    if (on) {
        if (!gameObject().activeInHierarchy()) return;
        StartRoutine("IE_ConveyorCreep", IE_ConveyorCreep());
    } else {
        StopRoutine("IE_ConveyorCreep");
    }
    isOnConveyor = on;
}

engine::Routine ChuicheController::IE_ConveyorCreep() {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // Moves along the vehicle's own right axis at half of `speed`: with a speed of 4 and a
        // step of 0.02 s it shifts 0.04 per step, or 2 units per second. The loop has no end of
        // its own; SetOnConveyor(false) stops it.
        const engine::Vec3 r = transform().right();
        transform().setPosition(transform().position() + r * (speed * engine::Time::fixedDeltaTime() / 2));
    }
}

void ChuicheController::PopCollectSprite() {
    if (!collectSprite) return;
    // Shrinks a copy and leaves the original as it is, so several pops can overlap. The callback
    // holds the copy by handle, in case it has been destroyed before the tween completes.
    engine::GameObject* copy = engine::Instantiate(*collectSprite, collectSprite->transform().parent());
    if (!copy) return;
    copy->transform().setLocalScale({1, 1, 1});
    GoHandle h(copy);
    engine::tween::scale(*copy, 0.0f, kTokenTime).onComplete(*copy, [h] {
        if (h) engine::Destroy(h.get());
    });
}

void ChuicheController::OnCollisionEnter2D(const engine::Collision2D& c) {
    BaseLvdaiCheController::OnCollisionEnter2D(c);
    engine::GameObject* other = c.gameObject();
    if (!other) return;
    // Names must match exactly, so a bridge that CollapseBridge has renamed no longer matches here
    // on later contacts.
    if (other->name() == kBridgeName) {
        CollapseBridge(*other);
    } else if (other->name() == kElevatorWall) {
        Scene3ManagerBase* level = Level();  // another kind of level has no elevator: nothing to do
        if (level && level->canReturnBack) {
            level->RideElevatorUp();
            level->SetElevatorLever(false);
        }
    }
}

// The bridge sags, then its parts lose their hold one after another, fall and are removed. Every
// step holds the parts by handle: a part (or the bridge) already gone is skipped.
void ChuicheController::CollapseBridge(engine::GameObject& bridge) {
    bridge.setName(kBridgeDoneName);  // reacts once
    const GoHandle b(&bridge);
    // Parts are identified by their child index, so the order of the bridge's children in the
    // scene decides which part falls when. An index past the end yields an empty handle.
    const auto part = [&bridge](size_t i) {
        return GoHandle(i < bridge.transform().childCount() ? bridge.transform().child(i) : nullptr);
    };
    // All four are looked up now, because indices could shift once parts are removed. A shortfall
    // is only logged, and the collapse goes on with the parts there are.
    const GoHandle p0 = part(0), p1 = part(1), p2 = part(2), p3 = part(3);
    if (!p0 || !p1 || !p2 || !p3)
        engine::Log::warning("Bridge " + std::string(kBridgeDoneName) + " has fewer than four parts");

    engine::tween::rotateZ(bridge, 5, 1, engine::RotateMode::Fast, engine::Space::Self);
    // The sag has two stages: down to -0.2 during the first second, a pause of one second, then
    // down to -0.4 between seconds 2 and 3.
    engine::tween::moveY(bridge, -0.2f, 1, engine::Space::Self).onComplete(bridge, [b] {
        if (b) engine::tween::moveY(*b, -0.4f, 1, engine::Space::Self).delay(1);
    });
    RotateLocalZ(p0, -3);
    RotateLocalZ(p1, -10);
    RotateLocalZ(p2, -5);
    PlayRandom(kBridgeMedal);

    // Without the app the bridge still sags and tilts, but no part is released or removed.
    if (!App::Exists()) return;
    MgrTool& tool = App::Tool();
    // Parts go in the order 1, 0, then 2 and 3 together, then the bridge itself. With a life of
    // 1.5 s, part 1 is released at 1.5 s and removed at 3.0 s; the bridge follows at 2.25 s and
    // 3.75 s. The handles are captured by value because the locals are gone by the time the calls
    // run.
    tool.DelayCall(bridge, kBridgeSteps[0], [p1] {
        Release(FirstBodyIn(p1));
        PlayRandom(kSteelFall);
        engine::Destroy(p1, kBridgePartLife);
    });
    tool.DelayCall(bridge, kBridgeSteps[1], [p0] {
        Release(FirstBodyIn(p0));
        PlayRandom(kSteelFall);
        engine::Destroy(p0, kBridgePartLife);
    });
    tool.DelayCall(bridge, kBridgeSteps[2], [p2, p3] {
        Release(OwnBodyOf(p3));
        Release(FirstBodyIn(p2));
        PlayRandom(kSteelFall);
        engine::Destroy(p2, kBridgePartLife);
        engine::Destroy(p3, kBridgePartLife);
    });
    tool.DelayCall(bridge, kBridgeSteps[3], [b, p2, p3] {
        if (!b) return;
        Release(OwnBodyOf(b));
        PlayRandom(kSteelFall);
        RotateLocalZ(b, 7.5f);
        RotateLocalZ(p2, -7);
        RotateLocalZ(p3, -7);
        // With its collider off, the falling bridge no longer blocks or carries anything.
        if (auto* box = b->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
        engine::Destroy(b, kBridgePartLife);
    });
}

namespace {
// Only operations without arguments are registered here; SetHammerRetracted and SetOnConveyor are
// not among them.
const engine::Registrar<ChuicheController> reg("ChuicheController", [](auto& t) {
    t.template base<BaseLvdaiCheController>();
    t.field("shichui", &ChuicheController::shichui)
        .field("chui", &ChuicheController::chui)
        .field("m_attackFXSkelAni", &ChuicheController::m_attackFXSkelAni)
        .field("collectSprite", &ChuicheController::collectSprite);
    t.method("Strike", &ChuicheController::Strike)
        .method("PopCollectSprite", &ChuicheController::PopCollectSprite)
        .method("PlayCollectEffect", &ChuicheController::PlayCollectEffect);
});
}  // namespace

}  // namespace game
