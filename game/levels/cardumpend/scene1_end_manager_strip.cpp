// Stripping of the scrap car: taps on its parts, the reaction by part name, the small claw's
// trips with a one-part queue, and the start of the press phase once the car is bare.
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/point_hint.h"
#include "game/framework/levelbase/tween_effects.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardumpend/scene1_car.h"
#include "game/levels/cardumpend/scene1_end_manager.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

const engine::Vec3 kSmallClawRest{13.35f, 2, 0};
// Degrees each jaw turns: child 0 of the claw by +30 and child 1 by -30 to close, both back to 0
// to open.
constexpr float kJawGrip = 30;

// Returns null for a missing object as well as for an index past the last child, so callers can
// pass an unchecked handle's pointer and need a single test.
engine::GameObject* childAt(engine::GameObject* obj, size_t i) {
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}

void StopHintOn(engine::GameObject& part) {
    if (auto* hintObj = childAt(&part, 0))
        if (auto* hint = hintObj->getComponent<PointHint>()) hint->StopPulse();
}

// Switches the part's colliders on and makes them solid (they are pick-only triggers until cut).
void MakeSolid(engine::GameObject& part) {
    for (auto* c : part.getComponents<engine::Collider2D>()) {
        c->setEnabled(true);
        c->isTrigger = false;
    }
}

// Unparents the part before its body turns Dynamic, so physics moves it on its own and no longer
// as a child of the claw or the car.
void Drop(engine::GameObject& part) {
    part.transform().setParent(nullptr, true);
    if (auto* body = part.getComponent<engine::Rigidbody2D>())
        body->bodyType = engine::RigidbodyType2D::Dynamic;
}
}  // namespace

// A repeated call returns at once, which keeps a second tap handler from being added. The flag is
// set only after the tap input was found, so a call that failed can be tried again; EnableParts
// then runs a second time.
void Scene1EndManager::BeginDismantling() {
    if (m_dismantling) return;
    if (Scene1Car* record = car()) record->EnableParts();
    UserInput* input = m_userInput.get();
    if (!input || !input->tapRecognizer) {
        engine::Log::error("Scene1EndManager: no tap input to strip the car with");
        return;
    }
    m_dismantling = true;
    m_tapToken = input->tapRecognizer->onTap.add(this, [this](const engine::TapEvent& e) { OnTapPart(e); });
}

void Scene1EndManager::OnTapPart(const engine::TapEvent& tap) {
    engine::GameObject* o = tap.object();
    if (!o || o->name() == kConveyorName) return;
    // The handlers put an underscore before the name of a part they have taken on. Such a part
    // gives no click or shake here, and DismantlePart no longer matches it.
    if (!o->name().starts_with("_")) {
        App::Audio().PlayDetached("click", 1, 1);
        TweenEffects::PlayShake(*o, 0);
    }
    if (!m_graspBusy) {
        // Only parts go: anything else that can be tapped (the car, a tower frame) must stay.
        if (DismantlePart(*o)) engine::Destroy(o, kPartLifetime);
        return;
    }
    if (auto* hint = childAt(o, 0)) App::Tool().PlayBounce(*hint, 0);
    // The queue holds one part: a later tap during the same claw trip replaces the earlier one.
    // IE_SmallGraspRemovePart takes it up when the trip ends.
    m_pendingPart = o;
}

// Picks the handler by exact name and reports whether one ran, which OnTapPart needs to decide on
// destruction. Each handler renames the part, so no further name test may follow a handler call.
bool Scene1EndManager::DismantlePart(engine::GameObject& part) {
    const std::string& n = part.name();
    if (n == kWheel)
        DismantleWheel(part);
    else if (n == kLightRight)
        DismantleLight(part, true);
    else if (n == kLightLeft)
        DismantleLight(part, false);
    else if (n == kCover)
        DismantleCover(part);
    else if (n == kEngine)
        DismantleEngine(part);
    else
        return false;
    return true;
}

void Scene1EndManager::PlayWeld() { App::Audio().PlayRandom({"elect_weld1", "elect_weld2"}, false); }

// Wheels come off without the claw: sparks first, then a fall 1.1 s later. The rename happens at
// once, so a second tap within that time cannot lower wheelNumber twice.
void Scene1EndManager::DismantleWheel(engine::GameObject& wheel) {
    wheel.setName(std::string("_") + kWheel);
    if (wheel.transform().childCount() > 1) {
        for (size_t i : {size_t{1}, size_t{2}})
            if (auto* spark = childAt(&wheel, i)) spark->setActive(true);
        PlayWeld();
    }
    MakeSolid(wheel);
    // The wheel may be destroyed before the delay ends, so the callback holds a handle and tests
    // it. The count drops even if the wheel is gone.
    engine::Handle<engine::GameObject> h(&wheel);
    App::Tool().DelayCall(*this, 1.1f, [this, h] {
        // Plays 0.2 s after the wheel is let go, about 1.3 s after the tap.
        App::Tool().DelayCall(0.2f, [] { App::Audio().Play("tyre_fall", false, 1, 1); });
        if (auto* w = h.get()) Drop(*w);
        if (Scene1Car* record = car()) {
            --record->wheelNumber;
            if (record->IsDismantled()) ShowPressButton(kWheelPressDelay);
        }
    });
    StopHintOn(wheel);
}

// The two lights differ in sound and carrying direction: the right one is heard after 1 s and
// moves by (1, 1), the left one is heard at once and moves by (-1, 1).
void Scene1EndManager::DismantleLight(engine::GameObject& light, bool right) {
    light.setName("_" + light.name());
    engine::Vec3 offset{1, 1, 0};
    if (right) {
        App::Tool().DelayCall(1, [] { PlayLightSound(); });
    } else {
        App::Audio().Play("robotic_arm_light1", false, 1, 1);
        offset = {-1, 1, 0};
    }
    StartRoutine("IE_SmallGraspRemovePart",
                 IE_SmallGraspRemovePart(engine::Handle<engine::GameObject>(&light), offset));
    // Counted when the trip starts, not when the light lands. It must come before
    // PartHandledCommonEnd, which reads the counters to see whether this was the last part.
    if (Scene1Car* record = car()) --record->lightNumber;
    if (auto* spark = childAt(&light, 1)) spark->setActive(true);
    PlayWeld();
    PartHandledCommonEnd(light);
}

void Scene1EndManager::DismantleCover(engine::GameObject& cover) {
    // Set here because the claw routine, which also sets it, starts only after the 1 s opening
    // turn. Without it a tap during that second would be handled at once instead of queued.
    m_graspBusy = true;
    cover.setName(std::string("_") + kCover);
    StopHintOn(cover);
    App::Audio().Play("cover_open", false, 1, 1);
    engine::Handle<engine::GameObject> h(&cover);
    engine::tween::rotate(cover, {0, 0, 45}, 1, engine::RotateMode::Fast, Space::Self)
        .ease(engine::Ease::OutBack)
        .onComplete(*this, [this, h] { OnCoverOpened(h); });
}

void Scene1EndManager::OnCoverOpened(engine::Handle<engine::GameObject> h) {
    engine::GameObject* cover = h.get();
    if (!cover) return;
    if (auto* spark = childAt(cover, 2)) spark->setActive(true);
    PlayWeld();
    // Six seconds is the length of the claw's trip, so the oil runs about when the cover has been
    // carried off and the claw is back, some 7 s after the tap.
    App::Tool().DelayCall(*this, 6, [this] { RunOil(); });
    App::Audio().Play("robotic_arm_cover", false, 1, 1);
    StartRoutine("IE_SmallGraspRemovePart", IE_SmallGraspRemovePart(h, {1, 1, 0}));
    SetRightArmOrder(35);
    // At 5 s the claw sets off for its rest position, and the arm returns to its higher sorting
    // order.
    App::Tool().DelayCall(*this, 5, [this] { SetRightArmOrder(50); });
    if (Scene1Car* record = car()) {
        // The cover and the engine share this counter, so it has to start with both included for
        // the car to count as bare only after the two are gone.
        --record->engineCover;
        if (record->IsDismantled()) ShowPressButton(kOtherPressDelay);
    }
}

void Scene1EndManager::RunOil() {
    if (Scene1Car* record = car()) record->RaiseEngine();
    if (auto* oil = skel_machineOil.get()) {
        oil->gameObject().setActive(true);
        App::Audio().Play("wasted_oil", false, 1, 1);
        oil->SetAnimation(0, "animation", false);
    } else {
        App::Audio().Play("wasted_oil", false, 1, 1);
    }
    // Width and height get separate random times of 0.25 to 0.5 s per leg, so they drift out of
    // step and the hopper wobbles. Five legs last between 1.25 and 2.5 s.
    if (auto* hop = hopper.get()) {
        engine::tween::scaleX(*hop, 1.2f, engine::Random::range(0.25f, 0.5f))
            .loops(5, engine::LoopType::Yoyo);
        engine::tween::scaleY(*hop, 1.2f, engine::Random::range(0.25f, 0.5f))
            .loops(5, engine::LoopType::Yoyo);
    }
}

void Scene1EndManager::DismantleEngine(engine::GameObject& part) {
    part.setName(std::string("_") + kEngine);
    App::Audio().Play("robotic_arm_motor", false, 1, 1);
    StartRoutine("IE_SmallGraspRemovePart",
                 IE_SmallGraspRemovePart(engine::Handle<engine::GameObject>(&part), {1, 1, 0}));
    SetRightArmOrder(35);
    App::Tool().DelayCall(*this, 5, [this] { SetRightArmOrder(50); });
    if (Scene1Car* record = car()) --record->engineCover;
    PartHandledCommonEnd(part);
}

// Last step for lights and the engine, after their counter was lowered. With one light left and
// the rest at 0 the sum is 1 and no button comes; at 0 it does. Without a car record the button is
// not shown.
void Scene1EndManager::PartHandledCommonEnd(engine::GameObject& part) {
    if (Scene1Car* record = car();
        record && record->wheelNumber + record->lightNumber + record->engineCover < 1)
        ShowPressButton(kOtherPressDelay);
    StopHintOn(part);
}

// Keeps the arm's first child one step behind it: order 35 gives 35 and 34, order 50 gives 50 and
// 49.
void Scene1EndManager::SetRightArmOrder(int order) {
    engine::SpriteRenderer* arm = rightArm.get();
    if (!arm) return;
    arm->sortingOrder = order;
    if (auto* back = childAt(&arm->gameObject(), 0))
        if (auto* s = back->getComponent<engine::SpriteRenderer>()) s->sortingOrder = order - 1;
}

void Scene1EndManager::PlayLightSound() { App::Audio().Play("robotic_arm_light2", false, 1, 1); }

// One claw trip in six steps of 1 s: across, down, close, carry, open, return. Each tween lasts as
// long as the wait after it, so a changed duration needs both altered. The claw and the part can
// vanish during a wait, so their handles are read again after each one.
engine::Routine Scene1EndManager::IE_SmallGraspRemovePart(engine::Handle<engine::GameObject> part,
                                                          engine::Vec3 offset) {
    m_graspBusy = true;
    engine::GameObject* claw = smallGrasps.get();
    if (claw && part) {
        MakeSolid(*part);
        engine::tween::moveX(*claw, part->transform().position().x, 1);
    }
    co_await WaitForSeconds(1);
    if ((claw = smallGrasps.get()) && part)
        engine::tween::moveY(*claw, part->transform().position().y - 1, 1);
    co_await WaitForSeconds(1);
    if (auto* j = childAt(smallGrasps.get(), 0))
        engine::tween::rotate(*j, {0, 0, kJawGrip}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* j = childAt(smallGrasps.get(), 1))
        engine::tween::rotate(*j, {0, 0, -kJawGrip}, 1, engine::RotateMode::Fast, Space::Self);
    co_await WaitForSeconds(1);
    if ((claw = smallGrasps.get())) {
        // Parented before the claw moves, so the part travels with it. The move is relative:
        // offset (1, 1) ends one unit right of and above the gripping point.
        if (auto* p = part.get()) p->transform().setParent(claw, true);
        engine::tween::move(*claw, offset, 1).relative();
    }
    co_await WaitForSeconds(1);
    for (size_t i : {size_t{0}, size_t{1}})
        if (auto* j = childAt(smallGrasps.get(), i))
            engine::tween::rotate(*j, {0, 0, 0}, 1, engine::RotateMode::Fast, Space::Self);
    // The part is let go as the jaws begin to open, not after they have finished.
    if (auto* p = part.get()) Drop(*p);
    co_await WaitForSeconds(1);
    if ((claw = smallGrasps.get())) engine::tween::move(*claw, kSmallClawRest, 1);
    co_await WaitForSeconds(1);
    // Cleared before the queued part is handled: a queued cover sets the flag again for its own
    // trip, and clearing it afterwards would undo that.
    m_graspBusy = false;
    // The queued part may have been destroyed meanwhile (an earlier tap's 25 s timer).
    if (engine::GameObject* queued = m_pendingPart.get()) {
        m_pendingPart.reset();
        DismantlePart(*queued);
    }
    m_pendingPart.reset();
}

}  // namespace game
