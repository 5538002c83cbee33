// Stone doors, the pink lift with its lever, the crane lift, the pink bridge and the broken bridge
// of the scrap-yard drive.
#include <functional>

#include "engine/core/log.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

namespace {
constexpr float kSlabUp = 10.15f;
// Shared by the slab and both gears, so they stop together; the rattle's loops add up to the same
// time.
constexpr float kDoorTime = 1.3f;
constexpr engine::Vec3 kRattleTo{-4.09f, -3.87f, 0};
constexpr float kPinkDown = -10.5f, kPinkUp = 7.6f, kPinkTime = 4;
// The ride routine's 3.5 s wait and the 4.5 s input lock in OnCraneTurnDown are longer than this
// travel time; raise them along with it.
constexpr float kCraneDown = -7.1f, kCraneUp = 6.32f, kCraneTime = 3;
constexpr float kLeverX = 138.6f;
constexpr int kFallenLayer = 15;

void SetColliders2D(engine::GameObject* obj, bool on) {
    // Null is accepted because callers pass the result of a handle whose object may be gone, or a
    // first child that does not exist.
    if (!obj) return;
    for (auto* c : obj->getComponents<engine::Collider2D>()) c->setEnabled(on);
}
}  // namespace

// ---- stone doors ----

void Scene1Manager::OpenStoneDoor(int i) {
    // An index outside the list or an unset door is ignored, so callers need no check of their
    // own.
    if (i < 0 || static_cast<size_t>(i) >= shimens.size() || !shimens[i]) return;
    engine::GameObject& door = *shimens[i];
    App::Audio().Play("stone_wall_up", false, 1, 1);
    // The child order is fixed: child 0 holds the slab as its own first child, 1 and 2 are the
    // gears, 3 is the rattle. The load check on shimens guarantees these children, which is why
    // none is tested here.
    engine::GameObject* slab = door.transform().child(0)->transform().child(0);
    if (auto* box = slab->getComponent<engine::BoxCollider>()) box->setEnabled(false);
    engine::Handle<engine::GameObject> slabH(slab);
    engine::tween::moveY(*slab, kSlabUp, kDoorTime, engine::Space::Self)
        .ease(engine::Ease::InSine)
        .onComplete(*this, [slabH, i] {
            // Only the second door hides the slab's first child once it is up. The handle is
            // tested because the slab can be destroyed during the 1.3 s of the tween.
            if (i == 1 && slabH && slabH->transform().childCount())
                slabH->transform().child(0)->setActive(false);
        });
    // The two gears make one full turn in opposite directions, relative to the angle they have
    // now.
    engine::tween::rotate(*door.transform().child(1), {0, 0, -360}, kDoorTime, engine::RotateMode::Fast,
                          engine::Space::Self)
        .relative()
        .ease(engine::Ease::InSine);
    engine::tween::rotate(*door.transform().child(2), {0, 0, 360}, kDoorTime, engine::RotateMode::Fast,
                          engine::Space::Self)
        .relative()
        .ease(engine::Ease::InSine);
    // Five loops of 0.26 s make 1.3 s, so the rattle ends with the slab's rise.
    engine::tween::move(*door.transform().child(3), kRattleTo, 0.26f, engine::Space::Self)
        .ease(engine::Ease::Linear)
        .loops(5, engine::LoopType::Restart);
}

void Scene1Manager::TapDoor(engine::GameObject& door, int i) {
    // The click routine has already taken the steering away, so a tap on a locked door must hand
    // it back before leaving.
    if (m_doorsLocked) {
        m_chache->SetInputEnabled(true);
        return;
    }
    // Keeps the door from being tapped again while the forklift is on its way; TapGivenBack
    // switches it on again if the drive gives up.
    SwitchPickOff(door);
    // Door 0 clears forward barrier 1 and reverse barrier 1; door 1 clears forward barrier 2 and
    // reverse barrier 0. The barriers go at the tap, before the drive starts, so they cannot
    // bounce the forklift back on its way to the door.
    Deactivate(m_stopChaches, static_cast<size_t>(i + 1));
    Deactivate(m_stopChaches_Reverse, static_cast<size_t>(1 - i));
    RemoveGuide(i == 0 ? 3 : 6);
    engine::Handle<Scene1Manager> self(this);
    // Runs once the forklift has arrived. Times count from then: at 1.3 s it moves 2 units on,
    // which takes 1 s at speed 2; at 3 s the arm rises and the door opens; at 4.3 s the slab is up
    // and steering returns; at 5 s the arm goes down. Changing one delay means checking the
    // others.
    const auto openDoor = [self, i] {
        if (!self || !self->m_chache) return;
        ChacheController& fork = *self->m_chache;
        if (self->player) self->player->PlayHappyLater(3);
        fork.LowerArm(-0.75f, 1);
        // The delayed steps hold handles and test them again, since the forklift or the manager
        // can be gone by the time they run.
        engine::Handle<ChacheController> f(&fork);
        MgrTool& tool = App::Tool();
        tool.DelayCall(*self, 1.3f, [f] {
            if (f) f->DriveToX(f->transform().position().x + 2, 2);
        });
        tool.DelayCall(*self, 3, [self, f, i] {
            if (f) f->RaiseArm(3, 0.97f).ease(engine::Ease::InSine);
            if (self) self->OpenStoneDoor(i);
        });
        tool.DelayCall(*self, 5, [f] {
            if (f) f->LowerArm(0, 2);
        });
        fork.SetInputEnabledLater(true, 4.3f);
    };
    // Stops 4.5 units left of the door. The first callback is the reaction on arrival, the second
    // undoes the tap when the drive gives up.
    m_chache->DriveToX(door.transform().position().x - 4.5f, 6, openDoor, TapGivenBack(&door));
}

// ---- pink lift ----

engine::TweenHandle Scene1Manager::MovePinkLift(float y, std::function<void()> then) {
    // One move at a time: a new move replaces the running one, whose completion never fires.
    m_pinkLiftTween.kill();
    engine::Handle<Scene1Manager> self(this);
    // Moves in the fixed step, in time with physics, because the forklift may be riding on the
    // platform.
    m_pinkLiftTween = engine::tween::moveY(*elevater_Pink, y, kPinkTime, engine::Space::Self)
                          .ease(engine::Ease::InOutQuad)
                          .update(engine::UpdateMode::Fixed)
                          .onComplete(*this, [self, then = std::move(then)] {
                              if (!self) return;
                              // Whatever move ends, a forklift still riding is let off where it stopped.
                              if (self->m_chache) {
                                  engine::Transform& t = self->m_chache->transform();
                                  // Only a forklift still parented to this lift is released, so
                                  // another parent given to it meanwhile is kept. The world
                                  // position is kept, so it does not jump.
                                  if (t.parent() == self->elevater_Pink.get()) t.setParent(nullptr, true);
                              }
                              // Runs after the release, so what it does to the lift no longer
                              // touches a parented forklift.
                              if (then) then();
                          });
    return m_pinkLiftTween;
}

void Scene1Manager::TapLever() {
    engine::Handle<Scene1Manager> self(this);
    const auto pullLever = [self] {
        if (!self || !self->m_chache) return;
        if (self->player) self->player->PlayHappy();
        self->ElevatorPinkDown();
        // Matches the lift's 4 s of travel, so the child steers again when the platform has
        // arrived.
        self->m_chache->SetInputEnabledLater(true, 4);
    };
    // No object is passed because the lever's pick volume was never switched off; giving up only
    // returns the steering.
    m_chache->DriveToX(kLeverX, 6, pullLever, TapGivenBack(nullptr));
}

void Scene1Manager::ElevatorPinkDown() {
    engine::tween::rotate(*elevater_PinkSwitch, {0, 0, -90}, 0.5f, engine::RotateMode::Fast,
                          engine::Space::Self);
    App::Audio().Play("lift_strat", false, 1, 1);
    // Parenting makes the forklift ride with the platform; the completion in MovePinkLift undoes
    // it.
    if (m_chache) m_chache->transform().setParent(elevater_Pink.get(), true);
    App::Audio().Play("purple_lift", false, 1, 1);
    MovePinkLift(kPinkDown);
}

// Moves the lift without lever, sound or passenger. If it replaces a running ride, a forklift
// already aboard stays parented and is let off when this move ends.
void Scene1Manager::SendPinkLiftDown() { MovePinkLift(kPinkDown); }

void Scene1Manager::OnElevatorTriggerEnter(engine::GameObject&, engine::Collider2D&) {
    // Counterpart of ElevatorPinkUp, which switches this collider off once the lift is at the top.
    // Whatever enters the trigger brings it back, as the entering object is not checked.
    if (auto* c = elevater_Pink->getComponent<engine::Collider2D>()) c->setEnabled(true);
}

void Scene1Manager::OnElevatorTurnUp() {
    if (!m_chache) return;
    // The forklift is held still for the 4 s of the ride; steering during it would move it across
    // the rising platform.
    m_chache->SetInputEnabled(false);
    m_chache->SetMoveState(L::Brake);
    m_chache->SetInputEnabledLater(true, 4);
    ElevatorPinkUp();
}

void Scene1Manager::ElevatorPinkUp() {
    engine::tween::rotate(*elevater_PinkSwitch, {0, 0, 0}, 0.5f, engine::RotateMode::Fast,
                          engine::Space::Self);
    App::Audio().Play("purple_lift", false, 1, 1);
    if (m_chache) m_chache->transform().setParent(elevater_Pink.get(), true);
    engine::Handle<engine::GameObject> lift = elevater_Pink;
    // The collider stays on during the ride and goes off only at the top. If another move replaces
    // this one, the callback never fires and the collider stays as it was.
    MovePinkLift(kPinkUp, [lift] {
        if (auto* c = lift ? lift->getComponent<engine::Collider2D>() : nullptr) c->setEnabled(false);
    });
}

// ---- crane lift ----

void Scene1Manager::OnCraneTurnDown() {
    if (!m_chache) return;
    if (player) player->PlayHappy();
    // Both doors are opened below without a tap, so later door taps must only return the steering
    // until the zone behind OnSetCanOpenDoor unlocks them.
    m_doorsLocked = true;
    m_chache->SetInputEnabled(false);
    m_chache->SetMoveState(L::Brake);
    // The ride starts after 0.5 s and lets the forklift off 3.5 s later, at 4 s, so steering
    // returns half a second after that.
    m_chache->SetInputEnabledLater(true, 4.5f);
    StartLiftRide();
    OpenStoneDoor(0);
    OpenStoneDoor(1);
    // Clears the barriers and guides of both doors, the same pairs that TapDoor clears one door at
    // a time.
    Deactivate(m_stopChaches, 1);
    Deactivate(m_stopChaches, 2);
    Deactivate(m_stopChaches_Reverse, 1);
    Deactivate(m_stopChaches_Reverse, 0);
    RemoveGuide(3);
    RemoveGuide(6);
    SendPinkLiftDown();
}

void Scene1Manager::StartLiftRide() { StartRoutine("IE_LiftRide", IE_LiftRide()); }

engine::Routine Scene1Manager::IE_LiftRide() {
    co_await engine::WaitForSeconds(0.5f);
    // Each wait may outlast the lift, so its handle is tested again after every one.
    if (!elevater_Diaoche) co_return;
    if (m_chache) m_chache->transform().setParent(elevater_Diaoche.get(), true);
    App::Audio().Play("lift_down", false, 1, 1);
    m_craneTween.kill();
    m_craneTween = engine::tween::moveY(*elevater_Diaoche, kCraneDown, kCraneTime, engine::Space::Self)
                       .ease(engine::Ease::InOutQuad)
                       .update(engine::UpdateMode::Fixed);
    // The descent takes 3 s; the rest is a short stand at the bottom before the forklift is let
    // off.
    co_await engine::WaitForSeconds(3.5f);
    if (!elevater_Diaoche) co_return;
    engine::GameObject* deck = elevater_Diaoche.get();
    engine::GameObject* first = deck->transform().childCount() ? deck->transform().child(0) : nullptr;
    // The deck goes back up empty: with its colliders off it cannot lift or push the forklift
    // standing there. They come back on when it reaches the top.
    SetColliders2D(deck, false);
    SetColliders2D(first, false);
    // Released only if the deck is still its parent, and with its world position kept.
    if (m_chache && m_chache->transform().parent() == deck) m_chache->transform().setParent(nullptr, true);
    App::Audio().Play("lift_mount", false, 1, 1);
    engine::Handle<engine::GameObject> deckH(deck), firstH(first);
    m_craneTween.kill();
    m_craneTween = engine::tween::moveY(*deck, kCraneUp, kCraneTime, engine::Space::Self)
                       .ease(engine::Ease::InOutQuad)
                       .update(engine::UpdateMode::Fixed)
                       .onComplete(*this, [deckH, firstH] {
                           SetColliders2D(deckH.get(), true);
                           SetColliders2D(firstH.get(), true);
                       });
}

// ---- bridges ----

void Scene1Manager::RepairPinkBridge() {
    // The rotations are relative, so a second run would turn the halves from 30 to 60 degrees. The
    // flag makes later zone entries do nothing.
    if (m_pinkBridgeRepaired) return;
    App::Audio().Play("hall_bridge_metal", false, 1, 1);
    if (player) player->PlayHappy();
    engine::tween::rotate(*pinkBridges[0], {0, 0, -30}, 1, engine::RotateMode::Fast, engine::Space::Self)
        .relative()
        .ease(engine::Ease::OutBack);
    engine::tween::rotate(*pinkBridges[1], {0, 0, 30}, 1, engine::RotateMode::Fast, engine::Space::Self)
        .relative()
        .ease(engine::Ease::OutBack);
    m_pinkBridgeRepaired = true;
}

void Scene1Manager::OnBrokenBridge() {
    App::Audio().Play("stone_break_three", false, 1, 1);
    CollapseBridge();
    // Opens the first door with its guide and barriers, as a tap on it would, so the way is clear
    // whether or not the child tapped it.
    OpenStoneDoor(0);
    RemoveGuide(3);
    Deactivate(m_stopChaches, 1);
    Deactivate(m_stopChaches_Reverse, 1);
}

void Scene1Manager::CollapseBridge() {
    // The planks fall once: a second entry finds them gone and adds no second body.
    if (m_bridgeCollapsed) return;
    // Set before the routine starts, so an entry while planks are still falling is ignored too.
    m_bridgeCollapsed = true;
    StartRoutine("IE_BridgeCollapse", IE_BridgeCollapse());
}

engine::Routine Scene1Manager::IE_BridgeCollapse() {
    // The bridge handle and the child count are read again for each plank, because the wait at the
    // end of the loop gives other code time to remove them.
    for (size_t i = 0; suiqiao && i < suiqiao->transform().childCount(); ++i) {
        engine::GameObject* plank = suiqiao->transform().child(i);
        // A plank that already has a body keeps it; the others start to fall when they get one.
        if (!plank->getComponent<engine::Rigidbody2D>()) plank->addComponent<engine::Rigidbody2D>();
        plank->setLayer(kFallenLayer);
        engine::Handle<engine::GameObject> p(plank);
        // Each plank fades over 2 s, slowly at first, and is then hidden. Planks start 0.25 s
        // apart, so the fifth starts at 1 s and is gone at 3 s.
        if (auto* sr = plank->getComponent<engine::SpriteRenderer>())
            engine::tween::color(*sr, engine::Color{1, 1, 1, 0}, 2)
                .ease(engine::Ease::InExpo)
                .onComplete(*this, [p] {
                    if (p) p->setActive(false);
                });
        co_await engine::WaitForSeconds(0.25f);
    }
}

void Scene1Manager::OnFallFromBrokenBridge() {
    // Locked before the forklift is tested, so the doors stay shut to taps even without one.
    m_doorsLocked = true;
    if (!m_chache) return;
    m_chache->StartFixRotation();
    SendPinkLiftDown();
    if (player) player->PlayImpactLater(0.75f);
    // Armed for one landing; OnFallCrash disarms it at the first contact.
    m_fallCrashArmed = true;
    Collider2DEvent::Get(m_chache->gameObject()).Event_ColliderEnter2D.add(this, &Scene1Manager::OnFallCrash);
}

void Scene1Manager::OnFallCrash(engine::GameObject& own, const engine::Collision2D&) {
    // Several contacts of one landing arrive in the same dispatch, before the relay is gone.
    if (!m_fallCrashArmed) return;
    m_fallCrashArmed = false;
    if (m_chache && m_chache->IsInHall())
        App::Audio().Play("hall_crash_wall1", false, 1, 1);
    else
        App::Audio().PlayRandom({"crash_wall1", "crash_wall2", "crash_wall3"}, false);
    // Removing the relay ends the subscription, so later bumps of the forklift make no landing
    // sound. The next fall gets a relay again through Get.
    if (auto* relay = own.getComponent<Collider2DEvent>()) engine::Destroy(relay);
}

}  // namespace game
