/*
 * Three independent components driven by 2D physics callbacks. The wheel component follows relayed
 * trigger events to know whether it is inside a hit area, and that flag gates its collision
 * handler; the body component has neither flag nor gap. The belt zone saves the vehicle's speed
 * once in Start, overwrites it each frame while the player's collider is inside and puts it back
 * on exit, so Start must see the normal speed.
 */
#include "game/vehicles/hit_audio.h"

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/vehicles/user_input.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

void WheelAudioController::Start() {
    if (!canHitAreas) return;
    auto& relay = Collider2DEvent::Get(*canHitAreas);
    relay.Event_TriggerEnter2D.add(this, &WheelAudioController::OnHitAreaEnter);
    relay.Event_TriggerExit2D.add(this, &WheelAudioController::OnHitAreaExit);
}

void WheelAudioController::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!inHitArea) return;
    engine::GameObject* o = c.gameObject();
    // These names return before the time stamp below, so touching a bridge does not hold back the
    // next hit sound.
    if (o && (o->name() == "bridge" || o->name() == "fallInWater")) return;
    const float now = static_cast<float>(engine::Time::time());
    // More than kHitGap must pass: after a hit at 10 s, a bump at 11.5 s is silent and one at 11.6
    // s plays.
    if (now - lastHitTime <= kHitGap) return;
    if (auto* a = VehicleCommon::Audio(); a && !carHitAudioNames.empty())
        a->PlayRandom(carHitAudioNames, false);
    lastHitTime = now;
}

void CarBodyAudioController::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* o = c.gameObject();
    if (o && o->name() == "cubeWall") return;
    if (auto* a = VehicleCommon::Audio(); a && !carHitAudioNames.empty())
        a->PlayRandom(carHitAudioNames, false);
}

void WallForBeltCar::Start() {
    if (m_saodiche) savedSpeed = m_saodiche->speed;
}

void WallForBeltCar::Update() {
    if (playerInside && m_saodiche) m_saodiche->speed = UserInput::horizontalFactor > 0 ? savedSpeed : 0;
}

void WallForBeltCar::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() == playerColliderName) playerInside = true;
}

void WallForBeltCar::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() != playerColliderName) return;
    playerInside = false;
    // Update writes the speed only while inside, so a vehicle leaving with speed 0 would stay
    // stopped without this.
    if (m_saodiche) m_saodiche->speed = savedSpeed;
}

namespace {
const engine::Registrar<WheelAudioController> regW("WheelAudioController", [](auto& t) {
    t.field("canHitAreas", &WheelAudioController::canHitAreas)
        .field("carHitAudioNames", &WheelAudioController::carHitAudioNames);
});
const engine::Registrar<CarBodyAudioController> regC("CarBodyAudioController", [](auto& t) {
    t.field("carHitAudioNames", &CarBodyAudioController::carHitAudioNames);
});
const engine::Registrar<WallForBeltCar> regB("WallForBeltCar", [](auto& t) {
    t.field("m_saodiche", &WallForBeltCar::m_saodiche)
        .field("playerColliderName", &WallForBeltCar::playerColliderName);
});
}  // namespace

}  // namespace game
