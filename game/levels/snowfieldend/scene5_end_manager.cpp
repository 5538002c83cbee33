// Flow of the snowfield's end scene: the push, the snowball tap, the hands, the tank, the
// conveyor with its alarm and the end; the child's sorting is in scene5_end_manager_sorting.cpp.
#include "game/levels/snowfieldend/scene5_end_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/effects/gauge_dials.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/car.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

namespace {
using engine::Ease;
using engine::Space;
using engine::WaitForSeconds;
using MoveState = Car::CarMoveState;

constexpr float kSnowballRadius = 1.1f;
constexpr float kSnowballDropScale = 0.7f;
constexpr int kSnowballInWaterOrder = 30;
// Counted from the moment the snowball becomes tappable in IE_PushSnowball, not from the scene's
// start.
constexpr float kHintAfter = 3;
constexpr float kHintSeconds = 5;
// Both ends of the jet's path are local positions, used in IE_WaterLevelAnimation with
// setLocalPosition and a Space::Self tween, so moving the jet's parent moves the whole path.
constexpr engine::Vec3 kJetFrom{6.39f, 1.26f, 0};
constexpr engine::Vec3 kJetTo{6.14f, 2.03f, 0};
}  // namespace

// Starts three routines that run side by side: the poll for the end, the opening and the
// conveyor's sound. They start even without a UserInput, but then no tap or drag can reach the
// scene.
void Scene5EndManager::Start() {
    m_input = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!m_input) engine::Log::error("Scene5EndManager on '" + name() + "': no UserInput on its object");
    StartRoutine("IE_CheckGameOver", IE_CheckGameOver());
    StartRoutine("IE_PushSnowball", IE_PushSnowball());
    StartRoutine("IE_ConveyorDeliverySound", IE_ConveyorDeliverySound());
}

// The input events hold this object as a listener, so the handlers must go before it does. The
// scene can close before or after the snowball tap, so both tap handlers are removed, whichever
// was added.
void Scene5EndManager::OnDestroy() {
    UserInput* in = m_input.get();
    if (!in) return;
    if (in->tapRecognizer) {
        in->tapRecognizer->onTap.remove(this, &Scene5EndManager::OnSnowballTap);
        in->tapRecognizer->onTap.remove(this, &Scene5EndManager::OnRubbishTap);
    }
    SetFingerDownListening(false);
    if (in->fingerUp) in->fingerUp->onFingerUp.remove(this, &Scene5EndManager::OnRubbishFingerUp);
}

// Returns null when the hand is gone or has too few children; RotateHand accepts null, so callers
// pass the result straight on.
engine::GameObject* Scene5EndManager::finger(size_t i) const {
    engine::GameObject* hand = handNode2.get();
    if (!hand || hand->transform().childCount() <= i) return nullptr;
    return hand->transform().child(i);
}

// z is an end angle in the hand's local space, not a step, which is why a later call with 0 brings
// the hand back to rest.
void Scene5EndManager::RotateHand(engine::GameObject* hand, float z, float seconds) {
    if (hand) engine::tween::rotate(*hand, {0, 0, z}, seconds, engine::RotateMode::Fast, Space::Self);
}

engine::Routine Scene5EndManager::IE_PushSnowball() {
    // Looks the car up again at each call, because it may be gone after one of the waits.
    auto move = [this](MoveState s) {
        if (Car* c = m_chanxuecche ? m_chanxuecche->m_car.get() : nullptr) c->SetMoveState(s);
    };
    co_await WaitForSeconds(1);
    if (auto* cam = engine::Camera::main()) engine::tween::moveX(cam->gameObject(), kCameraAtMachine, 2);
    move(MoveState::RightMove);
    App::Audio().Play("push_snowball", false, 1, 1);
    co_await WaitForSeconds(1.3);
    move(MoveState::Brake);
    co_await WaitForSeconds(0.5);
    Car* plough = m_chanxuecche ? m_chanxuecche->m_car.get() : nullptr;
    if (plough && plough->m_player) plough->m_player->PlayHappy();
    co_await WaitForSeconds(1.8);
    move(MoveState::LeftMove);
    // With its body gone, physics no longer moves the ball, so it stays put for the tap and can
    // then hang from the hand. IE_HandCarriesSnowball gives it a new body for the fall.
    if (engine::GameObject* ball = snowBall.get())
        if (auto* body = ball->getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    if (UserInput* in = m_input.get(); in && in->tapRecognizer)
        in->tapRecognizer->onTap.add(this, &Scene5EndManager::OnSnowballTap);
    if (!fingerGuides.empty() && fingerGuides[0]) {
        // The delayed call keeps a handle and resolves it again after 3 s, so a guide that is gone
        // by then is skipped.
        engine::Handle<engine::GameObject> guide = fingerGuides[0];
        App::Tool().DelayCall(*this, kHintAfter, [this, guide] {
            if (engine::GameObject* g = guide.get()) StartRoutine(IE_IdleHint(*g, kHintSeconds));
        });
    }
    co_await WaitForSeconds(1.8);
    move(MoveState::Brake);
}

// Branches into two independent timelines: the hands start now, and sorting starts 7 s later by
// its own timer. The hands need 1.2 + 1 + 1.7 + 0.5 + 1 = 5.4 s to reach the gauges, which leaves
// 1.6 s to spare; a longer hand sequence needs a larger kSortingAfterTap.
void Scene5EndManager::OnSnowballTap(const engine::TapEvent& e) {
    engine::GameObject* tapped = e.object();
    if (!tapped || tapped->name() != kSnowballName) return;
    App::Audio().Play("catch_snow_ser", false, 1, 1);
    App::Audio().PlayRandom({"click_thing1", "click_thing2"}, false);
    App::Tool().PlayBounce(*tapped, 0);
    if (!fingerGuides.empty() && fingerGuides[0]) RemoveFingerGuide<FingerGuideClick>(*fingerGuides[0]);
    // One tap is enough: a second one would start the hands again and schedule StartSorting twice,
    // adding its handlers twice.
    if (UserInput* in = m_input.get(); in && in->tapRecognizer)
        in->tapRecognizer->onTap.remove(this, &Scene5EndManager::OnSnowballTap);
    StartRoutine("IE_HandCarriesSnowball", IE_HandCarriesSnowball());
    App::Tool().DelayCall(*this, kSortingAfterTap, [this] { StartSorting(); });
}

// The waits are slightly longer than the arm tweens they follow (1.2 s for 1 s, 1.7 s for 1.5 s),
// so an arm has come to rest before the next move begins.
engine::Routine Scene5EndManager::IE_HandCarriesSnowball() {
    RotateHand(handNode1.get(), 20.47f, 1);
    RotateHand(handNode2.get(), -28, 1);
    RotateHand(finger(0), 10, 1);
    RotateHand(finger(1), -10, 1);
    co_await WaitForSeconds(1.2);
    RotateHand(finger(0), -16, 1);
    RotateHand(finger(1), 16, 1);
    // Keeping the world position stops the ball from jumping when it becomes the hand's child;
    // from here the hand's rotation carries it.
    if (engine::GameObject* ball = snowBall.get()) ball->transform().setParent(handNode2.get(), true);
    co_await WaitForSeconds(1);
    RotateHand(handNode1.get(), 56.4f, 1.5f);
    RotateHand(handNode2.get(), 63.2f, 1.5f);
    co_await WaitForSeconds(1.7);
    RotateHand(finger(0), 0, 1);
    RotateHand(finger(1), 0, 1);
    co_await WaitForSeconds(0.5);
    if (engine::GameObject* ball = snowBall.get()) {
        // The ball must leave the hand before it gets a body, or the returning arm would still
        // drag it along while it falls.
        ball->transform().setParent(nullptr, true);
        ball->addComponent<engine::Rigidbody2D>();
        ball->addComponent<engine::CircleCollider2D>()->radius = kSnowballRadius;
        engine::Handle<engine::GameObject> ballH(ball);
        // The splash and the new sorting order wait for the 0.5 s shrink to end, while the ball is
        // hidden 1 s after the release, so the effect has time to show first.
        engine::tween::scale(*ball, kSnowballDropScale, 0.5f).onComplete(*this, [this, ballH] {
            if (engine::GameObject* fx = fallInWaterFX.get()) fx->setActive(true);
            if (engine::GameObject* b = ballH.get())
                if (auto* sprite = b->getComponent<engine::SpriteRenderer>())
                    sprite->sortingOrder = kSnowballInWaterOrder;
        });
    }
    co_await WaitForSeconds(1);
    if (engine::GameObject* ball = snowBall.get()) ball->setActive(false);
    RotateHand(handNode1.get(), 0, 1.5f);
    RotateHand(handNode2.get(), 0, 1.5f);
    StartGauges();
}

// The pointers tremble only vertically, by 0.4 over 2 s, back and forth without end; nothing here
// stops these tweens.
void Scene5EndManager::StartGauges() {
    SwingGaugeDials(instruments);
    for (auto& h : pointers)
        if (auto* p = h.get())
            engine::tween::shakePosition(*p, 2, engine::Vec3{0, 0.4f, 0},
                                         {.vibrato = 1, .randomness = 0, .snapping = false, .fadeOut = true})
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

// Runs once, from the delayed call in OnSnowballTap. By then the snowball's tap handler is off the
// recognizer, so a tap now reaches only the rubbish.
void Scene5EndManager::StartSorting() {
    StartRoutine("IE_WaterLevelAnimation", IE_WaterLevelAnimation());
    StartRoutine("IE_ShowRubbishInTurn", IE_ShowRubbishInTurn());
    if (auto* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), kCameraAtSorting, 2, Space::Self);
    // The water and the rubbish are already under way at this point; without input only the
    // handlers are skipped, and sortingStarted() stays false.
    UserInput* in = m_input.get();
    if (!in) return;
    if (in->tapRecognizer) in->tapRecognizer->onTap.add(this, &Scene5EndManager::OnRubbishTap);
    SetFingerDownListening(true);
    if (in->fingerUp) in->fingerUp->onFingerUp.add(this, &Scene5EndManager::OnRubbishFingerUp);
    m_sortingStarted = true;
}

// Plays the water's stages on a fixed clock: s0 at 0 s, s1 at 0.5, s2 at 1, s3 at 3, s4 at 5 and
// s5 at 7, the last one looping. The jet is on from 1 s to 5 s.
engine::Routine Scene5EndManager::IE_WaterLevelAnimation() {
    auto play = [this](const char* anim, bool loop) {
        if (auto* skel = m_waterAnimation.get()) skel->SetAnimation(0, anim, loop);
    };
    play("s0", false);
    co_await WaitForSeconds(0.5);
    play("s1", false);
    co_await WaitForSeconds(0.5);
    play("s2", false);
    if (engine::GameObject* jet = waterParticle.get()) {
        jet->setActive(true);
        jet->transform().setLocalPosition(kJetFrom);
        engine::tween::move(*jet, kJetTo, 3, Space::Self);
    }
    co_await WaitForSeconds(2);
    play("s3", false);
    co_await WaitForSeconds(2);
    play("s4", false);
    if (engine::GameObject* jet = waterParticle.get()) jet->setActive(false);
    co_await WaitForSeconds(2);
    play("s5", true);
}

// Can be stopped by the alarm and started anew without losing its place, since the position lives
// in m_nextRubbish and not in the routine.
engine::Routine Scene5EndManager::IE_ShowRubbishInTurn() {
    for (size_t i = m_nextRubbish; i < lajis.size(); ++i) {
        // Stored before the wait, so a restart begins with the piece shown last. Stopped after
        // index 3, it activates 3 again, which changes nothing, waits a full 2 s and only then
        // shows 4.
        m_nextRubbish = i;
        if (engine::GameObject* piece = lajis[i].get()) piece->setActive(true);
        co_await WaitForSeconds(kRubbishInterval);
    }
}

// Plays the starting sound once and puts the looping one behind it after 0.19 s. It also cuts the
// stopping sound, which may still be playing when the alarm ends quickly.
engine::Routine Scene5EndManager::IE_ConveyorDeliverySound() {
    App::Audio().StopLater("delive_down", 0);
    App::Audio().Play("delive_star", false, 1, 1);
    co_await WaitForSeconds(0.19);
    App::Audio().Play("delive_idel", true, 1, 1);
}

// The routine is stopped first: if it were still in its 0.19 s wait, it would start the loop after
// the conveyor had halted.
void Scene5EndManager::StopDeliverySound() {
    StopRoutine("IE_ConveyorDeliverySound");
    App::Audio().StopLater("delive_star", 0);
    App::Audio().StopLater("delive_idel", 0);
    App::Audio().Play("delive_down", false, 1, 1);
}

// Turns the rollers for show only; the pieces are moved by Scene5Rubbish::OnCollisionStay2D, which
// reads the same gunlunRotate flag, so both halt together.
void Scene5EndManager::Update() {
    if (!gunlunRotate) return;
    engine::GameObject* rollers = chuansongGunlun.get();
    if (!rollers) return;
    // Scaled by the frame's time to keep the speed steady: a frame of 0.02 s turns a roller by
    // -1.8 degrees.
    const float step = kRollerSpeed * static_cast<float>(engine::Time::deltaTime());
    for (auto& child : rollers->children()) child->transform().rotate({0, 0, step});
}

// Derives the alarm afresh from the pieces at each physics step, so it stays on while at least one
// plastic piece is flagged. The flag is cleared when the finger lifts, not when the piece is
// picked up.
void Scene5EndManager::FixedUpdate() {
    bool any = false;
    for (auto& h : plasticRubbishes)
        if (Scene5Rubbish* piece = h.get(); piece && piece->inTheBox) any = true;
    SetRollerAlarm(any);
}

// FixedUpdate calls this at every step, so the early return is what keeps the sounds, triggers and
// routines from restarting each time.
void Scene5EndManager::SetRollerAlarm(bool on) {
    if (on == m_alarmOn) return;
    if (on) {
        if (auto* light = anjiandeng.get()) light->SetTrigger("Start");
        gunlunRotate = false;
        // No new pieces may appear while the conveyor stands, or they would pile up at its start.
        StopRoutine("IE_ShowRubbishInTurn");
        App::Audio().Play("alarm_mach", true, 1, 1);
        StopDeliverySound();
    } else {
        if (auto* light = anjiandeng.get()) light->SetTrigger("Stop");
        gunlunRotate = true;
        StartRoutine("IE_ShowRubbishInTurn", IE_ShowRubbishInTurn());
        App::Audio().StopLater("alarm_mach", 0);
        StartRoutine("IE_ConveyorDeliverySound", IE_ConveyorDeliverySound());
    }
    m_alarmOn = on;
}

// Polls the counters that the pieces lower in CountOff. Only the sum counts: with the defaults 6 +
// 3, the ninth sorted piece ends the scene. Counters set in the editor must match the pieces that
// can be sorted, or the scene ends early or never.
engine::Routine Scene5EndManager::IE_CheckGameOver() {
    while (woodNumber + plasticNumber > 0) co_await WaitForSeconds(kGameOverPoll);
    engine::Log::info("GameOver");
    co_await WaitForSeconds(kLoadAfterGameOver);
    LogEndAnalytics();
    App::Level().LoadScene(nextSceneName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
using M = Scene5EndManager;
// Binds the members to the names used in the scene data, so renaming one of these strings breaks
// the data that uses it.
const engine::Registrar<M> reg("Scene5EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("chuansongGunlun", &M::chuansongGunlun)
        .field("m_chanxuecche", &M::m_chanxuecche)
        .field("instruments", &M::instruments)
        .field("pointers", &M::pointers)
        .field("anjiandeng", &M::anjiandeng)
        .field("lajis", &M::lajis)
        .field("handNode1", &M::handNode1)
        .field("handNode2", &M::handNode2)
        .field("snowBall", &M::snowBall)
        .field("plasticBox", &M::plasticBox)
        .field("woodBox", &M::woodBox)
        .field("m_waterAnimation", &M::m_waterAnimation)
        .field("waterParticle", &M::waterParticle)
        .field("fallInWaterFX", &M::fallInWaterFX)
        .field("plasticRubbishes", &M::plasticRubbishes)
        .field("gunlunRotate", &M::gunlunRotate)
        .field("plasticNumber", &M::plasticNumber)
        .field("woodNumber", &M::woodNumber)
        .field("fingerGuides", &M::fingerGuides);
    t.required("snowBall").required("handNode2").required("plasticBox").required("woodBox");
    // IE_CheckGameOver loads this scene at the very end, so an empty name is reported from the
    // data check instead of surfacing after the whole scene has been played.
    t.check("nextSceneName", [](const M& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
