/*
 * Runs the level choice screen. Two endless routines keep it alive, one hopping a random car and
 * one starting a random machine action, while timers make the guide dinosaur blink and doze. A tap
 * on an object named after a station bounces its car and, if that scene exists, stops new machine
 * actions and loads the level. Start subscribes to the tap recogniser and to the dinosaur's
 * clicks, and the stored tokens let OnTap and OnDestroy take those handlers off again.
 */
#include "game/frontend/choose_scene_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/user_input.h"

namespace game {
namespace {
using C = ChooseSceneController;
const engine::Registrar<C> reg("ChooseSceneController", [](auto& t) {
    t.field("cars", &C::cars)
        .field("saodicheWasherNode", &C::saodicheWasherNode)
        .field("lajicheArm", &C::lajicheArm)
        .field("chacheArm", &C::chacheArm)
        .field("chuicheArm", &C::chuicheArm)
        .field("chuicheArm2", &C::chuicheArm2)
        .field("chanxuecheNode1", &C::chanxuecheNode1)
        .field("skel_jianlong", &C::skel_jianlong)
        .field("carFoundations", &C::carFoundations)
        .field("elevatorPoints", &C::elevatorPoints);
    t.method("DozeGuideDino", &C::DozeGuideDino).method("BlinkGuideDino", &C::BlinkGuideDino);
});

// The resting loop. PlayDino queues it after every one-shot animation, and blinking and dozing
// start only while it is the current animation.
constexpr const char* kBreathe = "huxi";
constexpr const char* kBlink = "huxizhayan";
constexpr const char* kDoze = "changshijiandaiji2";
constexpr const char* kHappy = "kaixin";

// Indexed by the drawn action number, so the order must match the cases in StartAction.
constexpr const char* kActionSounds[5] = {"extend", "sweep_car", "robotic_arm", "forklift_up_down",
                                          "cut_machine"};

// Accepts null and returns null for a missing child, so calls can be nested without checks in
// between.
engine::GameObject* childOf(engine::GameObject* obj, size_t i) {
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}
}  // namespace

// Needs an exact match of the whole name. The result also indexes cars, so both lists must keep
// the same order.
std::optional<int> ChooseSceneController::StationIndex(std::string_view name) {
    for (size_t i = 0; i < kStations.size(); ++i)
        if (kStations[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// Draws without repeats until the pool is empty, then refills it from the used numbers. With pool
// {2} it redraws until 2 comes up; the next call puts all the used numbers back and may give 2
// again at once. The two lists together must hold at least one number the random call can return,
// or the loop never ends.
int ChooseSceneController::DrawFromBag(Bag& bag) {
    int n = 0;
    do {
        if (bag.pool.empty()) {
            bag.pool.insert(bag.pool.end(), bag.used.begin(), bag.used.end());
            bag.used.clear();
        }
        n = engine::Random::range(0, 5);
    } while (std::find(bag.pool.begin(), bag.pool.end(), n) == bag.pool.end());
    bag.used.push_back(n);
    bag.pool.erase(std::find(bag.pool.begin(), bag.pool.end(), n));
    return n;
}

void ChooseSceneController::Start() {
    StartRoutine("IE_RaiseCars", IE_RaiseCars());
    RaiseStations();
    // The recogniser is read once here, so UserInput must sit on this same object and have it set
    // by now. Without it the screen still animates but takes no taps.
    if (auto* input = gameObject().getComponent<UserInput>()) m_Tap = input->tapRecognizer;
    if (auto* tap = m_Tap.get())
        m_TapToken = tap->onTap.add(this, [this](const engine::TapEvent& e) { OnTap(e); });
    else
        engine::Log::warning("ChooseSceneController: no UserInput with a tap recogniser on '" +
                             gameObject().name() + "'");
    StartRoutine("IE_RaiseRandomCar", IE_RaiseRandomCar());
    if (auto* dino = skel_jianlong.get())
        App::Tool().AddRandomTimer(
            dino->gameObject(), [this] { BlinkGuideDino(); }, 3, 6);
    App::Audio().Play("bgm_choice", true, 1, 1);
    if (auto* dino = skel_jianlong.get()) {
        // The object is remembered apart from the skeleton, so the click handler can be taken off
        // without going through the skeleton handle.
        m_ClickObject = &dino->gameObject();
        m_ClickToken =
            engine::UIEventListener::Get(dino->gameObject()).onClick.add(this, [this](engine::GameObject& g) {
                OnGuideDinoClick(g);
            });
    }
    App::Tool().AddRandomTimer(
        gameObject(), [this] { DozeGuideDino(); }, 4, 6);
}

// Both handlers capture this object, so they must go before it does. A token of 0 means nothing is
// subscribed, which covers a click handler that OnTap has already removed.
void ChooseSceneController::OnDestroy() {
    if (auto* tap = m_Tap.get(); tap && m_TapToken) tap->onTap.remove(m_TapToken);
    m_TapToken = 0;
    if (auto* obj = m_ClickObject.get(); obj && m_ClickToken)
        if (auto* l = obj->getComponent<engine::UIEventListener>()) l->onClick.remove(m_ClickToken);
    m_ClickToken = 0;
}

void ChooseSceneController::RaiseStations() {
    for (auto& h : carFoundations)
        if (auto* f = h.get()) engine::tween::moveY(*f, 1.2f, 2.5f, engine::Space::Self);
    for (auto& h : elevatorPoints)
        if (auto* e = h.get()) engine::tween::moveY(*e, 0.65f, 2.5f, engine::Space::Self).startAt(0.3f);
}

engine::Routine ChooseSceneController::IE_RaiseCars() {
    // Longer than the 2.5 s rise started by RaiseStations, so the first hop does not fall into it.
    co_await engine::WaitForSeconds(3);
    for (;;) {
        int i = DrawFromBag(m_HopBag);
        // The list may hold fewer than five cars; a number beyond its end skips this hop but still
        // waits. The move is relative: a car at height 1 goes to 1.5.
        if (i < static_cast<int>(cars.size()))
            if (auto* car = cars[i].get())
                engine::tween::moveY(*car, 0.5f, 0.5f, engine::Space::Self).relative();
        co_await engine::WaitForSeconds(engine::Random::range(4.0f, 6.0f));
    }
}

engine::Routine ChooseSceneController::IE_RaiseRandomCar() {
    co_await engine::WaitForSeconds(2);
    for (;;) {
        // The bag must hold only 0 to 4, because the number indexes the five action sounds below.
        int a = DrawFromBag(m_ActionBag);
        StartAction(a);
        App::Audio().Play(kActionSounds[a], false, 1, 1);
        // Shorter than the sweeper and plough actions, which take at least 3 s, so different
        // machines move at the same time.
        co_await engine::WaitForSeconds(1.5f);
    }
}

void ChooseSceneController::StartAction(int a) {
    switch (a) {
        case 0:
            PlayHammerAction();
            break;
        case 1:
            PlaySweeperAction();
            break;
        case 2:
            PlayGarbageArmAction();
            break;
        case 3:
            PlayForkliftAction();
            break;
        case 4:
            PlayPloughAction();
            break;
        default:
            break;
    }
}

void ChooseSceneController::PlayHammerAction() { StartRoutine("IE_Hammer", IE_Hammer()); }
void ChooseSceneController::PlaySweeperAction() { StartRoutine("IE_Sweeper", IE_Sweeper()); }
void ChooseSceneController::PlayGarbageArmAction() { StartRoutine("IE_GarbageArm", IE_GarbageArm()); }
void ChooseSceneController::PlayForkliftAction() { StartRoutine("IE_Forklift", IE_Forklift()); }
void ChooseSceneController::PlayPloughAction() { StartRoutine("IE_Plough", IE_Plough()); }

engine::Routine ChooseSceneController::IE_Hammer() {
    using engine::Ease;
    using engine::Space;
    if (auto* a = chuicheArm.get()) engine::tween::moveX(*a, 6.8f, 0.3f, Space::Self).ease(Ease::OutBack);
    if (auto* a = chuicheArm2.get()) engine::tween::moveX(*a, 5.03f, 0.3f, Space::Self).ease(Ease::OutBack);
    // Matches the length of the outward move, so the slower return starts once both parts have
    // arrived. The handles are read again afterwards because the objects may have gone during the
    // wait.
    co_await engine::WaitForSeconds(0.3f);
    if (auto* a = chuicheArm.get()) engine::tween::moveX(*a, 5.46f, 0.5f, Space::Self);
    if (auto* a = chuicheArm2.get()) engine::tween::moveX(*a, 4.24f, 0.5f, Space::Self);
}

engine::SkeletonAnimation* ChooseSceneController::SweeperSkeleton() const {
    if (cars.empty()) return nullptr;
    // Follows child positions, not names: first child, its first child, then that one's fourth.
    // Reordering the car's children in the scene makes this return null or another object's
    // skeleton.
    engine::GameObject* o = childOf(childOf(childOf(cars[0].get(), 0), 0), 3);
    return o ? o->getComponent<engine::SkeletonAnimation>() : nullptr;
}

engine::SkeletonAnimation* ChooseSceneController::PloughSkeleton() const {
    engine::GameObject* o = childOf(chanxuecheNode1.get(), 2);
    return o ? o->getComponent<engine::SkeletonAnimation>() : nullptr;
}

engine::Routine ChooseSceneController::IE_Sweeper() {
    // A full relative turn with linear easing ends at the angle it started from, so the restart
    // shows no jump. The loop has no end of its own and needs the kill by id at the end of this
    // routine.
    if (auto* brush = saodicheWasherNode.get())
        engine::tween::rotate(*brush, {0, 0, -360}, 1, engine::RotateMode::Fast, engine::Space::Self)
            .relative()
            .ease(engine::Ease::Linear)
            .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
            .id(kSweeperTweenId);
    if (auto* s = SweeperSkeleton()) {
        // The first call replaces what plays on track 0, and the second queues the loop to follow
        // when the opening animation ends.
        s->SetAnimation(0, "starting1", false);
        s->AddAnimation(0, "running1", true, 0);
    }
    co_await engine::WaitForSeconds(3);
    if (auto* s = SweeperSkeleton()) s->SetAnimation(0, "ending1", false);
    engine::tween::kill(kSweeperTweenId);
}

engine::Routine ChooseSceneController::IE_GarbageArm() {
    using engine::Space;
    if (auto* arm = lajicheArm.get())
        engine::tween::rotate(*arm, {0, 0, -25}, 1, engine::RotateMode::Fast, Space::Self);
    // The arm turns for 1 s, which leaves 0.2 s of rest before the claw moves.
    co_await engine::WaitForSeconds(1.2f);
    if (auto* claw = childOf(lajicheArm.get(), 5))
        engine::tween::rotate(*claw, {0, 0, 5}, 0.25f, engine::RotateMode::Fast, Space::Self)
            .loops(2, engine::LoopType::Yoyo);
    // The claw's two yoyo passes take 2 * 0.25 = 0.5 s, so it is back in place 0.2 s before the
    // arm returns. The whole action lasts 1.2 + 0.7 + 1 = 2.9 s.
    co_await engine::WaitForSeconds(0.7f);
    if (auto* arm = lajicheArm.get())
        engine::tween::rotate(*arm, {0, 0, 0}, 1, engine::RotateMode::Fast, Space::Self);
}

engine::Routine ChooseSceneController::IE_Forklift() {
    using engine::Ease;
    if (auto* fork = chacheArm.get())
        engine::tween::moveY(*fork, 2, 1, engine::Space::Self).ease(Ease::InCubic);
    // The fork rises for 1 s and rests at the top for 0.3 s before it comes down.
    co_await engine::WaitForSeconds(1.3f);
    if (auto* fork = chacheArm.get())
        engine::tween::moveY(*fork, 0, 1, engine::Space::Self).ease(Ease::InCubic);
}

engine::Routine ChooseSceneController::IE_Plough() {
    using engine::RotateMode;
    using engine::Space;
    engine::GameObject* node = chanxuecheNode1.get();
    if (node) engine::tween::rotate(*node, {0, 0, 0}, 1, RotateMode::Fast, Space::Self);
    if (auto* c0 = childOf(node, 0)) engine::tween::rotate(*c0, {0, 0, 0}, 1, RotateMode::Fast, Space::Self);
    if (auto* s = PloughSkeleton()) {
        s->SetAnimation(0, "start2", false);
        s->AddAnimation(0, "normal2", true, 0);
    }
    co_await engine::WaitForSeconds(3);
    if (auto* s = PloughSkeleton()) s->SetAnimation(0, "end2", false);
    // Fetched again because the object may have been destroyed during the 3 s wait, which would
    // leave the old pointer dangling.
    node = chanxuecheNode1.get();
    // Ends at 20 and -7 degrees, the pose from which a later run turns both parts back to 0.
    if (node) engine::tween::rotate(*node, {0, 0, 20}, 1, RotateMode::Fast, Space::Self);
    if (auto* c0 = childOf(node, 0)) engine::tween::rotate(*c0, {0, 0, -7}, 1, RotateMode::Fast, Space::Self);
}

void ChooseSceneController::PlayDino(const std::string& once) {
    if (auto* dino = skel_jianlong.get()) {
        dino->SetAnimation(0, once, false);
        dino->AddAnimation(0, kBreathe, true, 0);
    }
}

void ChooseSceneController::BlinkGuideDino() {
    auto* dino = skel_jianlong.get();
    // A blink never cuts off a doze or the happy animation; it is dropped, not postponed.
    if (!dino || dino->currentAnimationName(0) != kBreathe) return;
    PlayDino(kBlink);
}

// Takes the same path as a click, so timer and clicks share one minimum gap between dozes.
void ChooseSceneController::DozeGuideDino() {
    if (auto* dino = skel_jianlong.get()) OnGuideDinoClick(dino->gameObject());
}

void ChooseSceneController::OnGuideDinoClick(engine::GameObject&) {
    auto* dino = skel_jianlong.get();
    const double now = engine::Time::time();
    // The gap counts from the last doze that really played. Refused clicks do not move
    // m_LastDozeTime and so cannot put the next doze off.
    if (!dino || now - m_LastDozeTime <= kDozeGap || dino->currentAnimationName(0) != kBreathe) return;
    App::Audio().PlayRandom({"player_doze1", "player_doze2"}, false);
    PlayDino(kDoze);
    m_LastDozeTime = now;
}

void ChooseSceneController::SelectStation(int index) {
    App::Audio().Play("choice", false, 1, 1);
    // An index without a car still plays the sound and only skips the bounce.
    if (index >= 0 && index < static_cast<int>(cars.size()))
        if (auto* car = cars[index].get()) App::Tool().PlayBounce(*car, 0);
}

void ChooseSceneController::OnTap(const engine::TapEvent& tap) {
    engine::GameObject* hit = tap.object();
    if (!hit || m_Tapped) return;
    // Only the five level keys are scene keys: anything else the pick may see (the dinosaur's
    // click collider, scenery) is ignored and the screen carries on.
    const std::string key = hit->name();
    std::optional<int> index = StationIndex(key);
    if (!index) return;
    // Checked before anything is stopped or unsubscribed, so after a choice without a scene the
    // actions go on and another station can be tapped.
    if (!engine::Runtime::current().scenes().exists(key)) {
        SelectStation(*index);
        engine::Log::warning("ChooseSceneController: the level \"" + key +
                             "\" has no scene yet; the choice stays open");
        return;
    }
    // Ends the drawing of new machine actions only; the car hops of IE_RaiseCars are not stopped
    // here.
    StopRoutine("IE_RaiseRandomCar");
    SelectStation(*index);
    // Without its handler, a click on the dinosaur during the load delay no longer starts a doze.
    if (auto* obj = m_ClickObject.get(); obj && m_ClickToken)
        if (auto* l = obj->getComponent<engine::UIEventListener>()) l->onClick.remove(m_ClickToken);
    m_ClickToken = 0;
    App::Audio().PlayRandom({"happy1", "happy2", "happy3", "happy4"}, false);
    PlayDino(kHappy);
    App::Level().LoadScene(key, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
    // Makes OnTap ignore further taps, so a second one during kLoadDelay cannot request another
    // scene.
    m_Tapped = true;
}

}  // namespace game
