/*
 * Sets up the level and connects its trigger zones to the handlers that run the events. Start
 * places the vehicle, starts the music and calls Wire, which adds the listeners; after that the
 * zones drive the level, and FixedUpdate only scrolls the conveyor belt. Zone lists are read by
 * fixed place, so the order in which the scene fills them decides what each zone does. Missing
 * zones are passed over, which leaves their event out without stopping the rest.
 */
#include "game/levels/buildingruins/scene3_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/framework/scenery/visible_relays.h"
#include "game/vehicles/chanche_controller.h"
#include "game/vehicles/chuiche_controller.h"

namespace game {

// RideElevatorUp clears the same flag at the start of each ride up.
void Scene3Manager::Awake() {
    BaseSceneManager::Awake();
    canReturnBack = false;  // the ride up waits for the return zone below
}

void Scene3Manager::Start() {
    // Only normal mode moves the vehicle to the start; in other modes it stays where it already
    // is.
    if (App::Data().gameMode == GameMode::NormalMode && m_car) m_car->transform().setPosition(kStartPosition);
    App::Audio().Play("bgm_level1", true, 1, 1);
    Wire();
}

// Makes a zone set the vehicle's hammer state on entry: Wire passes 1 for the zone ahead of an
// obstacle and 0 for the one after it. The handle lets the listener do nothing once the manager or
// the vehicle is gone.
void Scene3Manager::ArmHammer(const Zones& zones, size_t i, int ready) {
    if (i >= zones.size() || !zones[i]) return;
    engine::Handle<Scene3Manager> self(this);
    zones[i]->onTriggerEnter.add(this, [self, ready] {
        if (self && self->m_car) self->m_car->SetHammerReady(ready);
    });
}

// Clears all enter listeners of the zone, including any that ArmHammer did not add.
void Scene3Manager::Disarm(const Zones& zones, size_t i) {
    if (i < zones.size() && zones[i]) zones[i]->onTriggerEnter.clear();
}

// Adds listeners without removing earlier ones, so it belongs in Start, where it runs once. The
// helpers `on` and `at` skip empty handles and short lists.
void Scene3Manager::Wire() {
    const auto on = [this](const engine::Handle<TriggerController>& z, void (Scene3Manager::*fn)()) {
        if (z) z->onTriggerEnter.add(this, fn);
    };
    const auto at = [&on](const Zones& zones, size_t i, void (Scene3Manager::*fn)()) {
        if (i < zones.size()) on(zones[i], fn);
    };
    engine::Handle<Scene3Manager> self(this);
    // For the wood, place 0 readies the hammer, place 1 smashes and place 2 puts the hammer back
    // to 0. brick2Tris follows the same pattern, while brickTris has no third step and
    // pillarBrickTris starts with its own approach handler.
    ArmHammer(woodTris, 0, 1);
    at(woodTris, 1, &Scene3Manager::SmashWood);
    for (size_t i = 0; i < lightTris.size(); ++i) {
        // Captured by value, so each zone keeps its own number and zone i reports lamp i.
        const int lamp = static_cast<int>(i);
        if (lightTris[i])
            lightTris[i]->onTriggerEnter.add(this, [self, lamp] {
                if (self) self->OnLightZoneEnter(lamp);
            });
    }
    ArmHammer(woodTris, 2, 0);
    // Stops at kGuideCount even if the scene lists more ranges, so ShowFingerGuide receives only
    // numbers from 0 to kGuideCount - 1.
    for (size_t k = 0; k < m_fingerVisibleRange.size() && k < kGuideCount; ++k) {
        if (!m_fingerVisibleRange[k]) continue;
        const int guide = static_cast<int>(k);
        VisibleEvent::Get(*m_fingerVisibleRange[k]).Event_BecameVisible.add(this, [self, guide] {
            if (self) self->ShowFingerGuide(guide);
        });
    }
    if (alarmCollision) {
        Collider2DEvent& alarm = Collider2DEvent::Get(*alarmCollision);
        alarm.Event_TriggerEnter2D.add(this, &Scene3Manager::OnAlarmEnter);
        alarm.Event_TriggerExit2D.add(this, &Scene3Manager::OnAlarmExit);
    }
    if (guidaoCollision)
        Collider2DEvent::Get(*guidaoCollision)
            .Event_TriggerEnter2D.add(this, &Scene3Manager::OnConveyorEnter);
    if (m_chancheTri)
        Collider2DEvent::Get(m_chancheTri->gameObject())
            .Event_TriggerEnter2D.add(this, &Scene3Manager::OnEndLoaderZoneEnter);
    if (guidaoCollision)
        Collider2DEvent::Get(*guidaoCollision).Event_TriggerExit2D.add(this, &Scene3Manager::OnConveyorExit);
    ArmHammer(brickTris, 0, 1);
    at(brickTris, 1, &Scene3Manager::SmashBrickWall);
    ArmHammer(brick2Tris, 0, 1);
    at(brick2Tris, 1, &Scene3Manager::SmashCaveWall);
    ArmHammer(brick2Tris, 2, 0);
    on(m_pillarBrickEnableColliderTri, &Scene3Manager::MakeViaductSolid);
    at(pillarBrickTris, 0, &Scene3Manager::OnPillarDoorApproach);
    at(pillarBrickTris, 1, &Scene3Manager::SmashPillarDoor);
    ArmHammer(pillarBrickTris, 2, 0);
    on(m_EndTrigger, &Scene3Manager::OnEndTrigger);
    on(m_ElevaterReturnTri, &Scene3Manager::OnLiftReturnZone);
    // The forward bump has a single zone, while the backward one may have several that share a
    // handler.
    on(m_stopChaches_Reverse, &Scene3Manager::OnBumpForwardZone);
    for (auto& z : m_stopChaches_Reverses) on(z, &Scene3Manager::OnBumpBackZone);
    on(m_dropFromBridge, &Scene3Manager::OnDropFromBridge);
}

// Moves the belt by a fixed amount per physics step, so its speed does not depend on the frame
// rate.
void Scene3Manager::FixedUpdate() {
    if (!chuansongdaiMove) return;
    // fmod keeps the sign of its first argument, so the offset stays between -1 and 1: with a step
    // of 0.1, -0.95 becomes -1.05 and then -0.05. Without the wrap the number would keep growing
    // and lose precision.
    beltOffset = std::fmod(beltOffset - kBeltStep, 1.0f);
    if (chuansongdai1) chuansongdai1->material().mainTextureOffset = {beltOffset + 1, 0};
    if (chuansongdai2) chuansongdai2->material().mainTextureOffset = {beltOffset, 0};
}

namespace {
// The entry "_NextLevel" is bound to the member NextLevel; the other entries carry the name of
// their member.
const engine::Registrar<Scene3Manager> reg("Scene3Manager", [](auto& t) {
    using M = Scene3Manager;
    t.template base<BaseSceneManager>();
    t.field("m_car", &M::m_car)
        .field("chuansongdai1", &M::chuansongdai1)
        .field("chuansongdai2", &M::chuansongdai2)
        .field("m_EndTrigger", &M::m_EndTrigger)
        .field("m_ElevaterReturnTri", &M::m_ElevaterReturnTri)
        .field("m_pillarBrickEnableColliderTri", &M::m_pillarBrickEnableColliderTri)
        .field("m_stopChaches_Reverse", &M::m_stopChaches_Reverse)
        .field("m_dropFromBridge", &M::m_dropFromBridge)
        .field("m_chancheTri", &M::m_chancheTri)
        .field("elevater", &M::elevater)
        .field("elevaterController", &M::elevaterController)
        .field("gaojiaDridge", &M::gaojiaDridge)
        .field("woodTris", &M::woodTris)
        .field("brickTris", &M::brickTris)
        .field("brick2Tris", &M::brick2Tris)
        .field("pillarBrickTris", &M::pillarBrickTris)
        .field("lightTris", &M::lightTris)
        .field("m_stopChaches_Reverses", &M::m_stopChaches_Reverses)
        .field("alarmCollision", &M::alarmCollision)
        .field("guidaoCollision", &M::guidaoCollision)
        .field("woodRoot", &M::woodRoot)
        .field("lights", &M::lights)
        .field("caveCollider", &M::caveCollider)
        .field("pillarBrickCollider", &M::pillarBrickCollider)
        .field("brick", &M::brick)
        .field("brick2", &M::brick2)
        .field("pillarBrick", &M::pillarBrick)
        .field("_light", &M::_light)
        .field("_NextLevel", &M::NextLevel)
        .field("gears", &M::gears)
        .field("diaosuSuipian", &M::diaosuSuipian)
        .field("brokenLightSuipian", &M::brokenLightSuipian)
        .field("m_chanche", &M::m_chanche)
        .field("m_chancheEnd", &M::m_chancheEnd)
        .field("m_fingerGuides", &M::m_fingerGuides)
        .field("m_fingerVisibleRange", &M::m_fingerVisibleRange);
    // Reports an empty next-level name as a data error; nullopt means the value is accepted.
    t.check("_NextLevel", [](const M& m) -> std::optional<std::string> {
        if (m.NextLevel.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    // Only these five handlers can be found by name; Wire connects the others through member
    // pointers.
    t.method("OnEndTrigger", &M::OnEndTrigger)
        .method("DriveOut", &M::DriveOut)
        .method("FinishLevel", &M::FinishLevel)
        .method("RideElevatorUp", &M::RideElevatorUp)
        .method("OnLiftReturnZone", &M::OnLiftReturnZone);
});
}  // namespace

}  // namespace game
