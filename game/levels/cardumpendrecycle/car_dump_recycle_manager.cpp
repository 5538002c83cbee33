// Set-up, the main sequence and the tyre stage of the tyre recycling game. The pieces, the lid,
// the oil and the end are in car_dump_recycle_oil.cpp.
#include "game/levels/cardumpendrecycle/car_dump_recycle_manager.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/conveyor_belt_sound.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/common/finger_world.h"

namespace game {

namespace {
// Added to a tyre's sorting order when it is picked up and taken off again in ReleaseTyre, so the
// two must stay paired.
constexpr int kSortLift = 30;

void setColliders(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->setEnabled(on);
}

void liftSorting(engine::GameObject& obj, int by) {
    if (auto* s = obj.getComponent<engine::SpriteRenderer>()) s->sortingOrder += by;
}
}  // namespace

// Positions are local, as DropTyre moves the tyre in Space::Self. The names must match the scene
// objects exactly; a tyre with another name is sent to (0, 0, 0), its parent's origin.
engine::Vec3 CarDumpRecycleManager::GetTyreHomePosition(const std::string& name) {
    if (name == "轮胎1") return {3.96f, 0.367f, 0};
    if (name == "轮胎2") return {0.15f, 0.335f, 0};
    if (name == "轮胎3") return {-3.34f, 0.231f, 0};
    return {0, 0, 0};
}

void CarDumpRecycleManager::Start() {
    userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    StartRoutine("IE_TyreFlow", IE_TyreFlow());

    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->transform().position();
        p.x += CameraFitShift(cam->aspect());
        cam->transform().setPosition(p);
    }

    if (waterAudioTrigger)
        Collider2DEvent::Get(*waterAudioTrigger)
            .Event_TriggerEnter2D.add(this, &CarDumpRecycleManager::OnWaterTriggerEnter);

    // Each tyre gets its own relay and callback. Handles are captured because the contact comes
    // much later, when the tyre or its relay may be gone. The pending-destroy test is needed since
    // a relay marked for destruction can still be there for a second contact.
    for (auto& tyre : brokenWheels) {
        if (!tyre) continue;
        Collider2DEvent& relay = Collider2DEvent::Get(*tyre);
        engine::Handle<Collider2DEvent> relayHandle(relay);
        engine::Handle<engine::GameObject> tyreHandle = tyre;
        relay.Event_TriggerEnter2D.add(
            this, [this, relayHandle, tyreHandle](engine::GameObject&, engine::Collider2D& other) {
                if (other.gameObject().name() != kSmashName) return;
                // The relay goes with the first touch, so a tyre is crushed once.
                if (!relayHandle || relayHandle->isPendingDestroy() || !tyreHandle) return;
                engine::Destroy(relayHandle.get());
                StartRoutine(IE_ShatterTyre(tyreHandle));
            });
    }

    // Each needle swings by its own random 30 to 45 degrees in 2 s and back, without end.
    for (auto& needle : instruments) {
        if (!needle) continue;
        engine::tween::rotateZ(*needle, engine::Random::range(30.0f, 45.0f), 2, engine::RotateMode::Fast,
                               engine::Space::Self)
            .relative()
            .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    }
    for (auto& bar : pointers) {
        if (!bar) continue;
        // Relative growth: a bar at scale 1 that draws 0.5 moves between 1 and 1.5.
        const float grow = engine::Random::range(0.0f, 0.7f);
        engine::tween::scaleY(*bar, grow, engine::Random::range(2.0f, 3.0f))
            .relative()
            .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    }
}

// The stage in order: the belts start, the tyres ride in, the gears turn and dragging opens, then
// it waits until the tyres are used before the camera moves on and the pieces stage begins. The
// waits are matched by hand to the tween lengths, so changing one means checking the other.
engine::Routine CarDumpRecycleManager::IE_TyreFlow() {
    co_await engine::WaitForSeconds(1);

    // The shared id lets the whole group be paused with one call once the tyres have arrived.
    for (auto& w : conveyTireWheels)
        if (w)
            engine::tween::rotateZ(*w, -180, 1, engine::RotateMode::Fast, engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id("ConveyTireWheels");
    SetBeltRunning(true);
    for (auto& w : conveyPiecesWheels)
        if (w)
            engine::tween::rotateZ(*w, -180, 1.25f, engine::RotateMode::Fast, engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id("ConveyPiecesWheels");
    // 12 units in 4 s at constant speed. The wait below has the same length, so the handlers go on
    // only when the tyres have come to rest.
    for (auto& tyre : brokenWheels)
        if (tyre)
            engine::tween::moveX(*tyre, 12, 4, engine::Space::Self).relative().ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(4);

    const char* gearId = WheelGroupId(WheelGroup::CompressWheels);
    // The first two gears turn against each other, half a turn every 0.7 s. Further entries in the
    // list are left still.
    for (size_t i = 0; i < wheelGears.size() && i < 2; ++i)
        if (wheelGears[i])
            engine::tween::rotateZ(*wheelGears[i], i == 0 ? -180.0f : 180.0f, 0.7f, engine::RotateMode::Fast,
                                   engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id(gearId);
    App::Audio().Play("gear_water_loop", true, 1, 1);
    engine::tween::pause("ConveyTireWheels");
    ShowHintAfter(kDragTyreHint, 1);
    SetTyreHandlers(true);

    // CheckTyresUsed only ever sets the flag to true, so it must start as false. Polling once a
    // second means the stage ends up to about a second after the last tyre is used.
    bool used = false;
    CheckTyresUsed(used);
    co_await engine::WaitForSeconds(1);
    while (!used) {
        CheckTyresUsed(used);
        co_await engine::WaitForSeconds(1);
    }

    // The pan starts after 2 s and takes 3, so it ends at 5 s. The waits below add up to 5.5 s,
    // which brings in the fire loop half a second after the camera arrives.
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::move(cam->gameObject(), {8.97f, -2, -10}, 3).delay(2);
    App::Audio().Play("big_fire_start", false, 1, 1);
    SetTyreHandlers(false);
    co_await engine::WaitForSeconds(3);

    StartRoutine("IE_WaitPiecesInWater", IE_WaitPiecesInWater());
    SetWheelGroupRunning(WheelGroup::CompressWheels, false);
    co_await engine::WaitForSeconds(2.5f);

    App::Audio().Play("big_fire_loop", true, 1, 1);
}

// A tyre counts as used when its tag is kUntagged or its object no longer exists. An empty list
// therefore counts as used straight away.
void CarDumpRecycleManager::CheckTyresUsed(bool& used) const {
    for (const auto& tyre : brokenWheels)
        if (tyre && !tyre->compareTag(kUntagged)) return;
    used = true;
}

void CarDumpRecycleManager::SetTyreHandlers(bool on) {
    // Leaves when the state is already as asked, so repeated calls cannot subscribe the handlers
    // twice. Without user input the flag stays unchanged.
    if (!userInput || on == m_tyreHandlersOn) return;
    m_tyreHandlersOn = on;
    if (on) {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.add(this, &CarDumpRecycleManager::OnTyreFingerDown);
        if (userInput->fingerUp)
            userInput->fingerUp->onFingerUp.add(this, &CarDumpRecycleManager::OnTyreFingerUp);
    } else {
        if (userInput->fingerDown)
            userInput->fingerDown->onFingerDown.remove(this, &CarDumpRecycleManager::OnTyreFingerDown);
        if (userInput->fingerUp)
            userInput->fingerUp->onFingerUp.remove(this, &CarDumpRecycleManager::OnTyreFingerUp);
    }
}

// The serial ties a follow routine to its own drag. If this returns 5, EndDrag raises it to 6 and
// the next drag gets 7, so a routine still holding 5 stops instead of steering along with the new
// one.
int CarDumpRecycleManager::BeginDrag(int finger) {
    isDragging = true;
    m_dragFinger = finger;
    return ++m_dragSerial;
}

void CarDumpRecycleManager::EndDrag() {
    isDragging = false;
    m_dragFinger = -1;
    ++m_dragSerial;
}

// Picks a tyre up: gravity and colliders go off, sorting and scale go up, and a follow routine
// starts. DropTyre and ReleaseTyre later undo the physics and sorting, while the scale is restored
// where the drag ends.
void CarDumpRecycleManager::OnTyreFingerDown(const engine::FingerEvent& e) {
    // One drag at a time: a second finger must not take the tyre's physics away and leave it.
    if (isDragging) return;
    engine::GameObject* tyre = e.object();
    if (!tyre) return;
    // The pause is measured from lastDropTime, which DropTyre sets for a tyre that goes into the
    // mixer but not for one sent home.
    if (!(dragTireInterval < static_cast<float>(engine::Time::time()) - lastDropTime)) return;
    // Tyres that went into the mixer have lost this tag and cannot be picked up again.
    if (!tyre->compareTag(kInteractive)) return;

    HideHint(kDragTyreHint);
    App::Audio().Play("click", false, 1, 1);
    currentObject = engine::Handle<engine::GameObject>(tyre);
    liftSorting(*tyre, kSortLift);
    auto* body = tyre->getComponent<engine::Rigidbody2D>();
    if (body) body->gravityScale = 0;
    setColliders(*tyre, false);  // so the lift finds what lies beneath the tyre

    // Must come before the routine starts, because IE_FollowFinger gives up when isDragging is
    // false or the serial differs.
    const int drag = BeginDrag(e.finger);
    StartRoutine("IE_FollowFinger", IE_FollowFinger(currentObject, e.finger, drag));
    if (body) body->setVelocity({0, 0});
    // A scale tween from an earlier release may still be running towards 1 and would work against
    // this one.
    engine::tween::kill(*tyre, engine::Channel::Scale);
    engine::tween::scale(*tyre, kDragScale, 0.5f);
}

// Keeps the tyre at the distance from the finger at which it was grabbed: finger at x = 5 and tyre
// at x = 4 give an offset of 1, so the tyre does not jump to the finger's centre. It then closes a
// fixed share of the gap in each physics step.
engine::Routine CarDumpRecycleManager::IE_FollowFinger(engine::Handle<engine::GameObject> obj, int finger,
                                                       int drag) {
    engine::Vec3 offset{};
    if (auto w = FingerWorldPoint(finger); w && obj) offset = *w - obj->transform().position();
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // Checked after the wait, as the drag may have ended during it. Nothing is released here
        // when the drag was ended elsewhere, since OnTyreFingerUp has already dropped the tyre.
        if (!isDragging || drag != m_dragSerial || !obj) co_return;
        auto w = FingerWorldPoint(finger);
        if (!w) {
            // The finger is gone but no lift reached us (the input was switched off meanwhile):
            // let go as a drop over nothing, so the tyre is not left without its physics.
            EndDrag();
            DropTyre(*obj, nullptr);
            engine::tween::kill(*obj, engine::Channel::Scale);
            engine::tween::scale(*obj, 1, 0.5f);
            co_return;
        }
        engine::Transform& t = obj->transform();
        t.setPosition(engine::lerp(t.position(), *w - offset, kFollowLerp));
    }
}

void CarDumpRecycleManager::OnTyreFingerUp(const engine::FingerEvent& e) {
    if (isDragging) {
        if (e.finger != m_dragFinger) return;  // another finger lifting leaves the drag alone
        engine::GameObject* tyre = currentObject.get();
        // Ends the drag before the drop, so the follow routine no longer sets the position while
        // the drop tween moves the tyre.
        EndDrag();
        if (tyre) DropTyre(*tyre, e.object());
    }
    if (currentObject) {
        engine::tween::kill(*currentObject, engine::Channel::Scale);
        engine::tween::scale(*currentObject, 1, 0.5f);
    }
}

// Three outcomes by what lies under the finger: over the mixer the tyre is released at once and
// slides to kMixerX as it falls; over kBelowMixerName it first moves to kMixerTop; anywhere else,
// or over nothing, it goes home. In the last two cases gravity and colliders stay off for the 1 s
// move and come back on completion.
void CarDumpRecycleManager::DropTyre(engine::GameObject& tyre, engine::GameObject* under) {
    engine::Handle<engine::GameObject> h(tyre);
    const std::string where = under ? under->name() : std::string();
    if (where == kMixerName) {
        tyre.setTag(kUntagged);
        ReleaseTyre(tyre, true);
        engine::tween::moveX(tyre, kMixerX, 0.5f, engine::Space::Self);
        lastDropTime = static_cast<float>(engine::Time::time());
        isFirstDrop = false;
    } else if (where == kBelowMixerName) {
        engine::tween::move(tyre, kMixerTop, 1, engine::Space::Self)
            .ease(engine::Ease::InOutQuad)
            .onComplete(*this, [this, h] {
                if (!h) return;
                h->setTag(kUntagged);
                ReleaseTyre(*h, true);
                lastDropTime = static_cast<float>(engine::Time::time());
                isFirstDrop = false;
            });
    } else {
        // Until a tyre has reached the mixer, each failed drop brings the drag hint back after 2
        // s.
        if (isFirstDrop) ShowHintAfter(kDragTyreHint, 2);
        App::Audio().PlayDetached("whoosh", 1, 1);
        engine::tween::move(tyre, GetTyreHomePosition(tyre.name()), 1, engine::Space::Self)
            .onComplete(*this, [this, h] {
                if (h) ReleaseTyre(*h, false);
            });
    }
}

// Reverses the pick-up and must run once for each: a second call would take another 30 off the
// sorting order. Gravity is set to 1 rather than to an earlier value, so a tyre set up with a
// different scale would lose it.
void CarDumpRecycleManager::ReleaseTyre(engine::GameObject& tyre, bool untag) {
    if (auto* body = tyre.getComponent<engine::Rigidbody2D>()) {
        body->gravityScale = 1;
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    liftSorting(tyre, -kSortLift);
    if (untag) tyre.setTag(kUntagged);
    // Colliders come back last, when the leftover speed and spin are already cleared.
    setColliders(tyre, true);
}

void CarDumpRecycleManager::SetBeltRunning(bool on) {
    if (on) {
        StartRoutine("IE_BeltSound", ConveyorBeltSound());
        return;
    }
    // Stopping takes two steps: the named routine first, then the sound it may have left playing.
    StopRoutine("IE_BeltSound");
    StopConveyorBeltSound();
}

// Resumes or pauses tweens that already carry the group's id; it creates none. The guard on
// starting keeps the gear loop from being played again while the group is turning. Pausing has no
// such guard, so each call for CompressWheels plays the stop sound.
void CarDumpRecycleManager::SetWheelGroupRunning(WheelGroup group, bool on) {
    const char* id = WheelGroupId(group);
    if (on) {
        if (engine::tween::isTweening(id)) return;
        engine::tween::play(id);
        if (group == WheelGroup::CompressWheels) App::Audio().Play("gear_water_loop", true, 1, 1);
        return;
    }
    engine::tween::pause(id);
    if (group == WheelGroup::CompressWheels) {
        App::Audio().StopLater("gear_water_loop", 0, false);
        App::Audio().Play("gear_water_stop", false, 1, 1);
    }
}

// Without a guide manager the hints are skipped and the game runs on.
void CarDumpRecycleManager::ShowHintAfter(int index, float seconds) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuideAfter(index, seconds);
}

void CarDumpRecycleManager::HideHint(int index) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->HideGuide(index);
}

namespace {
const engine::Registrar<CarDumpRecycleManager> reg("CarDumpRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_fingerGuideMgr", &CarDumpRecycleManager::m_fingerGuideMgr)
        .field("brokenWheels", &CarDumpRecycleManager::brokenWheels)
        .field("dragTireInterval", &CarDumpRecycleManager::dragTireInterval)
        .field("lidDragRange", &CarDumpRecycleManager::lidDragRange)
        .field("oilInBucketPoint", &CarDumpRecycleManager::oilInBucketPoint)
        .field("waterAudioTrigger", &CarDumpRecycleManager::waterAudioTrigger)
        .field("redFog", &CarDumpRecycleManager::redFog)
        .field("redDot", &CarDumpRecycleManager::redDot)
        .field("whiteDotInPipe", &CarDumpRecycleManager::whiteDotInPipe)
        .field("skel_oil", &CarDumpRecycleManager::skel_oil)
        .field("skel_fire", &CarDumpRecycleManager::skel_fire)
        .field("skel_waterInPot", &CarDumpRecycleManager::skel_waterInPot)
        .field("skel_effect", &CarDumpRecycleManager::skel_effect)
        .field("skel_fallingOil", &CarDumpRecycleManager::skel_fallingOil)
        .field("skel_oilInBucket", &CarDumpRecycleManager::skel_oilInBucket)
        .field("skel_dotSucker", &CarDumpRecycleManager::skel_dotSucker)
        .field("conveyTireWheels", &CarDumpRecycleManager::conveyTireWheels)
        .field("conveyPiecesWheels", &CarDumpRecycleManager::conveyPiecesWheels)
        .field("wheelGears", &CarDumpRecycleManager::wheelGears)
        .field("instruments", &CarDumpRecycleManager::instruments)
        .field("pointers", &CarDumpRecycleManager::pointers);
    // With no tyres the flow would count them all as used at once, and the gears are driven as a
    // pair.
    t.minSize("brokenWheels", 1).minSize("wheelGears", 2);
    t.required("m_fingerGuideMgr").required("oilInBucketPoint").required("waterAudioTrigger");
});
}  // namespace

}  // namespace game
