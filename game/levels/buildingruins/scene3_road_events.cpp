// What the road does as the hammer vehicle passes its zones: obstacles smashed by driving into
// them, the alarm lamp, the street lamps, the conveyor belt, the bump zones, the drop from the
// bridge and the loader waiting near the end.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chanche_controller.h"
#include "game/vehicles/chuiche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

namespace {
// SmashBrickWall and SmashCaveWall both draw from this list; the wood and the pillar door have one
// fixed clip each.
const std::vector<std::string> kStoneCrash = {"stone_crach1", "stone_crach2", "stone_crach3", "stone_crach4"};
const std::vector<std::string> kLandingCrash = {"crash_wall1", "crash_wall2", "crash_wall3"};
}  // namespace

// ---- smashes ----

void Scene3Manager::PushPiece(engine::GameObject& piece, bool existingBody, bool vanish) {
    // Get-or-add: a piece that already has a body keeps that one.
    auto* rb = piece.getComponent<engine::Rigidbody2D>();
    // `existingBody` decides nothing but the angular drag: a newly added body gets 3, a body
    // already there gets 3 when the flag is false and keeps its own value when it is true. Type,
    // mass and auto mass below are set in either case.
    if (!rb) {
        rb = piece.addComponent<engine::Rigidbody2D>();
        rb->angularDrag = kPieceAngularDrag;
    } else if (!existingBody) {
        rb->angularDrag = kPieceAngularDrag;
    }
    rb->bodyType = engine::RigidbodyType2D::Dynamic;
    rb->mass = 1;
    rb->useAutoMass = false;
    if (m_car) {
        // The push points right and acts at the vehicle's position, not at the piece's centre, so
        // a piece lying higher or lower than that point is also set spinning. Without a vehicle
        // the piece gets its body but no push.
        const engine::Vec3 at = m_car->transform().position();
        rb->AddForceAtPosition({kSmashForce, 0}, {at.x, at.y});
    }
    if (!vanish) return;
    auto* sprite = piece.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::Handle<engine::GameObject> p(piece);
    // The fade waits 2 s and lasts 1 s, so the piece is switched off about 3 s after the push. The
    // handle is tested because the piece may be gone by then.
    engine::tween::color(*sprite, {1, 1, 1, 0}, 1).delay(2).onComplete(piece, [p] {
        if (p) p->setActive(false);
    });
}

// With five children the first four fly and the fifth is switched on in their place; a single
// child is just shown, and an empty root does nothing. Each flying piece draws its own random
// value, so 0.5 lets about half of them fade and 0.7 about seven in ten, while the others stay.
void Scene3Manager::BurstChildren(engine::GameObject& root, float vanishAtOrBelow, bool existingBody) {
    const size_t n = root.transform().childCount();
    if (n == 0) return;
    std::vector<engine::Handle<engine::GameObject>> kids;
    for (size_t i = 0; i < n; ++i) kids.emplace_back(root.transform().child(i));
    for (size_t i = 0; i + 1 < kids.size(); ++i)
        if (kids[i]) PushPiece(*kids[i], existingBody, engine::Random::value() <= vanishAtOrBelow);
    if (kids.back()) kids.back()->setActive(true);
}

void Scene3Manager::SmashWood() {
    if (m_woodSmashed) return;  // one smash per obstacle, whatever its zone allows
    m_woodSmashed = true;
    if (player) player->PlayHappyLater(0.5f);
    Disarm(woodTris, 0);
    Disarm(woodTris, 2);
    if (m_car) m_car->Strike();
    App::Audio().Play("wood_crach", false, 1, 1);
    // Unlike the walls, which go through BurstChildren, the wood keeps no last child back: all
    // children of each root are pushed and told to fade.
    for (auto& root : woodRoot) {
        if (!root) continue;
        std::vector<engine::Handle<engine::GameObject>> kids;
        for (size_t i = 0; i < root->transform().childCount(); ++i)
            kids.emplace_back(root->transform().child(i));
        for (auto& k : kids)
            if (k) PushPiece(*k, false, true);
    }
}

void Scene3Manager::SmashBrickWall() {
    if (m_brickSmashed) return;
    m_brickSmashed = true;
    App::Audio().PlayRandom(kStoneCrash, false);
    Disarm(brickTris, 0);
    if (m_car) m_car->Strike();
    if (brick) BurstChildren(*brick, 0.5f, true);
    // The wall itself is handed over as the debris, so it is switched off once the loader has left
    // the picture. Statue and lamp strikes compete for the same loader, and the first caller gets
    // it.
    if (!loaderCalled) StartRoutine(IE_LoaderClearsDebris(brick, kBrickDebrisStart));
}

void Scene3Manager::SmashCaveWall() {
    if (m_caveSmashed) return;
    m_caveSmashed = true;
    App::Audio().PlayRandom(kStoneCrash, false);
    Disarm(brick2Tris, 0);
    Disarm(brick2Tris, 2);
    if (m_car) m_car->Strike();
    // BurstChildren touches no colliders, so this one has to be switched off here; otherwise it
    // would still be solid after the wall has burst.
    if (caveCollider) caveCollider->setEnabled(false);
    if (brick2) BurstChildren(*brick2, 0.7f, false);
}

void Scene3Manager::SmashPillarDoor() {
    if (m_pillarSmashed) return;
    m_pillarSmashed = true;
    Disarm(pillarBrickTris, 0);
    Disarm(pillarBrickTris, 2);
    if (m_car) m_car->Strike();
    App::Audio().Play("crach_stone_door", false, 1, 1);
    if (pillarBrickCollider) pillarBrickCollider->setEnabled(false);
    if (pillarBrick) BurstChildren(*pillarBrick, 0.7f, false);
}

// ---- viaduct ----

void Scene3Manager::SetViaductLayer(int layer) {
    // The layer changes on the direct children; `gaojiaDridge` itself keeps its own.
    if (!gaojiaDridge) return;
    for (size_t i = 0; i < gaojiaDridge->transform().childCount(); ++i)
        gaojiaDridge->transform().child(i)->setLayer(layer);
}

// Counterpart of MakeViaductSolid: the children stay on layer 15 from here until that call puts
// them back on layer 0.
void Scene3Manager::OnPillarDoorApproach() {
    if (m_car) m_car->SetHammerReady(1);
    SetViaductLayer(kViaductPassLayer);
}

void Scene3Manager::MakeViaductSolid() { SetViaductLayer(kViaductSolidLayer); }

// ---- alarm and lamps ----

bool Scene3Manager::IsCarCollider(const engine::Collider2D& c) const {
    // Comparing bodies also accepts colliders on child objects, as long as they are attached to
    // the vehicle's body. The check for a missing body comes first because a collider without one
    // would otherwise equal a vehicle without one.
    return m_car && c.attachedRigidbody() &&
           c.attachedRigidbody() == m_car->getComponent<engine::Rigidbody2D>();
}

// The relay zones hear every collider: only the vehicle's own count, and only its first collider in
// and its last collider out start and stop the set piece (falling debris neither starts nor stops it).
bool Scene3Manager::CountCarCollider(const engine::Collider2D& c, int& inside, bool entering) const {
    // With two vehicle colliders the count goes 1, 2, 1, 0, and the calls return true, false,
    // false, true. An exit at 0 is ignored: a count of -1 would make the next entry reach 0
    // instead of 1, and the set piece would not start.
    if (!IsCarCollider(c)) return false;
    if (entering) return ++inside == 1;
    if (inside == 0) return false;
    return --inside == 0;
}

void Scene3Manager::OnAlarmEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!CountCarCollider(other, m_alarmInside, true)) return;
    StopRoutine("IE_AlarmBlink");
    StartRoutine("IE_AlarmBlink", IE_AlarmBlink());
    App::Audio().Play("alarm_mach", true, 1, 1);
}

engine::Routine Scene3Manager::IE_AlarmBlink() {
    // Starts dark and flips every 0.2 s, so a full blink takes 0.4 s. The loop has no end of its
    // own; OnAlarmExit stops it by its routine name.
    for (bool on = false;; on = !on) {
        if (_light) _light->setActive(on);
        co_await engine::WaitForSeconds(0.2f);
    }
}

void Scene3Manager::OnAlarmExit(engine::GameObject&, engine::Collider2D& other) {
    if (!CountCarCollider(other, m_alarmInside, false)) return;
    StopRoutine("IE_AlarmBlink");
    // The blink can be stopped in its lit half, so the light is put out explicitly.
    if (_light) _light->setActive(false);
    App::Audio().StopLater("alarm_mach", 0, false);
}

void Scene3Manager::OnLightZoneEnter(int i) {
    App::Audio().PlayDetached("linght", 1, 1);
    // The sound above plays even when the zone's index has no lamp; just the glow is skipped.
    if (i < 0 || static_cast<size_t>(i) >= lights.size() || !lights[i]) return;
    engine::SpriteRenderer& lamp = *lights[i];
    engine::tween::scaleX(lamp.gameObject(), 1, 0.5f);
    engine::tween::color(lamp, engine::Color::white(), 0.5f);
}

// ---- conveyor belt ----

void Scene3Manager::OnConveyorEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!CountCarCollider(other, m_conveyorInside, true)) return;
    chuansongdaiMove = true;
    if (m_car) m_car->SetOnConveyor(1);
    StartRoutine("IE_ConveyorSound", IE_ConveyorSound());
}

// Plays the run-up clip once, checks each physics step whether it has ended, then starts the
// endless loop clip.
engine::Routine Scene3Manager::IE_ConveyorSound() {
    App::Audio().Play("conveyor_in", false, 1, 1);
    while (App::Audio().IsPlaying("conveyor_in")) co_await engine::WaitForFixedUpdate{};
    App::Audio().Play("conveyor", true, 1, 1);
}

void Scene3Manager::OnConveyorExit(engine::GameObject&, engine::Collider2D& other) {
    if (!CountCarCollider(other, m_conveyorInside, false)) return;
    chuansongdaiMove = false;
    if (m_car) m_car->SetOnConveyor(0);
    // The routine must stop before the clips do. Left running, it would take the silenced run-up
    // clip for a finished one and start the loop after the vehicle has left. Either clip may be
    // sounding at this point, depending on how long the ride lasted, so both are tested.
    StopRoutine("IE_ConveyorSound");
    for (const char* clip : {"conveyor", "conveyor_in"})
        if (App::Audio().IsPlaying(clip)) App::Audio().StopLater(clip, 0, false);
    App::Audio().Play("conveyor_out", false, 1, 1);
}

// ---- bump zones ----

void Scene3Manager::OnBumpForwardZone() { StartRoutine("IE_BumpBack", IE_BumpBack(kBumpOffset)); }

void Scene3Manager::OnBumpBackZone() {
    if (m_car && m_car->player) m_car->player->PlayImpact(false, true);
    StartRoutine("IE_BumpBack", IE_BumpBack(-kBumpOffset));
}

// Takes steering away, brakes for half a second, drives the vehicle by the signed offset and hands
// steering back a second later. The vehicle is tested again after each wait because it may be gone
// by then.
engine::Routine Scene3Manager::IE_BumpBack(float offset) {
    if (!m_car) co_return;
    m_car->SetInputEnabled(false);
    m_car->alwaysFixRotate = true;
    m_car->SetMoveState(L::Brake);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_car) co_return;
    // The target is measured from where the vehicle stands after braking, not from where it hit
    // the zone: at x 200 the forward zone sends it to 202 and the back zone to 198.
    m_car->DriveToX(m_car->transform().position().x + offset, kBumpSpeed);
    co_await engine::WaitForSeconds(1);
    if (!m_car) co_return;
    m_car->alwaysFixRotate = false;
    // Goes through SetSteering so that a bump still running when the drive ends does not switch
    // input back on.
    SetSteering(true);
}

// ---- bridge drop ----

void Scene3Manager::OnDropFromBridge() {
    // The handler belongs to this manager (it goes with the scene), never to the class.
    if (m_car)
        Collider2DEvent::Get(m_car->gameObject())
            .Event_ColliderEnter2D.add(this, &Scene3Manager::OnLandingCrash);
}

// The first contact of any kind counts as the landing, as the collision is not examined.
// Destroying the relay ends the listening, so later contacts stay silent.
void Scene3Manager::OnLandingCrash(engine::GameObject& own, const engine::Collision2D&) {
    App::Audio().PlayRandom(kLandingCrash, false);
    if (auto* relay = own.getComponent<Collider2DEvent>()) engine::Destroy(relay);
}

// ---- end loader ----

void Scene3Manager::OnEndLoaderZoneEnter(engine::GameObject& zone, engine::Collider2D& other) {
    // The test is on the name of the collider's own object, so a vehicle collider on a child
    // object with another name does not set this off. Removing the relay from the zone afterwards
    // makes it a one-time event.
    if (other.gameObject().name() != "ChuiChe") return;
    engine::Log::info("铲车向前开");
    if (auto* relay = zone.getComponent<Collider2DEvent>()) engine::Destroy(relay);
    if (m_chancheEnd) {
        m_chancheEnd->SetMoveState(L::RightMove);
        if (m_chancheEnd->player) m_chancheEnd->player->SetDrive();
        App::Audio().Play("dino_garbage", false, 1, 1);
        // This loader drives right, away from the arriving vehicle's left side of the road,
        // whereas the debris loader `m_chanche` comes in leftwards with -1.
        m_chancheEnd->SetAutoHorizontal(1);
    }
    if (m_car && m_car->player) m_car->player->PlayHappy();
}

}  // namespace game
