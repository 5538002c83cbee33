// The street's set pieces: walls that push the sweeper back, balloons, the breaking bridge, the
// elevator, the spider, the street lamps, the hint zones and the hard landing.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/tween_effects.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

namespace {
// The integer range leaves out its upper bound, hence count + 1: a count of 3 gives the stem
// followed by 1, 2 or 3.
void PlayOneOf(const char* stem, int count) {
    App::Audio().Play(stem + std::to_string(engine::Random::range(1, count + 1)), false, 1, 1);
}
void PlayOneOfDetached(const char* stem, int count) {
    App::Audio().PlayDetached(stem + std::to_string(engine::Random::range(1, count + 1)), 1, 1);
}
}  // namespace

// ---- walls ----

void Scene2Manager::HitWall(float offset) { StartRoutine("IE_HitWallBounce", IE_HitWallBounce(offset)); }

void Scene2Manager::OnReverseStopWall(TriggerController& wall) {
    // The wall's trigger is reset after kReverseRearm so that the same wall can push the sweeper
    // back again. The handle covers a wall destroyed in the meantime.
    HitWall(kBounceOffset);
    engine::Handle<TriggerController> w(wall);
    App::Tool().DelayCall(*this, kReverseRearm, [w] {
        if (w) w->ResetTrigger();
    });
}

// Takes 1.5 s in all: the sweeper brakes for 0.5 s, then gets 1 s to drive back. The second wait
// is a fixed time and does not check for arrival. The handle is tested again after each wait
// because the sweeper may be gone by then.
engine::Routine Scene2Manager::IE_HitWallBounce(float offset) {
    if (!m_saodiche) co_return;
    m_saodiche->SetInputEnabled(false);
    m_saodiche->alwaysFixRotate = true;
    m_saodiche->SetMoveState(L::Brake);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_saodiche) co_return;
    // The target is measured from where the sweeper stands after braking, not from where it
    // touched the wall.
    m_saodiche->DriveToX(SweeperX() + offset, kBounceSpeed);
    co_await engine::WaitForSeconds(1);
    if (!m_saodiche) co_return;
    // Undoes both settings made at the start. Any new early exit that leaves the sweeper alive has
    // to restore them too, or the player stays without control.
    m_saodiche->alwaysFixRotate = false;
    m_saodiche->SetInputEnabled(true);
}

// ---- balloons ----

void Scene2Manager::FlyBalloon(TriggerController& balloon) {
    PlayOneOfDetached("ballon_catch", 3);
    App::Audio().PlayRandom({"ballon_fly1", "ballon_fly2", "ballon_fly3", "ballon_fly4"}, false);
    engine::Handle<engine::GameObject> b(balloon.gameObject());
    engine::Handle<Scene2Manager> self(this);
    // The move is relative: a balloon at local y 1 ends somewhere between 5 and 8 after 2 s, then
    // bursts.
    engine::tween::moveY(balloon.gameObject(), engine::Random::range(4.0f, 7.0f), 2, engine::Space::Self)
        .relative()
        .onComplete(*this, [self, b] {
            if (self) self->BurstBalloon(b);
        });
}

void Scene2Manager::BurstBalloon(engine::Handle<engine::GameObject> balloon) {
    // The bang plays even if the balloon object has gone during its rise; the animation alone
    // needs it.
    PlayOneOfDetached("ballon_boom", 3);
    if (!balloon) return;
    if (auto* skel = balloon->getComponent<engine::SkeletonAnimation>()) skel->SetAnimation(0, "boom", false);
}

// ---- bridge ----

void Scene2Manager::BreakBridge() { StartRoutine("IE_BridgeBreak", IE_BridgeBreak()); }

engine::Routine Scene2Manager::IE_BridgeBreak() {
    App::Audio().Play("bridge_break_up", false, 1, 1);
    // The bridge is tested on each pass because it can be destroyed during the wait. Planks that
    // have faded are deactivated but stay children, so the index does not slip.
    for (size_t i = 0; qiaos && i < qiaos->transform().childCount(); ++i) {
        engine::GameObject* plank = qiaos->transform().child(i);
        // The body makes the plank fall. Planks let go 0.1 s apart: with ten of them the last
        // starts at 0.9 s and has faded at 2.9 s.
        plank->getOrAddComponent<engine::Rigidbody2D>();
        plank->setLayer(kFallenLayer);  // falls through the road and the sweeper
        if (auto* sr = plank->getComponent<engine::SpriteRenderer>()) {
            engine::Handle<engine::GameObject> p(*plank);
            engine::tween::color(*sr, engine::Color{1, 1, 1, 0}, 2)
                .ease(engine::Ease::InBack)
                .onComplete(*plank, [p] {
                    if (p) p->setActive(false);
                });
        }
        co_await engine::WaitForSeconds(0.1f);
    }
}

// ---- elevator ----

void Scene2Manager::TweenElevator(float y, bool fixedStep, std::function<void()> done) {
    // One move at a time: a new move replaces the running one.
    m_elevatorTween.kill();
    m_elevatorTween = engine::tween::moveY(*elevater, y, kElevatorTime, engine::Space::Self)
                          .ease(fixedStep ? engine::Ease::InQuad : engine::Ease::InOutQuad);
    // The ride with the sweeper on board moves in step with physics; the empty moves from
    // MoveElevator keep the default update.
    if (fixedStep) m_elevatorTween.update(engine::UpdateMode::Fixed);
    if (done) m_elevatorTween.onComplete(*this, std::move(done));
}

// The sweeper is braked, cut off from input and attached to the platform before the move starts,
// so it is carried up without driving off. LeaveElevator, run when the move completes, takes back
// the attachment and the input lock.
void Scene2Manager::RideElevator() {
    if (!m_saodiche) return;
    m_saodiche->SetMoveState(L::Brake);
    m_saodiche->SetInputEnabled(false);
    m_saodiche->transform().setParent(elevater.get(), true);
    App::Audio().Play("lift_up", false, 1, 1);
    if (player) player->PlaySurprise();
    engine::Handle<Scene2Manager> self(this);
    TweenElevator(kElevatorUp, true, [self] {
        if (self) self->LeaveElevator();
    });
}

void Scene2Manager::LeaveElevator() {
    // The platform stands at its upper stop now: the empty-elevator zones must know it.
    m_elevatorDown = false;
    if (!m_saodiche) return;
    // The sweeper is detached only if the platform is still its parent, so an attachment made
    // elsewhere during the ride is left alone.
    if (m_saodiche->transform().parent() == elevater.get()) m_saodiche->transform().setParent(nullptr, true);
    m_saodiche->SetInputEnabled(true);
}

void Scene2Manager::MoveElevator(int down) {
    // The argument is a direction: 0 raises, 1 lowers, and other values do nothing. The flag
    // changes when the move starts, not when it ends, so an opposite call halfway replaces the
    // running move and turns the platform round.
    if (down == 0 && m_elevatorDown) {
        TweenElevator(kElevatorUp, false, {});
        m_elevatorDown = false;
    } else if (down == 1 && !m_elevatorDown) {
        TweenElevator(kElevatorDown, false, {});
        m_elevatorDown = true;
    }
}

// ---- spider ----

void Scene2Manager::SpiderDown() {
    // The flag makes down and up alternate: a second SpiderDown does nothing until SpiderUp has
    // cleared it.
    if (m_spiderDown || !skel_Spider) return;
    m_spiderDown = true;
    engine::TrackEntryPtr entry = skel_Spider->SetAnimation(0, "1-down", false);
    if (!entry) return;
    engine::Handle<Scene2Manager> self(this);
    // The landing sound hangs on the end of this animation entry, so it follows the clip's length
    // without a separate timer. The loop queued below takes over from there.
    entry->onComplete.add(this, [self](engine::TrackEntry&) {
        if (self) self->PlaySpiderLandSound();
    });
    skel_Spider->AddAnimation(0, "2-loop", true, 0);
}

void Scene2Manager::PlaySpiderLandSound() {
    PlayOneOf("spider_down", 3);
    MgrAudio& audio = App::Audio();
    // The sound of the opposite move is stopped first, so the two do not overlap when the spider
    // turns round quickly. SpiderUp does the same the other way.
    if (audio.IsPlaying("spider_up")) audio.StopLater("spider_up", 0, false);
    audio.Play("spider_down", false, 1, 1);
}

void Scene2Manager::SpiderUp() {
    if (!m_spiderDown || !skel_Spider) return;
    skel_Spider->SetAnimation(0, "3-up", false);
    m_spiderDown = false;
    MgrAudio& audio = App::Audio();
    if (audio.IsPlaying("spider_down")) audio.StopLater("spider_down", 0, false);
    audio.Play("spider_up", false, 1, 1);
}

// ---- lamps ----

void Scene2Manager::LightUpLamp(int i) {
    // The caller must pass an index inside `lights`; an empty slot is skipped.
    engine::GameObject* lamp = lights[static_cast<size_t>(i)].get();
    if (!lamp) return;
    engine::tween::scaleX(*lamp, 1, 0.5f).ease(engine::Ease::OutQuart);
    if (auto* sr = lamp->getComponent<engine::SpriteRenderer>()) {
        // The colour starts fully transparent, so the lamp fades in from nothing during the same
        // 0.5 s in which its width grows to 1.
        sr->color = engine::Color{0, 0, 0, 0};
        engine::tween::color(*sr, engine::Color{1, 1, 1, 1}, 0.5f);
    }
    App::Audio().PlayDetached("linght", 1, 1);
}

// ---- pine cone ----

void Scene2Manager::DropCone() {
    // Once onGround is set, further calls have no effect.
    if (m_xiangguo && !m_xiangguo->onGround) m_xiangguo->TriggerCone(false);
}

// ---- hint zones ----

void Scene2Manager::OnBusGuideZone(engine::GameObject& zone, engine::Collider2D& other) {
    if (other.gameObject().name() != TriggerController::kBodyCollider) return;
    if (m_guideManager) m_guideManager->ShowGuide(0);
    // Destroying the event relay makes the hint a one-time one: later entries no longer reach this
    // handler.
    engine::Destroy(&Collider2DEvent::Get(zone));
}

void Scene2Manager::PulseOnce(engine::Handle<engine::GameObject>& root, engine::Collider2D& other) {
    if (other.gameObject().name() != TriggerController::kBodyCollider || !root) return;
    // Here the relay sits on the root, not on a separate zone object. It goes before the child
    // test, so the zone is used up even if there is nothing to pulse.
    engine::Destroy(&Collider2DEvent::Get(*root));
    if (root->transform().childCount()) TweenEffects::PlayHintPulse(*root->transform().child(0), 1);
}

void Scene2Manager::OnSpiderNetGuideZone(engine::GameObject&, engine::Collider2D& other) {
    PulseOnce(spiderNetRoot, other);
}

void Scene2Manager::OnBoardGuideZone(engine::GameObject&, engine::Collider2D& other) {
    PulseOnce(boardRoot, other);
}

// ---- hard landing ----

void Scene2Manager::OnHitGround() {
    if (!m_saodiche) return;
    m_saodiche->StartFixRotation();
    if (player) player->PlaySurprise();
    // Subscribes to the sweeper's own collisions, so the next one after this trigger is taken as
    // the landing.
    Collider2DEvent::Get(m_saodiche->gameObject())
        .Event_ColliderEnter2D.add(this, &Scene2Manager::OnLandingCrash);
}

void Scene2Manager::OnLandingCrash(engine::GameObject& sweeper, const engine::Collision2D&) {
    App::Audio().PlayRandom({"crash_wall1", "crash_wall2", "crash_wall3"}, false);
    // Resetting the trigger allows another hard landing later, which subscribes afresh. Removing
    // the relay below keeps ordinary bumps in between from sounding like a crash.
    if (m_hitGroundTri) m_hitGroundTri->ResetTrigger();
    // The relay goes with its handlers (destroying it inside its own event is deferred).
    engine::Destroy(&Collider2DEvent::Get(sweeper));
}

}  // namespace game
