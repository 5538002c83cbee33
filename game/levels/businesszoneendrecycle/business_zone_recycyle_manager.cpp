// Set-up, the bottles and the push stage of the bottle recycling game; the fire, the heating,
// the injectors and the end are in business_zone_recycyle_heat.cpp.
#include "game/levels/businesszoneendrecycle/business_zone_recycyle_manager.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/businesszoneendrecycle/model_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

using engine::Space;
using engine::WaitForSeconds;

// The index comes from std::from_chars, which skips no leading spaces, and the whole name has to
// be used up. With a count of 3, "2" gives 2, while "3" fails the range test, "2a" stops short of
// the end, "-1" parses but is below zero, and "" has no digits to read. A number too large for an
// int is refused through ec.
std::optional<int> BusinessZoneRecycyleManager::InjectorIndex(std::string_view name, int count) {
    int value = -1;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end || value < 0 || value >= count) return std::nullopt;
    return value;
}

// Wires up what lasts for the whole game. The push and fire handlers are left out on purpose:
// IE_BottleFlow adds them when their stage begins. A missing UserInput is logged but does not stop
// the set-up; SetPushHandlers then returns without adding anything.
void BusinessZoneRecycyleManager::Start() {
    userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!userInput)
        engine::Log::error("BusinessZoneRecycyleManager on '" + name() + "': no UserInput on its object");
    // The first two gears turn in opposite directions and any further entries stay still. Both
    // tweens share one id, so IE_BottleFlow can stop them with a single kill.
    for (size_t i = 0; i < wheelGears.size() && i < 2; ++i)
        if (wheelGears[i])
            engine::tween::rotateZ(*wheelGears[i], i == 0 ? -180.0f : 180.0f, 0.5f, engine::RotateMode::Fast,
                                   Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id("GearWheels");
    App::Audio().Play("gear_water_loop", true, 1, 1);
    for (auto& bottle : bottles)
        if (bottle)
            Collider2DEvent::Get(*bottle).Event_ColliderEnter2D.add(
                this, &BusinessZoneRecycyleManager::OnBottleCollision);
    // The routine begins with a one-second wait, so the hooks added further down are in place
    // before the first bottle is switched on.
    StartRoutine("IE_BottleFlow", IE_BottleFlow());
    if (m_modelController) {
        engine::Handle<BusinessZoneRecycyleManager> self(this);
        // The callback is kept in the machine's list and may be called after this manager is gone,
        // so it holds a handle and tests it at the call instead of keeping a bare this.
        m_modelController->endAction.push_back([self] {
            if (self) self->FinishGame();
        });
    }
    if (waterAudioTrigger)
        Collider2DEvent::Get(*waterAudioTrigger)
            .Event_TriggerEnter2D.add(this, &BusinessZoneRecycyleManager::OnWaterTriggerEnter);
    if (bottleAudioTrigger)
        Collider2DEvent::Get(*bottleAudioTrigger)
            .Event_TriggerEnter2D.add(this, &BusinessZoneRecycyleManager::OnBottleTriggerEnter);
}

// Carries the game from the first bottle to the start of the heating, one stage after another.
// With three bottles the camera moves after 1 + 3 * 3.8 = 12.4 seconds.
engine::Routine BusinessZoneRecycyleManager::IE_BottleFlow() {
    co_await WaitForSeconds(1);
    // The loop is suspended between bottles, so it walks a copy; a change to the member list
    // during a wait can't invalidate the iteration. An empty entry still costs its 3.8 seconds.
    const auto all = bottles;
    for (auto& bottle : all) {
        if (bottle) bottle->setActive(true);
        co_await WaitForSeconds(kBottleEvery);
    }
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::moveY(cam->gameObject(), kCameraDownY, 1, Space::Self);
    // From its first touch a bottle needs 0.3 + 2.5 = 2.8 seconds to come apart. The last one has
    // had 3.8 since it was switched on, so it is broken up before this point if it touches down
    // within the first second.
    if (smashCollider) smashCollider->setActive(false);
    co_await WaitForSeconds(1);

    SetPushHandlers(true);
    // The loop below looks once a second at the list that the pieces' relays fill, with no time
    // limit. The size is cast to int so that a needPushedNumbers of zero or less ends the wait at
    // once instead of being compared as a huge unsigned number.
    ShowHintAfter(kPushHint, 2);
    while (static_cast<int>(piecesInHeatWater.size()) < needPushedNumbers) co_await WaitForSeconds(1);

    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), kCameraFireX, 1.5f, Space::Self);
    engine::tween::kill("GearWheels");
    MgrAudio& audio = App::Audio();
    audio.StopLater("gear_water_loop", 0, false);
    audio.Play("gear_water_stop", false, 1, 1);
    HideHint(kPushHint);
    // The button may still be held at this moment. With the handlers gone, OnPushButtonUp won't
    // run for that finger, so the steps below stop the water, the forces, the dots and the
    // sprinkler sound themselves.
    SetPushHandlers(false);
    if (skel_waterInPool) skel_waterInPool->SetAnimation(0, "loop", true);
    SetPushForces(0, 0);
    if (whitePushDot) whitePushDot->Stop(true);
    if (pushBtnOn) pushBtnOn->setActive(true);
    audio.StopLater("sprinkler_loop", 0, false);
    SetFireHandlers(true);
    // As long as the camera move started above, so the heating begins when the camera arrives. The
    // fire button already has its handlers during this time.
    co_await WaitForSeconds(1.5);

    m_heatStarted = true;
    StartRoutine("IE_HeatWater", IE_HeatWater());
    ShowHintAfter(kFireHint, 2);
}

// A touch by anything without the tag leaves the relay in place, so a later touch by a tagged
// object still breaks the bottle.
void BusinessZoneRecycyleManager::OnBottleCollision(engine::GameObject& bottle,
                                                    const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !other->compareTag(kInteractive)) return;
    // The relay goes with the first touch, so a bottle shatters once.
    if (auto* relay = bottle.getComponent<Collider2DEvent>()) engine::Destroy(relay);
    StartRoutine(IE_ShatterBottle(engine::Handle<engine::GameObject>(bottle)));
}

// The bottle is passed as a handle by value because the routine outlives the collision call. It
// has to be tested again after each wait before it is used.
engine::Routine BusinessZoneRecycyleManager::IE_ShatterBottle(engine::Handle<engine::GameObject> bottle) {
    co_await WaitForSeconds(0.3);
    if (!bottle) co_return;
    if (skel_effect) skel_effect->SetAnimation(0, "use_this", true);
    App::Audio().PlayDetached("tire_broke", 1, 1);
    engine::tween::shakePosition(*bottle, 3, 0.3f,
                                 {.vibrato = 5, .randomness = 90, .snapping = false, .fadeOut = true})
        .id("shake");
    co_await WaitForSeconds(2.5);
    if (!bottle) co_return;

    // The same animation is set again without looping, so it plays through once more and then
    // ends.
    if (skel_effect) skel_effect->SetAnimation(0, "use_this", false);
    // The whole bottle gives up its own body and collider before the pieces get theirs, so the old
    // shape doesn't stay in the way of its own fragments.
    if (auto* body = bottle->getComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    if (auto* collider = bottle->getComponent<engine::Collider2D>()) engine::Destroy(collider);
    engine::tween::kill("shake");

    // Handles to the children are gathered first because the loop below waits between pieces, and
    // the child list may change in that time. A piece that vanishes meanwhile is skipped.
    std::vector<engine::Handle<engine::GameObject>> pieces;
    for (auto& child : bottle->children()) pieces.emplace_back(child.get());
    for (auto& piece : pieces) {
        if (!piece) continue;
        if (auto* c = piece->getComponent<engine::Collider2D>()) c->setEnabled(true);
        if (auto* body = piece->getComponent<engine::Rigidbody2D>()) {
            body->bodyType = engine::RigidbodyType2D::Dynamic;
            // Continuous collision detection keeps a small, fast piece from passing through a thin
            // collider between two physics steps.
            body->bullet = true;
        }
        Collider2DEvent& relay = Collider2DEvent::Get(*piece);
        engine::Handle<Collider2DEvent> relayHandle(relay);
        relay.Event_TriggerEnter2D.add(
            this, [this, relayHandle](engine::GameObject& self, engine::Collider2D& other) {
                // Other triggers, such as those that only play a sound, leave the relay alone, so
                // the piece can still be counted later.
                if (other.gameObject().name() != kHeatWater) return;
                // Counted once: the relay goes with the piece's first entry.
                if (!relayHandle || relayHandle->isPendingDestroy()) return;
                // The relay may still be called while its destruction is pending, which is why
                // that state is tested above: two entries in quick succession add the piece once.
                // IE_BottleFlow compares the size of this list with needPushedNumbers.
                engine::Destroy(relayHandle.get());
                piecesInHeatWater.emplace_back(self);
            });
        // Frees the pieces one at a time; ten of them take 1.5 seconds.
        co_await WaitForSeconds(0.15);
    }
}

// Plays a sound only and has no part in the count, so a piece that enters twice is heard twice.
void BusinessZoneRecycyleManager::OnWaterTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!other.gameObject().compareTag(kInteractive)) return;
    App::Audio().PlayRandom({"tire_tatter_fall_water1", "tire_tatter_fall_water2"}, false);
}

void BusinessZoneRecycyleManager::OnBottleTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!other.gameObject().compareTag(kInteractive)) return;
    App::Audio().PlayRandom({"bottle_drop_on1", "bottle_drop_on2", "bottle_drop_on3"}, false);
}

void BusinessZoneRecycyleManager::SetPushHandlers(bool on) {
    // Asking for the state already in force does nothing. Without this test a second "on" would
    // add the handlers twice and one press would run OnPushButtonDown twice.
    if (!userInput || on == m_pushHandlersOn) return;
    m_pushHandlersOn = on;
    if (on) {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.add(this, &BusinessZoneRecycyleManager::OnPushButtonDown);
        if (userInput->fingerUp)
            userInput->fingerUp->onFingerUp.add(this, &BusinessZoneRecycyleManager::OnPushButtonUp);
    } else {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.remove(this, &BusinessZoneRecycyleManager::OnPushButtonDown);
        if (userInput->fingerUp)
            userInput->fingerUp->onFingerUp.remove(this, &BusinessZoneRecycyleManager::OnPushButtonUp);
    }
}

// Zero ends the push while the effectors themselves stay enabled.
void BusinessZoneRecycyleManager::SetPushForces(float horizontal, float vertical) {
    if (areaEffect) areaEffect->forceMagnitude = horizontal;
    if (areaEffectVertical) areaEffectVertical->forceMagnitude = vertical;
}

void BusinessZoneRecycyleManager::OnPushButtonDown(const engine::FingerEvent& e) {
    engine::GameObject* obj = e.object();
    if (!obj || obj->name() != kPushBtn) return;
    App::Audio().PlayDetached("click", 1, 1);
    if (skel_waterInPool) skel_waterInPool->SetAnimation(0, "loop2", true);
    HideHint(kPushHint);
    // The latest finger on the button takes over the push. If finger 0 presses and finger 1
    // follows, lifting 0 changes nothing and lifting 1 ends it.
    pushFingerIndex = e.finger;
    SetPushForces(kPushForce, kPushForceVertical);
    if (whitePushDot) whitePushDot->Play(true);
    if (pushBtnOn) pushBtnOn->setActive(false);
    // A press can come while the one-second swing back from the last release is still running.
    // Killing it first keeps two tweens from fighting over the same angle.
    engine::tween::kill("Instru");
    if (instrument)
        engine::tween::rotate(*instrument, {0, 0, -170}, 1, engine::RotateMode::Fast, Space::Self)
            .ease(engine::Ease::OutBounce)
            .id("Instru");
    App::Audio().Play("sprinkler_loop", true, 1, 1);
    App::Audio().Play("amb_water_gear", true, 1, 1);
}

// Goes by the finger alone and not by the object under it, so a finger that slid off the button
// still ends the push when lifted.
void BusinessZoneRecycyleManager::OnPushButtonUp(const engine::FingerEvent& e) {
    if (e.finger != pushFingerIndex) return;
    if (skel_waterInPool) skel_waterInPool->SetAnimation(0, "loop", true);
    ShowHintAfter(kPushHint, 2);
    SetPushForces(0, 0);
    if (whitePushDot) whitePushDot->Stop(true);
    if (pushBtnOn) pushBtnOn->setActive(true);
    engine::tween::kill("Instru");
    if (instrument)
        engine::tween::rotate(*instrument, {0, 0, 0}, 1, engine::RotateMode::Fast, Space::Self).id("Instru");
    App::Audio().StopLater("sprinkler_loop", 0, false);
}

void BusinessZoneRecycyleManager::ShowHintAfter(int index, float seconds) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuideAfter(index, seconds);
}

void BusinessZoneRecycyleManager::HideHint(int index) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->HideGuide(index);
}

namespace {
const engine::Registrar<BusinessZoneRecycyleManager> reg("BusinessZoneRecycyleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_fingerGuideMgr", &BusinessZoneRecycyleManager::m_fingerGuideMgr)
        .field("bottles", &BusinessZoneRecycyleManager::bottles)
        .field("areaEffect", &BusinessZoneRecycyleManager::areaEffect)
        .field("areaEffectVertical", &BusinessZoneRecycyleManager::areaEffectVertical)
        .field("waterInPotPointer", &BusinessZoneRecycyleManager::waterInPotPointer)
        .field("pushBtnOn", &BusinessZoneRecycyleManager::pushBtnOn)
        .field("fireBtnOn", &BusinessZoneRecycyleManager::fireBtnOn)
        .field("needPushedNumbers", &BusinessZoneRecycyleManager::needPushedNumbers)
        .field("m_modelController", &BusinessZoneRecycyleManager::m_modelController)
        .field("heatWater", &BusinessZoneRecycyleManager::heatWater)
        .field("smashCollider", &BusinessZoneRecycyleManager::smashCollider)
        .field("waterAudioTrigger", &BusinessZoneRecycyleManager::waterAudioTrigger)
        .field("bottleAudioTrigger", &BusinessZoneRecycyleManager::bottleAudioTrigger)
        .field("whitePushDot", &BusinessZoneRecycyleManager::whitePushDot)
        .field("skel_jetFire", &BusinessZoneRecycyleManager::skel_jetFire)
        .field("skel_fires", &BusinessZoneRecycyleManager::skel_fires)
        .field("skel_effect", &BusinessZoneRecycyleManager::skel_effect)
        .field("skel_waterInPool", &BusinessZoneRecycyleManager::skel_waterInPool)
        .field("conveyBottleWheels", &BusinessZoneRecycyleManager::conveyBottleWheels)
        .field("wheelGears", &BusinessZoneRecycyleManager::wheelGears)
        .field("instrument", &BusinessZoneRecycyleManager::instrument);
    // Registered by name because it is called by name, so the string has to stay in step with the
    // callers.
    t.method("PlaySpitfireLoop", &BusinessZoneRecycyleManager::PlaySpitfireLoop);
    t.minSize("bottles", 1).minSize("wheelGears", 2);
    t.required("m_fingerGuideMgr")
        .required("m_modelController")
        .required("areaEffect")
        .required("areaEffectVertical");
    // A piece without a body of its own can never enter the pot: enough pieces must have one.
    t.check("needPushedNumbers", [](const BusinessZoneRecycyleManager& m) -> std::optional<std::string> {
        // Counts the direct children that have a body. Each piece enters the list at most once, so
        // this is the most IE_BottleFlow can ever see: three bottles with four such pieces give
        // 12, and a needPushedNumbers of 13 would keep it waiting for good.
        int withBody = 0;
        for (const auto& b : m.bottles)
            if (b)
                for (const auto& piece : b->children())
                    withBody += piece->getComponent<engine::Rigidbody2D>() != nullptr;
        if (m.needPushedNumbers > withBody)
            return "is " + std::to_string(m.needPushedNumbers) + " but only " + std::to_string(withBody) +
                   " bottle pieces have a body of their own and can reach the pot";
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
