// Set-up, delivery of the bags, the drag into the furnace's mouth and the fire button.
#include "game/levels/villageendrecycle/village_end_recycle_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/conveyor_belt_sound.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/common/finger_world.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
// Switches colliders off without destroying them, so a bag that is dropped outside the box can get
// them back.
void setColliders(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->setEnabled(on);
}
}  // namespace

// The box holds left, bottom, right and top in x, y, z and w. Edges count as outside: for (0, 0,
// 2, 2) the point (1, 1) is in and (2, 1) is not.
bool VillageEndRecycleManager::IsInBox(engine::Vec3 p, engine::Vec4 box) {
    return p.x > box.x && p.x < box.z && p.y > box.y && p.y < box.w;
}

// Brings in the first bag and connects the input. From there events drive the level: furnace
// contact stops the belt, a drop in the box bursts the bag, and the fire button heats it.
void VillageEndRecycleManager::Start() {
    m_userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    // Each pointer swings to its own random share of its height, between half and full, so they
    // don't move alike.
    for (auto& h : pointers)
        if (auto* p = h.get())
            engine::tween::scaleY(*p, p->transform().localScale().y * engine::Random::range(0.5f, 1.0f), 2)
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    if (auto* fire = skel_BGFire.get()) {
        const float dim = 159.0f / 255.0f;
        fire->color = engine::Color{dim, dim, dim, dim};
    }
    m_setIndex = 0;
    LoadGarbageSet(0);
    if (UserInput* input = m_userInput.get()) {
        // Both handlers hear every finger-down and sort it out themselves: PickUpGarbage by the
        // object's tag, OnFireButtonDown by its name.
        if (input->fingerDown) {
            input->fingerDown->onFingerDown.add(this, &VillageEndRecycleManager::PickUpGarbage);
            input->fingerDown->onFingerDown.add(this, &VillageEndRecycleManager::OnFireButtonDown);
        }
        if (input->fingerUp) input->fingerUp->onFingerUp.add(this, &VillageEndRecycleManager::OnFireButtonUp);
    } else {
        engine::Log::error("VillageEndRecycleManager on '" + name() + "': no UserInput on its object");
    }
    if (auto* zone = groundAudioTrigger.get())
        Collider2DEvent::Get(*zone).Event_TriggerEnter2D.add(this,
                                                             &VillageEndRecycleManager::OnGroundSoundTrigger);
}

// ---- delivery ----

void VillageEndRecycleManager::LoadGarbageSet(int n) {
    // An index out of range and an empty slot both end as null, and then the belt is not started
    // either.
    engine::GameObject* bag =
        n >= 0 && n < static_cast<int>(garbages.size()) ? garbages[static_cast<size_t>(n)].get() : nullptr;
    if (!bag) {
        engine::Log::warning("VillageEndRecycleManager: no garbage set " + std::to_string(n));
        return;
    }
    // The shift is applied before the bag is activated, so its body starts from the corrected
    // place.
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = bag->transform().position();
        p.x += AspectShift(cam->aspect());
        bag->transform().setPosition(p);
    }
    bag->setActive(true);
    // The shared tween id lets StopConveyor pause all the wheels with one call.
    for (auto& h : wheels)
        if (auto* w = h.get())
            engine::tween::rotateZ(*w, -180, 1, engine::RotateMode::Fast, engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id(kWheelTweenId);
    SetConveyorRunning(true);
    if (auto* belt = surfaceEffector.get()) belt->speed = kBeltSpeed;
    Collider2DEvent& relay = Collider2DEvent::Get(*bag);
    engine::Handle<Collider2DEvent> relayH(relay);
    // Contacts with anything but the furnace are ignored, so the belt keeps running until the bag
    // arrives or is dropped in the box.
    relay.Event_ColliderEnter2D.add(this, [this, relayH](engine::GameObject&, const engine::Collision2D& c) {
        const engine::GameObject* other = c.gameObject();
        if (!other || other->name() != kFurnaceName) return;
        // The relay goes with the first furnace contact, so this runs once per bag.
        if (!relayH || relayH->isPendingDestroy()) return;
        ShowHint(kDragHint);
        engine::Destroy(relayH.get());
        StopConveyor();
    });
}

void VillageEndRecycleManager::SetConveyorRunning(bool on) {
    if (on) {
        StartRoutine("IE_ConveyorSound", ConveyorBeltSound());
        return;
    }
    // The routine is stopped first, so it can't act again after the sound has been silenced.
    StopRoutine("IE_ConveyorSound");
    StopConveyorBeltSound();
}

// Called on furnace contact and again after a drop in the box. The second call covers a bag taken
// off the belt before it reached the furnace; otherwise it repeats the same settings.
void VillageEndRecycleManager::StopConveyor() {
    SetConveyorRunning(false);
    engine::tween::pause(kWheelTweenId);
    if (auto* belt = surfaceEffector.get()) belt->speed = 0;
}

// ---- drag and release ----

void VillageEndRecycleManager::PickUpGarbage(const engine::FingerEvent& e) {
    engine::GameObject* bag = e.object();
    if (!bag || !bag->compareTag(kInteractive)) return;
    HideHint(kDragHint);
    App::Audio().Play("click", false, 1, 1);
    // A grow or shrink left from an earlier grab would compete with the new scale tween.
    engine::tween::kill(*bag, engine::Channel::Scale);
    engine::tween::scale(*bag, 1.1f, 0.5f);
    // With colliders off and gravity at zero the bag hangs on the finger alone. ReleaseGarbage has
    // to restore both, whichever way the drag ends.
    setColliders(*bag, false);
    StartRoutine("IE_DragGarbage", IE_DragGarbage(engine::Handle<engine::GameObject>(bag), e.finger));
    if (auto* body = bag->getComponent<engine::Rigidbody2D>()) {
        body->gravityScale = 0;
        body->setVelocity({0, 0});
    }
}

// Follows one finger until it has no world point any more, then decides by the bag's position
// whether it bursts or goes back.
engine::Routine VillageEndRecycleManager::IE_DragGarbage(engine::Handle<engine::GameObject> bag, int finger) {
    engine::Vec3 grab{};
    // Remembers where the bag was gripped. With the finger at (5, 2) and the bag at (4, 2) the
    // offset is (1, 0), so the bag doesn't jump to centre itself under the finger.
    if (auto w = FingerWorldPoint(finger); w && bag) grab = *w - bag->transform().position();
    if (auto* edge = bottomBoxEdge.get()) edge->sortingOrder = -10;
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        if (!bag) co_return;
        auto w = FingerWorldPoint(finger);
        if (!w) break;
        engine::Transform& t = bag->transform();
        // Covers a fixed share of the remaining distance per physics step, so the bag trails a
        // fast finger and slows as it closes in.
        t.setPosition(engine::lerp(t.position(), *w - grab, kFollowLerp));
    }
    // The handle was tested after the last wait and nothing suspends in between, so it still holds
    // the bag here.
    engine::GameObject& b = *bag;
    engine::tween::kill(b, engine::Channel::Scale);
    engine::tween::scale(b, 1, 0.5f);
    if (IsInReleaseBox(b)) {
        if (auto* edge = bottomBoxEdge.get()) edge->sortingOrder = 10;
        ReleaseGarbage(b, true);
        StopConveyor();
    } else {
        ReturnGarbage(b);
    }
}

// Sends a bag dropped outside the box back to its waiting place. Its colliders stay off during the
// flight, because ReleaseGarbage turns them on only at the end.
void VillageEndRecycleManager::ReturnGarbage(engine::GameObject& bag) {
    App::Audio().PlayDetached("whoosh", 1, 1);
    const float d = (bag.transform().localPosition() - kWaitingPlace).length();
    engine::Handle<engine::GameObject> h(bag);
    // So close to its place the bag is simply let go, without a flight or a landing sound.
    if (d <= 0.2f) {
        ReleaseGarbage(bag, false);
        ShowHintAfter(kDragHint, 1);
        return;
    }
    // Ten units take a second. From 5 units away the flight lasts 0.5 s and the landing sound
    // comes at 0.45 s, just before the bag arrives.
    const float t = d / 10;
    App::Tool().DelayCall(*this, 0.9f * t, [] { App::Audio().PlayDetached("wood_fall_land", 1, 1); });
    engine::tween::move(bag, kWaitingPlace, t, engine::Space::Self)
        .ease(engine::Ease::InQuad)
        .onComplete(*this, [this, h] {
            if (!h) return;
            ReleaseGarbage(*h, false);
            ShowHintAfter(kDragHint, 1);
        });
}

// Without burst the bag becomes an ordinary body again and can be picked up once more. With burst
// the bag itself is given up, its children become loose pieces and the burning starts.
void VillageEndRecycleManager::ReleaseGarbage(engine::GameObject& bag, bool burst) {
    if (auto* body = bag.getComponent<engine::Rigidbody2D>()) {
        body->gravityScale = 1;
        // Clears leftover motion, so the bag falls straight down and isn't flung or spun.
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    if (!burst) {
        setColliders(bag, true);
        return;
    }
    // The bag's own body and collider go; nothing touches them afterwards.
    bag.setTag(kUntagged);
    if (auto* body = bag.getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    for (auto* c : bag.getComponents<engine::Collider2D>()) engine::Destroy(c);
    // The bag's own colliders are still off from PickUpGarbage, so the pieces have nothing of the
    // bag to collide with when theirs come on.
    for (auto& child : bag.children()) {
        setColliders(*child, true);
        if (auto* body = child->getComponent<engine::Rigidbody2D>())
            body->bodyType = engine::RigidbodyType2D::Dynamic;
    }
    ShowHintAfter(kFireHint, 2);
    StartRoutine("IE_BurnGarbage", IE_BurnGarbage());
}

// ---- the fire button ----

void VillageEndRecycleManager::OnFireButtonDown(const engine::FingerEvent& e) {
    engine::GameObject* o = e.object();
    // A press counts only when more than kRefireLock seconds have passed since the last release,
    // which holds back rapid tapping.
    if (!o || !(engine::Time::time() - m_lastReleaseTime > kRefireLock) || o->name() != kFireButtonName)
        return;
    HideHint(kFireHint);
    if (auto* jet = skel_jetFire.get()) {
        jet->SetAnimation(0, "1-jet", false);
        jet->AddAnimation(0, "2-loop", true, 0);
    }
    // IE_BurnGarbage reads this on each physics step; pressing before a bag has burst plays the
    // jet but adds no heat.
    m_firing = true;
    if (auto* on = fireBtnOn.get()) on->setActive(false);
    App::Audio().Play("spitfire_start", false, 1, 1);
    // The loop takes over 0.35 s after the start sound begins. OnFireButtonUp cancels this call,
    // so a shorter tap never starts the loop.
    Invoke("StartJetLoopSound", 0.35f);
}

void VillageEndRecycleManager::OnFireButtonUp(const engine::FingerEvent&) {
    // Lifts arrive for touches anywhere on the screen; without a burning jet they must not touch
    // the button, the sounds or the lock time.
    if (!m_firing) return;
    m_firing = false;
    if (auto* on = fireBtnOn.get()) on->setActive(true);
    if (auto* jet = skel_jetFire.get()) jet->AddAnimation(0, "3-end", false, 0);
    m_lastReleaseTime = engine::Time::time();
    CancelInvoke("StartJetLoopSound");
    App::Audio().StopLater("spitfire_start", 0);
    App::Audio().StopLater("spitfire_loop", 0);
}

void VillageEndRecycleManager::StartJetLoopSound() { App::Audio().Play("spitfire_loop", true, 1, 1); }

void VillageEndRecycleManager::SetBubbleRate(float rate) {
    // Either emitter may be unset; the other still gets the rate.
    for (auto* bubbles : {bubbleRight.get(), bubbleLeft.get()})
        if (bubbles) bubbles->rateOverTime = rate;
}

void VillageEndRecycleManager::OnGroundSoundTrigger(engine::GameObject&, engine::Collider2D& other) {
    // Only objects tagged for it make a sound, so other things crossing the zone stay silent.
    if (!other.gameObject().compareTag(kMakeSound)) return;
    App::Audio().PlayDetached(m_burning ? "wood_fall_land2" : "wood_fall_land", 1, 1);
}

void VillageEndRecycleManager::ShowHint(int index) {
    if (auto* m = m_fingerGuideMgr.get()) m->ShowGuide(index);
}
void VillageEndRecycleManager::ShowHintAfter(int index, float seconds) {
    if (auto* m = m_fingerGuideMgr.get()) m->ShowGuideAfter(index, seconds);
}
void VillageEndRecycleManager::HideHint(int index) {
    if (auto* m = m_fingerGuideMgr.get()) m->HideGuide(index);
}

namespace {
using M = VillageEndRecycleManager;
const engine::Registrar<M> reg("VillageEndRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_fingerGuideMgr", &M::m_fingerGuideMgr)
        .field("garbages", &M::garbages)
        .field("surfaceEffector", &M::surfaceEffector)
        .field("fireBtnOn", &M::fireBtnOn)
        .field("bottomBoxEdge", &M::bottomBoxEdge)
        .field("groundAudioTrigger", &M::groundAudioTrigger)
        .field("bubbleRight", &M::bubbleRight)
        .field("bubbleLeft", &M::bubbleLeft)
        .field("waterFog", &M::waterFog)
        .field("waterDot", &M::waterDot)
        .field("skel_jetFire", &M::skel_jetFire)
        .field("skel_fire", &M::skel_fire)
        .field("skel_BGFire", &M::skel_BGFire)
        .field("skel_smallWater", &M::skel_smallWater)
        .field("skel_waterDrops", &M::skel_waterDrops)
        .field("wheels", &M::wheels)
        .field("pointers", &M::pointers)
        .field("batteries", &M::batteries)
        .field("fanSticks", &M::fanSticks)
        .field("releaseBoxSize", &M::releaseBoxSize);
    // These names are what Invoke looks up, so renaming a method means changing the string in the
    // call as well.
    t.method("StartJetLoopSound", &M::StartJetLoopSound).method("AfterBoil", &M::AfterBoil);
    // The cast picks the overload without a parameter; the name alone would be ambiguous.
    t.method("ChargeBatteries", static_cast<void (M::*)()>(&M::ChargeBatteries));
    // Start loads set 0 and IE_BurnGarbage loads set 1, so both must exist for the level to reach
    // the boiling.
    t.minSize("garbages", 2);
    t.required("m_fingerGuideMgr").required("skel_fire");
});
}  // namespace

}  // namespace game
