// Flow of the recycling plant: the truck's delivery, the choice of a pile, the claw's carry into
// the smasher, the smashing, the camera pan and the end of each pile cycle.
#include "game/levels/villageend/scene4_end_manager.h"

#include <string>

#include "engine/anim/legacy_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Ease;
using engine::Space;
using engine::WaitForSeconds;

engine::GameObject* childAt(engine::GameObject* obj, size_t i) {
    // A null parent gives null, so claw() can pass the result of carriage() straight in.
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}

void moveCamera(engine::Vec3 to, float seconds) {
    if (engine::Camera* cam = engine::Camera::main()) engine::tween::move(cam->gameObject(), to, seconds);
}

// Each loop snaps back to its start angle, so a half turn looks unbroken only on a shape that
// repeats every 180 degrees.
void spinForever(engine::GameObject& obj, float angle, float seconds) {
    engine::tween::rotateZ(obj, angle, seconds, engine::RotateMode::Fast, Space::Self)
        .ease(Ease::Linear)
        .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
}
}  // namespace

// Maps an index of lajidui to the sound of its landing; a new pile needs a case here to be heard.
const char* Scene4EndManager::ImpactSound(int pile) {
    switch (pile) {
        case 0:
            return "washer";
        case 1:
            return "microwave";
        case 2:
        case 3:
            return "orange_res";
        case 4:
            return "red_res";
        default:
            return "";
    }
}

void Scene4EndManager::Awake() {
    m_userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    // The level goes on without input: SetTapInput and the magnet methods test this handle before
    // they use it.
    if (!m_userInput) engine::Log::error("Scene4EndManager on '" + name() + "': no UserInput on its object");
    objectOnChuansongdai = false;
}

void Scene4EndManager::Start() {
    App::Audio().Play("gear_loop", true, 1, 1);
    if (auto* p = m_player.get()) p->SetDrive();
    if (auto* belt = chuansongdai.get())
        engine::tween::moveX(*belt, 2, 2, Space::Self)
            .relative()
            .ease(Ease::Linear)
            .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
    if (auto* rollers = chuansongGunlun.get())
        for (auto& roller : rollers->children()) spinForever(*roller, -180, 1);
    for (auto& h : instruments)
        if (auto* dial = h.get())
            engine::tween::rotateZ(*dial, engine::Random::range(70.0f, 110.0f),
                                   engine::Random::range(4.0f, 7.0f), engine::RotateMode::Beyond360,
                                   Space::Self)
                .relative()
                .ease(Ease::OutBack)
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // The two gears turn in opposite directions at the same speed, half a turn in 0.5 s.
    if (auto* g = chilunL.get()) spinForever(*g, -180, 0.5f);
    if (auto* g = chilunR.get()) spinForever(*g, 180, 0.5f);
    StartRoutine("IE_TruckDeliversRubbish", IE_TruckDeliversRubbish());
}

// The recogniser's handler refers to this object, so it is removed before the object goes. If
// tapping is already off the call does nothing.
void Scene4EndManager::OnDestroy() { SetTapInput(false); }

// ---- delivery ----

void Scene4EndManager::MoveTruck(float x, float seconds, bool linear) {
    engine::GameObject* truck = Lajiche.get();
    if (!truck) return;
    auto t = engine::tween::moveX(*truck, x, seconds);
    if (linear) t.ease(Ease::Linear);
}

void Scene4EndManager::TurnWheels(float angle, float seconds, bool linear) {
    for (auto& h : wheels)
        if (auto* w = h.get()) {
            // This mode keeps angles above 360 as real turns, so 1080 means three full rotations
            // and not a return to 0.
            auto t = engine::tween::rotateZ(*w, angle, seconds, engine::RotateMode::Beyond360, Space::Self);
            if (linear) t.ease(Ease::Linear);
        }
}

// Takes a pile off the truck and lets it fall. A bad index or an empty slot is logged and returns
// null before any state changes.
engine::GameObject* Scene4EndManager::DropPile(int index, float x, const char* dropSound) {
    engine::GameObject* pile = index >= 0 && index < static_cast<int>(lajidui.size())
                                   ? lajidui[static_cast<size_t>(index)].get()
                                   : nullptr;
    if (!pile) {
        engine::Log::warning("Scene4EndManager: no rubbish pile " + std::to_string(index) + " to drop");
        return nullptr;
    }
    // IsPileToChoose accepts only piles marked here, so a pile that was never dropped cannot be
    // tapped into a cycle.
    m_delivered[static_cast<size_t>(index)] = true;
    pile->setActive(true);
    // Detached with its world position kept, or the pile would drive on with the truck.
    pile->transform().setParent(nullptr, true);
    engine::tween::moveX(*pile, x, 0.8f);
    // A dynamic body falls and a non-trigger collider lands; both are needed for the pile to come
    // to rest on the ground.
    if (auto* body = pile->getComponent<engine::Rigidbody2D>())
        body->bodyType = engine::RigidbodyType2D::Dynamic;
    if (auto* c = pile->getComponent<engine::Collider2D>()) c->isTrigger = false;
    App::Audio().Play(dropSound, false, 1, 1);
    return pile;
}

// One stop of the truck, lasting 1 s; the caller awaits it before driving on. The landing sound
// comes 0.7 s after the drop. The idle sound is left looping, and the caller stops it when the
// truck moves again.
engine::Routine Scene4EndManager::IE_BrakeAndDrop(int pile, float x, const char* dropSound) {
    MgrAudio& audio = App::Audio();
    audio.StopLater("truck_high_speed", 0);
    audio.PlayRandom({"brake4", "brake5", "brake6"}, false);
    audio.Play("truck_idle", true, 1, 1);
    DropPile(pile, x, dropSound);
    co_await WaitForSeconds(0.7);
    audio.PlayDetached(ImpactSound(pile), 1, 1);
    co_await WaitForSeconds(0.3);
}

// Plays the whole delivery as one fixed timeline, and tapping opens after about 11.75 s. Sounds,
// tweens and waits are matched by hand, so a changed duration has to be followed through the waits
// after it.
engine::Routine Scene4EndManager::IE_TruckDeliversRubbish() {
    MgrAudio& audio = App::Audio();
    auto* clip = Lajiche ? Lajiche->getComponent<engine::Animation>() : nullptr;
    engine::Handle<engine::Animation> clipH(clip);

    MoveTruck(kTruckStopX[0], 4, false);
    audio.Play("truck_high_speed", true, 1, 1);
    TurnWheels(1080, 4, false);
    // Half a second shorter than the drive, so the lift starts while the truck is still rolling to
    // a halt.
    co_await WaitForSeconds(3.5);

    audio.StopLater("truck_high_speed", 0);
    audio.Play("truck_idle", false, 1, 1);
    if (auto* a = clipH.get()) a->Play(kReleaseClip);
    audio.Play("car_lift", false, 1, 1);
    co_await WaitForSeconds(1.35);

    // Freezes the clip 1.35 s in, which keeps the truck in its tipped pose through all three
    // drops; setting the speed back to 1 later plays the rest.
    if (auto* a = clipH.get()) a->setSpeed(kReleaseClip, 0);
    DropPile(0, kPileDropX[0], "drop_one");
    co_await WaitForSeconds(0.7);
    audio.PlayDetached(ImpactSound(0), 1, 1);
    co_await WaitForSeconds(0.3);

    audio.Play("truck_high_speed", true, 1, 1);
    MoveTruck(kTruckStopX[1], 1, false);
    TurnWheels(-270, 1, false);
    co_await WaitForSeconds(1);

    // Awaiting the started routine holds the timeline until the stop is over; without it the truck
    // would leave during the drop.
    co_await StartRoutine(IE_BrakeAndDrop(engine::Random::range(1, 3), kPileDropX[1], "drop_two"));

    MoveTruck(kTruckStopX[2], 1, false);
    audio.StopLater("truck_idle", 0);
    audio.Play("truck_high_speed", true, 1, 1);
    TurnWheels(-270, 1, false);
    co_await WaitForSeconds(1);

    co_await StartRoutine(IE_BrakeAndDrop(engine::Random::range(3, 5), kPileDropX[2], "drop_three"));

    if (auto* a = clipH.get()) a->setSpeed(kReleaseClip, 1);
    if (auto* p = m_player.get()) {
        p->SetIdle();
        p->PlayHappy();
    }
    co_await WaitForSeconds(0.5);

    audio.Play("car_return", false, 1, 1);
    co_await WaitForSeconds(1.4);

    if (auto* p = m_player.get()) p->SetDrive();
    MoveTruck(kTruckLeaveX, 2, true);
    TurnWheels(-1080, 2, true);
    audio.StopLater("truck_idle", 0);
    audio.Play("truck_high_speed", true, 1, 1);
    // Piles can be chosen as soon as the truck starts to leave; the rest of the routine only
    // handles its exit, its sounds and the hint.
    SetTapInput(true);
    co_await WaitForSeconds(2);

    audio.StopLater("truck_high_speed", 0);
    audio.Play("truck_idle", false, 1, 1);
    co_await WaitForSeconds(1);

    if (!fingerGuides.empty())
        if (auto* hint = fingerGuides[0].get())
            StartRoutine("IE_IdleHint", IE_IdleHint(*hint, kIdleHintSeconds));
}

// ---- choosing a pile ----

void Scene4EndManager::SetTapInput(bool on) {
    UserInput* input = m_userInput.get();
    // Without a recogniser the state is left unchanged, so a later call can still succeed. The
    // equality test keeps the handler from being added twice.
    if (on == m_tapOn || !input || !input->tapRecognizer) return;
    m_tapOn = on;
    if (on)
        input->tapRecognizer->onTap.add(this, &Scene4EndManager::OnTapRubbish);
    else
        input->tapRecognizer->onTap.remove(this, &Scene4EndManager::OnTapRubbish);
}

// A pile can be chosen once: it has to be active, not about to be destroyed, dropped by the truck
// and not yet used. Objects that are not in lajidui give false.
bool Scene4EndManager::IsPileToChoose(const engine::GameObject* pile) const {
    if (!pile || !pile->activeInHierarchy() || pile->isPendingDestroy()) return false;
    for (size_t i = 0; i < lajidui.size() && i < kPileSlots; ++i)
        if (lajidui[i].get() == pile) return m_delivered[i] && !m_handled[i];
    return false;
}

void Scene4EndManager::OnTapRubbish(const engine::TapEvent& tap) {
    engine::GameObject* target = tap.object();
    if (!target) return;
    // Only a pile's own tap target starts a cycle; anything else (a root object, scenery, a pile
    // already smashed) is ignored so that every cycle handles one of the delivered piles.
    engine::GameObject* pile = target->parent();
    if (!IsPileToChoose(pile)) return;
    // Marked at the tap and not at the end of the cycle, so the same pile can never start a second
    // one.
    for (size_t i = 0; i < lajidui.size() && i < kPileSlots; ++i)
        if (lajidui[i].get() == pile) m_handled[i] = true;

    PlayClickFeedback(*pile);
    if (!fingerGuides.empty())
        if (auto* hint = fingerGuides[0].get()) RemoveFingerGuide<FingerGuideClick>(*hint);
    selectedObject = pile;
    // The pile stops catching taps while the claw carries it.
    if (auto* box = pile->getComponentInChildren<engine::BoxCollider>()) box->setEnabled(false);

    // The pile's position is passed by value, so the claw goes to where the pile lay when it was
    // tapped. The camera routine runs beside this one and is tied to it only by its timing.
    StartRoutine("IE_GrabPile", IE_GrabPile(pile->transform().position()));
    StartRoutine("IE_CameraFollowsPile", IE_CameraFollowsPile());
    SetBeltRunning(true);
    engine::Handle<Scene4EndManager> self(this);
    // The magnet wakes up later than the tap, by a delay and not by a signal from the smasher.
    App::Tool().DelayCall(*this, kMagnetAfterTap, [self] {
        if (self) self->EnableMagnet();
    });
    // One cycle at a time: tapping stays off until IE_NextPile turns it on again.
    SetTapInput(false);
    // Has to be reset before the repeated check begins, or the result of the previous cycle would
    // end this one at its first check.
    m_beltClear = false;
    InvokeRepeating("CheckPileDone", kCheckFirst, kCheckEvery);
}

// ---- the claw and the smasher ----

engine::GameObject* Scene4EndManager::carriage() const { return childAt(jixieshoubi.get(), 0); }
engine::GameObject* Scene4EndManager::claw() const { return childAt(carriage(), 0); }

// The arms mirror each other: closed is 20 and -20 degrees, open is 0. IE_GrabPile first spreads
// them to -10 and 10, so the grip closes through 30 degrees on each side.
void Scene4EndManager::SetClawClosed(bool closed) {
    const float a = closed ? 20.0f : 0.0f;
    if (auto* l = armL.get()) engine::tween::rotate(*l, {0, 0, a}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* r = armR.get()) engine::tween::rotate(*r, {0, 0, -a}, 1, engine::RotateMode::Fast, Space::Self);
}

// Carries the pile in fixed steps: 1.5 s across, 1.5 s down, 1 s to grip, 1.5 s up and 1.5 s over
// to the smasher, so it lets go at 7 s. The moves towards the pile use world coordinates, as p
// does; the lift and the carry use local ones.
engine::Routine Scene4EndManager::IE_GrabPile(engine::Vec3 p) {
    App::Audio().Play("rob_dispenser", false, 1, 1);
    if (auto* c = carriage()) engine::tween::moveX(*c, p.x, 1.5f);
    co_await WaitForSeconds(1.5);

    if (auto* c = claw()) engine::tween::moveY(*c, p.y + 0.5f, 1.2f).ease(Ease::Linear);
    if (auto* l = armL.get())
        engine::tween::rotate(*l, {0, 0, -10}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* r = armR.get()) engine::tween::rotate(*r, {0, 0, 10}, 1, engine::RotateMode::Fast, Space::Self);
    co_await WaitForSeconds(1.5);

    SetClawClosed(true);
    // A copy of the handle keeps this routine on its own pile even if selectedObject changes
    // during the waits.
    engine::Handle<engine::GameObject> pile = selectedObject;
    if (auto* obj = pile.get()) {
        obj->transform().setParent(claw(), true);
        if (auto* body = obj->getComponent<engine::Rigidbody2D>()) {
            // A kinematic body with no speed left follows the claw; a dynamic one would go on
            // falling while it is carried.
            body->bodyType = engine::RigidbodyType2D::Kinematic;
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
    }
    co_await WaitForSeconds(1);

    if (auto* c = claw()) engine::tween::moveY(*c, kClawLiftedY, 1.2f, Space::Self).ease(Ease::Linear);
    co_await WaitForSeconds(1.5);

    if (auto* c = carriage()) engine::tween::moveX(*c, kCarriageOverSmasher, 1.5f, Space::Self);
    co_await WaitForSeconds(1.5);

    SetClawClosed(false);
    if (auto* obj = pile.get()) {
        // Constraints are lifted so that the pile can move and turn freely when it drops;
        // IE_SmashPile makes the body dynamic again.
        if (auto* body = obj->getComponent<engine::Rigidbody2D>())
            body->constraints = engine::RigidbodyConstraints2D::None;
        obj->transform().setParent(nullptr, true);
        StartRoutine("IE_SmashPile", IE_SmashPile(pile));
    }
}

void Scene4EndManager::StartSmashFog() {
    if (auto* fog = m_smashFog.get()) fog->SetAnimation(0, "use_this", true);
}

void Scene4EndManager::StopSmashFog() {
    // The same animation is set again without looping, so the fog plays through once more and does
    // not repeat.
    if (auto* fog = m_smashFog.get()) fog->SetAnimation(0, "use_this", false);
}

void Scene4EndManager::SmashSelected() {
    if (selectedObject) StartRoutine("IE_SmashPile", IE_SmashPile(selectedObject));
}

void Scene4EndManager::StartSmashFogAfter(float delay) {
    engine::Handle<Scene4EndManager> self(this);
    App::Tool().DelayCall(*this, delay, [self] {
        if (self) self->StartSmashFog();
    });
}

// Lets the pile fall for 1 s, starts the machine, shakes the pile under fog from 1.7 s and breaks
// it at 3.2 s. The pile is looked up through its handle after each wait, so a destroyed pile skips
// its own steps while sounds, fog and gears still run.
engine::Routine Scene4EndManager::IE_SmashPile(engine::Handle<engine::GameObject> pile) {
    if (auto* obj = pile.get())
        if (auto* body = obj->getComponent<engine::Rigidbody2D>())
            body->bodyType = engine::RigidbodyType2D::Dynamic;
    co_await WaitForSeconds(1);

    App::Audio().Play("dispenser", false, 1, 1);
    co_await WaitForSeconds(0.7);

    StartSmashFog();
    App::Audio().Play("break_res", false, 1, 1);
    const engine::ShakeOptions shake{.vibrato = 5, .randomness = 90, .snapping = false, .fadeOut = true};
    if (auto* obj = pile.get()) {
        engine::tween::shakePosition(*obj, 3, 0.3f, shake);
        engine::tween::shakeRotation(*obj, 3, 30, shake);
    }
    co_await WaitForSeconds(1.5);

    StopSmashFog();
    // The parts are collected before the first is detached, because detaching shifts the indices
    // of the remaining children.
    std::vector<engine::Handle<engine::GameObject>> parts;
    if (auto* obj = pile.get()) {
        // The pile's own body and collider go first, so the loose parts do not collide with the
        // shell they came from.
        if (auto* body = obj->getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
        if (auto* c = obj->getComponent<engine::Collider2D>()) engine::Destroy(c);
        const size_t n = obj->transform().childCount();
        // The last child is left on the pile: with 5 children, 0 to 3 become parts. Writing i + 1
        // < n also handles a pile with no children, where n - 1 would wrap round to a huge number.
        for (size_t i = 0; i + 1 < n; ++i) parts.emplace_back(obj->transform().child(i));
    }
    if (auto* g = gearL.get())
        engine::tween::moveX(*g, -1, 1.5f, Space::Self).relative().loops(8, engine::LoopType::Yoyo);
    if (auto* g = gearR.get())
        engine::tween::moveX(*g, 1, 1.5f, Space::Self).relative().loops(8, engine::LoopType::Yoyo);
    for (auto& h : parts) {
        // Tested on each turn because a part can disappear during the waits of the earlier ones.
        if (auto* part = h.get()) {
            part->transform().setParent(nullptr, true);
            if (auto* c = part->getComponent<engine::Collider2D>()) c->setEnabled(true);
            if (auto* body = part->getComponent<engine::Rigidbody2D>())
                body->bodyType = engine::RigidbodyType2D::Dynamic;
        }
        // Spreads the parts out: ten of them take 1.5 s to come loose.
        co_await WaitForSeconds(0.15);
    }
}

// ---- camera, belt and the end of a cycle ----

engine::Routine Scene4EndManager::IE_CameraFollowsPile() {
    // Timed against IE_GrabPile and IE_SmashPile: the camera leaves at 6 s, just before the claw
    // opens at 7 s, and arrives at 9 s. It moves on to the belt at 11 s, after the pile has broken
    // at about 10.2 s.
    co_await WaitForSeconds(6);
    moveCamera(kCameraAtSmasher, 3);
    co_await WaitForSeconds(5);
    moveCamera(kCameraAtBelt, 3);
}

void Scene4EndManager::SetBeltRunning(bool on) {
    if (on) {
        StartRoutine("IE_BeltSound", IE_BeltSound());
        return;
    }
    // Stopped before the sounds, because a routine still in its first 1.3 s would otherwise start
    // the loop after the belt has halted.
    StopRoutine("IE_BeltSound");
    App::Audio().StopLater("conveyor_belt_start", 0);
    App::Audio().StopLater("conveyor_belt_loop", 0);
    App::Audio().Play("conveyor_belt_end", false, 1, 1);
}

engine::Routine Scene4EndManager::IE_BeltSound() {
    App::Audio().Play("conveyor_belt_start", false, 1, 1);
    co_await WaitForSeconds(1.3);
    App::Audio().Play("conveyor_belt_loop", true, 1, 1);
}

// Called again and again after a tap. While the belt is not known to be clear, a call only starts
// a watch; once a watch has set m_beltClear, the next call closes the cycle.
void Scene4EndManager::CheckPileDone() {
    if (!m_beltClear) {
        StartRoutine("IE_WatchBeltClear", IE_WatchBeltClear());
        return;
    }
    // Cancelled before the branches, so a cycle is closed only once.
    CancelInvoke("CheckPileDone");
    // The number is raised after the branch, so the test still sees its value for the cycle that
    // is ending.
    if (m_pileNumber < kPiles) {
        StartRoutine("IE_NextPile", IE_NextPile());
    } else {
        SetFingerDownDetector(false);
        // Whatever the magnet still holds is sent to the bin at the end of the last cycle too.
        ReleaseMagnet();
        engine::Log::info("Game Over");
        engine::Handle<Scene4EndManager> self(this);
        App::Tool().DelayCall(*this, 0, [self] {
            if (self) self->FinishLevel();
        });
    }
    ++m_pileNumber;
}

// The belt counts as clear after kWatchCount waits of kWatchStep in a row. If something is seen on
// the belt, the routine ends without setting m_beltClear and its count is lost, so the next
// CheckPileDone begins again from zero.
engine::Routine Scene4EndManager::IE_WatchBeltClear() {
    int clearChecks = 0;
    while (!objectOnChuansongdai) {
        co_await WaitForSeconds(kWatchStep);
        if (++clearChecks >= kWatchCount) {
            m_beltClear = true;
            co_return;
        }
    }
}

// Returns the camera and then opens the next choice, about 4.5 s after the cycle closed, when the
// 3.5 s camera move has finished.
engine::Routine Scene4EndManager::IE_NextPile() {
    co_await WaitForSeconds(1);
    moveCamera(kCameraHome, 3.5f);
    // Input goes off before the release. As m_beltClear is already true, IE_UnloadMagnet will not
    // turn it on again when the crane gets home.
    SetMagnetInput(false);
    ReleaseMagnet();
    co_await WaitForSeconds(3.5);
    co_await engine::WaitForFixedUpdate{};
    SetTapInput(true);
}

void Scene4EndManager::FinishLevel() {
    // Logged before the scene change is requested, while this level is still the current one.
    LogEndAnalytics();
    App::Level().LoadScene(nextSceneName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
using M = Scene4EndManager;
// Registers the class under the names used as text elsewhere, so renaming a member means deciding
// whether its string changes too.
const engine::Registrar<M> reg("Scene4EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("Lajiche", &M::Lajiche)
        .field("m_player", &M::m_player)
        .field("wheels", &M::wheels)
        .field("chuansongdai", &M::chuansongdai)
        .field("chuansongGunlun", &M::chuansongGunlun)
        .field("instruments", &M::instruments)
        .field("jixieshoubi", &M::jixieshoubi)
        .field("armL", &M::armL)
        .field("armR", &M::armR)
        .field("chilunL", &M::chilunL)
        .field("chilunR", &M::chilunR)
        .field("selectedObject", &M::selectedObject)
        .field("magnetNode1", &M::magnetNode1)
        .field("magnetNode2", &M::magnetNode2)
        .field("lajidui", &M::lajidui)
        .field("m_smashFog", &M::m_smashFog)
        .field("gearL", &M::gearL)
        .field("gearR", &M::gearR)
        .field("fingerGuides", &M::fingerGuides)
        .field("magnet", &M::magnet);
    // Invoke and InvokeRepeating are given CheckPileDone and StartMagnetPulse as strings, which
    // have to match the names here.
    t.method("CheckPileDone", &M::CheckPileDone)
        .method("StartMagnetPulse", &M::StartMagnetPulse)
        .method("EnableMagnet", &M::EnableMagnet)
        .method("FinishLevel", &M::FinishLevel)
        .method("SmashSelected", &M::SmashSelected);
    t.required("Lajiche")
        .required("jixieshoubi")
        .required("magnetNode1")
        .required("magnetNode2")
        .required("magnet");
    // The delivery addresses piles by fixed index and the hint uses fingerGuides[0], which is why
    // both lists have a minimum size.
    t.minSize("lajidui", M::kPileSlots).minSize("fingerGuides", 1);
    // Returns a message when the value is unusable and nullopt when it is fine; FinishLevel has no
    // other scene to load if the name is empty.
    t.check("nextSceneName", [](const M& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
