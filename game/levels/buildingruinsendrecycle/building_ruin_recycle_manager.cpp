// Set-up, the steel parts carried into the pot, the lid and the melt of the steel works. The
// casting, the press and the cut are in building_ruin_recycle_casting.cpp.
#include "game/levels/buildingruinsendrecycle/building_ruin_recycle_manager.h"

#include <algorithm>

#include "engine/anim/skeleton_renderer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/buildingruinsendrecycle/steel_part.h"
#include "game/levels/common/finger_world.h"
#include "game/levels/common/water_shooter.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

// Does nothing when the object has no skeleton renderer, so callers needn't check for one.
void setOrder(engine::GameObject& obj, int order) {
    if (auto* r = obj.getComponent<engine::SkeletonRenderer>()) r->sortingOrder = order;
}

// Switches every 2D collider on the object together. OnFingerDown turns them off for the carry and
// DropPart turns them back on.
void setColliders(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->setEnabled(on);
}
}  // namespace

void BuildingRuinRecycleManager::Start() {
    userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!userInput)
        engine::Log::error("BuildingRuinRecycleManager on '" + name() + "': no UserInput on its object");
    currentStick = engine::Handle<engine::SpriteRenderer>(NewStick());
    App::Audio().Play("abm_industry", true, 1, 1);
    App::Audio().Play("amb_iron_water", true, 1, 1);
    // The gap and wheel tweens below carry this one id, so the belt can be addressed as a single
    // group.
    const char* belt = WheelGroupId(WheelGroup::TransforWheels);
    // Each gap slides 1.9 units in one second, jumps back and repeats. Linear easing keeps the
    // speed constant across the restart; empty handles are skipped.
    for (auto& h : conveyorGaps)
        if (auto* gap = h.get())
            engine::tween::moveX(*gap, 1.9f, 1, Space::World)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id(belt);
    // Half a turn per second, then a restart from the starting angle, so a wheel has to look the
    // same after 180 degrees for the loop to be seamless.
    for (auto& h : wheels)
        if (auto* w = h.get())
            engine::tween::rotateZ(*w, -180, 1, engine::RotateMode::Fast, Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
                .id(belt);
    // Each needle draws its own swing of 30 to 45 degrees, so they differ in reach although all
    // take 2 seconds each way.
    for (auto& h : instruments)
        if (auto* needle = h.get())
            engine::tween::rotateZ(*needle, engine::Random::range(30.0f, 45.0f), 2, engine::RotateMode::Fast,
                                   Space::Self)
                .relative()
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // The flag is set only when the handler was really added; OnDestroy and ArmLidInput rely on it
    // to remove the handler at most once.
    if (userInput && userInput->fingerDown) {
        userInput->fingerDown->onFingerDown.add(this, &BuildingRuinRecycleManager::OnFingerDown);
        m_partHandlerOn = true;
    }
    ShowHintAfter(kPartsHint, 1.5f);
}

// Takes this object off the input events, which could otherwise call into a destroyed manager. The
// input component may already be gone, hence the fresh look-up through the handle.
void BuildingRuinRecycleManager::OnDestroy() {
    if (UserInput* input = userInput.get(); input && input->fingerDown && m_partHandlerOn)
        input->fingerDown->onFingerDown.remove(this, &BuildingRuinRecycleManager::OnFingerDown);
    m_partHandlerOn = false;
    SetLidHandlers(false);
    SetShooterHandlers(false);
}

// Accepts only a steel part that still has the interactive tag and isn't held, then takes it out
// of physics and gives it to a drag routine bound to the finger that touched it. Parts already
// dropped in the pot have lost the tag and are ignored.
void BuildingRuinRecycleManager::OnFingerDown(const engine::FingerEvent& e) {
    engine::GameObject* obj = e.object();
    if (!obj || !obj->compareTag(kInteractive)) return;
    auto* part = obj->getComponent<SteelPart>();
    if (!part || part->isPressed) return;
    HideHint(kPartsHint);
    App::Audio().Play("click", false, 1, 1);
    auto* body = obj->getComponent<engine::Rigidbody2D>();
    // Without gravity or colliders the part follows the finger alone, neither falling nor being
    // pushed by other parts.
    if (body) body->gravityScale = 0;
    setColliders(*obj, false);
    StartRoutine(IE_DragPart(engine::Handle<SteelPart>(part), e.finger));
    if (body) {
        // Clears leftover motion, since a part grabbed while falling would otherwise keep drifting
        // against the carry.
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

// Two ways to count as in: the part's own flag, or its centre lying inside the zone at this
// moment. With the zone missing or disabled only the flag can say yes.
bool BuildingRuinRecycleManager::InPot(const SteelPart& part) const {
    if (part.touchedThePot) return true;
    const engine::Collider2D* zone = col_Pot.get();
    if (!zone || !zone->enabled()) return false;
    const engine::Vec3 p = part.transform().position();
    return zone->OverlapPoint({p.x, p.y});
}

// Runs once per carried part, so several can be active at once. It follows the finger in physics
// steps until the finger has no world point, then decides between pot and heap.
engine::Routine BuildingRuinRecycleManager::IE_DragPart(engine::Handle<SteelPart> part, int finger) {
    if (!part) co_return;
    engine::GameObject& obj = part->gameObject();
    // A tween still running on the part, such as the flight back to the heap, would fight the
    // carry for its position.
    engine::tween::killAll(obj);
    setOrder(obj, kHeldOrder);
    part->isPressed = true;
    // Keeps the grip point: a part at x 4.5 grabbed at x 5 has offset 0.5, so its target stays 0.5
    // left of the finger and it doesn't jump to be centred under it.
    engine::Vec3 offset{};
    if (auto w = FingerWorldPoint(finger)) offset = *w - obj.transform().position();
    offset.z = 0;
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // The part may have been destroyed during the wait, so the handle is tested before each
        // use.
        if (!part) co_return;
        auto w = FingerWorldPoint(finger);
        if (!w) break;
        engine::Transform& t = part->transform();
        const engine::Vec3 target{w->x - offset.x, w->y - offset.y, t.position().z};
        // Covers 70% of the remaining distance per physics step: a gap of 1 unit shrinks to 0.3,
        // then 0.09. The z is kept as it was.
        t.setPosition(engine::lerp(t.position(), target, kCarryLerp));
    }
    part->isPressed = false;
    engine::tween::scale(obj, 0.7f, 0.5f);
    engine::Handle<engine::GameObject> objH(obj);
    if (InPot(*part)) {
        // Slides the part to the pot's x while DropPart restores gravity, so it falls and centres
        // at the same time.
        engine::tween::moveX(obj, kPotX, 0.5f, Space::World);
        DropPart(obj, true);
    } else {
        App::Audio().PlayDetached("whoosh", 1, 1);
        // A miss keeps its tag and can be picked up again. Physics and colliders return only when
        // the flight ends, and the handle covers a part destroyed during that second.
        engine::tween::move(obj, kHeapHome, 1, Space::Self).onComplete(*this, [this, objH] {
            if (engine::GameObject* o = objH.get()) DropPart(*o, false);
        });
    }
    // Any part that still has the tag, on the heap or in another finger's hold, keeps the lid
    // locked. With three parts, dropping the second returns here and dropping the third goes on.
    for (auto& p : steelParts)
        if (p && p->gameObject().compareTag(kInteractive)) co_return;
    ArmLidInput();
}

// Undoes what OnFingerDown switched off. The tag is removed before the colliders come back, so a
// part in the pot can't be touched as interactive again.
void BuildingRuinRecycleManager::DropPart(engine::GameObject& part, bool untag) {
    if (auto* body = part.getComponent<engine::Rigidbody2D>()) {
        body->gravityScale = 1;
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    setOrder(part, kInPotOrder);
    if (untag) part.setTag(kUntagged);
    setColliders(part, true);
}

void BuildingRuinRecycleManager::ArmLidInput() {
    // Once: the last part in the pot hands the fingers over to the lid.
    if (m_lidInputArmed) return;
    m_lidInputArmed = true;
    // From here InPot can no longer succeed by position.
    if (auto* c = col_Pot.get()) c->setEnabled(false);
    if (UserInput* input = userInput.get(); input && input->fingerDown && m_partHandlerOn)
        input->fingerDown->onFingerDown.remove(this, &BuildingRuinRecycleManager::OnFingerDown);
    m_partHandlerOn = false;
    SetLidHandlers(true);
    ShowHintAfter(kLidHint, 1);
}

// Adds or removes both lid handlers as a pair. Repeating the current state does nothing, so
// handlers are never added twice; without an input component the recorded state stays unchanged.
void BuildingRuinRecycleManager::SetLidHandlers(bool on) {
    UserInput* input = userInput.get();
    if (on == m_lidHandlersOn || !input) return;
    m_lidHandlersOn = on;
    if (on) {
        if (input->fingerDown)
            input->fingerDown->onFingerDown.add(this, &BuildingRuinRecycleManager::OnLidFingerDown);
        if (input->tapRecognizer)
            input->tapRecognizer->onTap.add(this, &BuildingRuinRecycleManager::OnLidTap);
    } else {
        if (input->fingerDown)
            input->fingerDown->onFingerDown.remove(this, &BuildingRuinRecycleManager::OnLidFingerDown);
        if (input->tapRecognizer)
            input->tapRecognizer->onTap.remove(this, &BuildingRuinRecycleManager::OnLidTap);
    }
}

void BuildingRuinRecycleManager::OnLidFingerDown(const engine::FingerEvent& e) {
    engine::GameObject* lid = e.object();
    if (!lid || lid->name() != kLidName) return;
    // One pull at a time: a second finger on the lid would start a second routine that reaches
    // the seat in the same step.
    if (m_lidDragging) return;
    HideHint(kLidHint);
    App::Audio().Play("response_lid", false, 1, 1);
    potLid = engine::Handle<engine::GameObject>(lid);
    // The id lets OnLidTap stop this scaling before it plays its bounce on the same lid.
    engine::tween::scale(*lid, 1.1f, 0.5f).id("Lid");
    StartRoutine(IE_DragLid(potLid, 0));
}

// Pulls the lid vertically only, one physics step at a time. Letting go early leaves it where it
// is, and it can be pulled again.
engine::Routine BuildingRuinRecycleManager::IE_DragLid(engine::Handle<engine::GameObject> lid, int finger) {
    if (!lid) co_return;
    m_lidDragging = true;
    float offset = 0;
    if (auto w = FingerWorldPoint(finger)) offset = w->y - lid->transform().position().y;
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // Leaves by break, not co_return, so that the dragging flag is cleared below; left set, it
        // would refuse every later pull.
        if (!lid) break;
        auto w = FingerWorldPoint(finger);
        if (!w) {
            engine::tween::scale(*lid, 1, 0.5f);
            break;
        }
        engine::Transform& t = lid->transform();
        // Tested before the move, so arrival is noticed one step later. The easing never lands
        // exactly on the seat: from 1 unit away the gap goes 0.3, 0.09, 0.027, 0.0081, and the
        // fourth move falls within the 0.01 tolerance.
        if (std::abs(t.position().y - lidDragRange.x) <= kLidSeated) {
            StartMelt();
            engine::tween::scale(*lid, 1, 0.5f);
            SetLidHandlers(false);
            break;
        }
        // Needs lidDragRange.x to be no greater than y. With a range of 1 to 3, a finger asking
        // for 0.4 gives 1, so the lid can't be pulled through the pot.
        const float y = std::clamp(w->y - offset, lidDragRange.x, lidDragRange.y);
        const engine::Vec3 p = t.position();
        t.setPosition(engine::lerp(p, engine::Vec3{p.x, y, 0}, kCarryLerp));
    }
    m_lidDragging = false;
}

// Closes the lid without a pull: a bounce, a one-second wait, then a two-second slide to the seat,
// whose end starts the melt.
void BuildingRuinRecycleManager::OnLidTap(const engine::TapEvent& tap) {
    engine::GameObject* lid = tap.object();
    if (!lid || lid->name() != kLidName) return;
    engine::tween::kill("Lid");
    HideHint(kLidHint);
    App::Audio().Play("response_lid", false, 1, 1);
    App::Tool().PlayBounce(*lid, 0);
    // Dropped at once, so further taps can't queue a second slide during the wait.
    SetLidHandlers(false);
    engine::Handle<engine::GameObject> lidH(lid);
    App::Tool().DelayCall(*this, 1, [this, lidH] {
        if (engine::GameObject* l = lidH.get())
            engine::tween::moveY(*l, lidDragRange.x, 2, Space::Self).onComplete(*this, [this] {
                StartMelt();
            });
    });
}

void BuildingRuinRecycleManager::StartMelt() {
    // The lid's two paths can both reach the seat; the melt (and the casting after it) runs once.
    if (m_meltStarted) return;
    m_meltStarted = true;
    StartRoutine("IE_Melt", IE_Melt());
}

// A fixed timeline: heating at 0 s, the steel rises and the parts melt at 2 s, pouring starts at 4
// s, and casting takes over at 6 s. The camera moves from 1 s to 3 s, alongside these steps.
engine::Routine BuildingRuinRecycleManager::IE_Melt() {
    ++m_meltRuns;
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::move(cam->gameObject(), {-12.7f, 0, -10}, 2, Space::World)
            .delay(1)
            .ease(engine::Ease::OutSine);
    App::Audio().Play("lid_on_pot", false, 1, 1);
    if (auto* s = skel_heatStick.get()) s->SetAnimation(0, "2-change", false);
    co_await WaitForSeconds(2);

    if (auto* s = skel_steelWaterInPot.get()) {
        s->SetAnimation(0, "2-up", false);
        s->AddAnimation(0, "3-loop", true, 0);
    }
    if (auto* s = skel_steelWaterBubble.get()) engine::tween::moveY(s->gameObject(), -2.29f, 1, Space::Self);
    for (auto& p : steelParts)
        if (auto* part = p.get()) part->Melt();
    co_await WaitForSeconds(2);

    // Two tracks play together: track 0 runs its three clips in sequence, while track 1 plays its
    // own clip and then loops.
    if (auto* s = skel_steelWater.get()) {
        s->timeScale = 1;
        s->setVisible(true);
        s->SetAnimation(0, "1-1", false);
        s->AddAnimation(0, "1-2", false, 0);
        s->AddAnimation(0, "1-3", false, 0);
        s->SetAnimation(1, "1-up", false);
        s->AddAnimation(1, "2-loop", true, 1.8f);
    }
    App::Audio().Play("hot_mrtal_pour", false, 1, 1);
    co_await WaitForSeconds(2);

    App::Audio().StopLater("amb_iron_water", 0, false);
    StartCasting();
}

// The three hint helpers do nothing without a guide manager, so callers need no check.
void BuildingRuinRecycleManager::ShowHintAfter(int index, float seconds) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuideAfter(index, seconds);
}
void BuildingRuinRecycleManager::ShowHint(int index) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuide(index);
}
void BuildingRuinRecycleManager::HideHint(int index) {
    if (m_fingerGuideMgr) m_fingerGuideMgr->HideGuide(index);
}

namespace {
using M = BuildingRuinRecycleManager;
// Binds the editor fields by name; a string here must match the name used in the level data, so
// renaming one means changing both.
const engine::Registrar<M> reg("BuildingRuinRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_fingerGuideMgr", &M::m_fingerGuideMgr)
        .field("hand", &M::hand)
        .field("m_waterShooter", &M::m_waterShooter)
        .field("button", &M::button)
        .field("skel_steelWaterInPot", &M::skel_steelWaterInPot)
        .field("skel_steelWaterBubble", &M::skel_steelWaterBubble)
        .field("skel_steelWater", &M::skel_steelWater)
        .field("skel_steelWaterDump", &M::skel_steelWaterDump)
        .field("steelParts", &M::steelParts)
        .field("skel_heatStick", &M::skel_heatStick)
        .field("col_Pot", &M::col_Pot)
        .field("fireDot", &M::fireDot)
        .field("pressSteelFX", &M::pressSteelFX)
        .field("skel_steelWaterInModel", &M::skel_steelWaterInModel)
        .field("modelDoor", &M::modelDoor)
        .field("cutter", &M::cutter)
        .field("steelInModel", &M::steelInModel)
        .field("steelStick_Last", &M::steelStick_Last)
        .field("steelStick_New", &M::steelStick_New)
        .field("conveyorGaps", &M::conveyorGaps)
        .field("wheels", &M::wheels)
        .field("instruments", &M::instruments)
        .field("modelWheels", &M::modelWheels)
        .field("compressWheels", &M::compressWheels)
        .field("lidDragRange", &M::lidDragRange);
    // These limits state what a level must supply: at least one steel part, two compress wheels
    // and the required handles. Fields not listed may be empty, which is why the code tests them
    // before use.
    t.minSize("steelParts", 1).minSize("compressWheels", 2);
    t.required("hand")
        .required("button")
        .required("col_Pot")
        .required("steelInModel")
        .required("steelStick_Last");
    t.required("steelStick_New").required("cutter").required("m_fingerGuideMgr");
});
}  // namespace

}  // namespace game
