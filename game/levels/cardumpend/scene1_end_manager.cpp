// Flow and pressing of the scrap-car press; the stripping is in scene1_end_manager_strip.cpp.
#include "game/levels/cardumpend/scene1_end_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/effects/gauge_dials.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardumpend/scene1_car.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Ease;
using engine::Space;
using engine::WaitForSeconds;

// Carriage and camera stops come in pairs, 7.5 with 7.9 at the table and 38.9 with 39 at the
// press; change one and its partner has to follow to keep the claw in view.
constexpr float kCarriageAtTower = -17.6f;
constexpr float kCarriageAtTable = 7.5f;
constexpr float kCarriageAtPress = 38.9f;
constexpr float kCameraAtTable = 7.9f;
constexpr float kCameraAtPress = 39;
constexpr float kHeadUp = 6.6f;

// Returns null for a null parent or a missing index, so lookups can be chained and the result
// tested once.
engine::GameObject* childAt(engine::GameObject* obj, size_t i) {
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}
}  // namespace

void Scene1EndManager::Start() {
    if (auto* cam = engine::Camera::main()) engine::tween::cameraSize(*cam, kCameraSize, 1).delay(0.5f);
    m_userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!m_userInput) engine::Log::error("Scene1EndManager on '" + name() + "': no UserInput on its object");
    for (auto& h : wheels)
        if (auto* w = h.get())
            engine::tween::rotate(*w, {0, 0, -180}, 1, engine::RotateMode::Beyond360, Space::Self)
                .ease(Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
    SwingGaugeDials(instruments);
    for (auto& h : pointers)
        if (auto* p = h.get()) {
            // The shake runs along the pointer's own up axis, whatever its rotation, and zero
            // randomness keeps it on that line.
            const engine::Vec3 strength = p->transform().up() * 0.3f;
            engine::tween::shakePosition(*p, 2, strength,
                                         {.vibrato = 1, .randomness = 0, .snapping = false, .fadeOut = true})
                .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
        }
    App::Audio().Play("close_door", false, 1, 1);
    App::Audio().Play("conveyor_loop", true, 1, 1);
}

void Scene1EndManager::OnDestroy() {
    // A zero token means there is no subscription. The input component may already be destroyed,
    // in which case there is nothing left to remove from.
    if (m_tapToken)
        if (UserInput* input = m_userInput.get(); input && input->tapRecognizer)
            input->tapRecognizer->onTap.remove(m_tapToken);
    m_tapToken = 0;
}

// Resolved afresh on each call, as the car can be destroyed between the steps of a routine. Null
// also when the object has no Scene1Car.
Scene1Car* Scene1EndManager::car() const {
    engine::GameObject* c = m_chosenCar.get();
    return c ? c->getComponent<Scene1Car>() : nullptr;
}

engine::GameObject* Scene1EndManager::clawHead() const { return childAt(grasps.get(), 0); }

// Entry point of the whole sequence. A bad colour index is tolerated: with three colours, index 3
// or -1 logs a warning and the shards keep their colour. A car without Scene1Car stops the flow
// here, since the table height comes from that record.
void Scene1EndManager::SetChosenCar(engine::GameObject& chosen, int colourIndex) {
    if (colourIndex >= 0 && colourIndex < static_cast<int>(carSuipianColor.size())) {
        for (auto& h : suipianNeedChangeColor)
            if (auto* s = h.get()) s->color = carSuipianColor[static_cast<size_t>(colourIndex)];
    } else {
        engine::Log::warning("Scene1EndManager: no shard colour for car index " +
                             std::to_string(colourIndex) + " (the list holds " +
                             std::to_string(carSuipianColor.size()) + "); the shards keep theirs");
    }
    m_chosenCar = &chosen;
    Scene1Car* record = car();
    if (!record) {
        engine::Log::error("Scene1EndManager: the chosen car '" + chosen.name() + "' has no Scene1Car");
        return;
    }
    record->RaiseSortingOrders();
    StartRoutine("IE_CarryCarToTable", IE_CarryCarToTable(record->carOnTablePosY));
}

// The head's children are expected in a fixed order: the two jaws, then the inner piece. The jaws
// turn in mirror image, by -10 and 10 when open and 20 and -20 when closed. Rest has no branch of
// its own and uses the zeros. Each pose takes 1 s, which the callers wait out.
void Scene1EndManager::SetJaws(JawPose pose) {
    engine::GameObject* head = clawHead();
    float a = 0, b = 0, inner = 0;
    if (pose == JawPose::Open) a = -10, b = 10, inner = -0.5f;
    if (pose == JawPose::Closed) a = 20, b = -20, inner = 0.64f;
    if (auto* j = childAt(head, 0))
        engine::tween::rotate(*j, {0, 0, a}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* j = childAt(head, 1))
        engine::tween::rotate(*j, {0, 0, b}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* in = childAt(head, 2)) engine::tween::moveY(*in, inner, 1, Space::Self);
}

void Scene1EndManager::MoveClawHead(float y, float seconds) {
    if (auto* head = clawHead()) engine::tween::moveY(*head, y, seconds, Space::Self);
}

// Camera and carriage share the same 2 s and the same easing, so the claw stays in view throughout
// the trip.
void Scene1EndManager::CarryOnCamera(float cameraX, float carriageX) {
    if (auto* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), cameraX, 2, Space::Self).ease(Ease::InSine);
    if (auto* g = grasps.get()) engine::tween::moveX(*g, carriageX, 2, Space::Self).ease(Ease::InSine);
}

engine::Routine Scene1EndManager::IE_CarryCarToTable(float tableY) {
    App::Audio().Play("robotic_arm_series", false, 1, 1);
    if (auto* g = grasps.get()) engine::tween::moveX(*g, kCarriageAtTower, 2, Space::Self);
    co_await WaitForSeconds(2);
    // Awaited, so the steps below start after the car has been let go, 6.25 s later.
    co_await StartRoutine(IE_CarryChosenCar(-2.5f, kCameraAtTable, kCarriageAtTable, tableY));
    co_await WaitForSeconds(1);
    MoveClawHead(kHeadUp, 2);
    // Half of the head's 2 s rise; dismantling begins while the claw is still on its way up.
    co_await WaitForSeconds(1);
    BeginDismantling();
}

// Used for both trips, tower to table and table to press. The waits add up to 1 + 1 + 1 + 2.25 + 1
// = 6.25 s, and the timing in IE_ShowPressButton relies on that sum.
engine::Routine Scene1EndManager::IE_CarryChosenCar(float grabY, float cameraX, float carriageX,
                                                    float dropY) {
    MoveClawHead(grabY, 1);
    SetJaws(JawPose::Open);
    co_await WaitForSeconds(1);
    SetJaws(JawPose::Closed);
    co_await WaitForSeconds(1);
    // Attached after the jaws have closed, so the car follows the head from here on.
    if (auto* c = m_chosenCar.get()) c->transform().setParent(clawHead(), true);
    MoveClawHead(0, 1);
    co_await WaitForSeconds(1);
    CarryOnCamera(cameraX, carriageX);
    // The trip lasts 2 s; the extra 0.25 s lets it settle before the head goes down.
    co_await WaitForSeconds(2.25);
    MoveClawHead(dropY, 1);
    co_await WaitForSeconds(1);
    SetJaws(JawPose::Rest);
    // Must come before the callers raise the head again, or the car would go up with it.
    if (auto* c = m_chosenCar.get()) c->transform().setParent(nullptr, true);
}

void Scene1EndManager::ShowPressButton(float delay) {
    if (m_pressPhaseStarted) return;  // a part handled after the car was stripped starts nothing
    // Set before the routine's delay starts, so a second call during that delay is turned away
    // too.
    m_pressPhaseStarted = true;
    StartRoutine("IE_ShowPressButton", IE_ShowPressButton(delay));
}

engine::Routine Scene1EndManager::IE_ShowPressButton(float delay) {
    co_await WaitForSeconds(delay);
    // Not awaited: the carry runs alongside. The button starts to slide in 2 + 6.5 = 8.5 s after
    // this line, while the car is released at 6.25 s and reaches its press height at about 6.75 s.
    StartRoutine("IE_CarryCarToPress", IE_CarryCarToPress());
    co_await WaitForSeconds(2);
    if (auto* s = smallGrasps.get()) engine::tween::moveY(*s, 7, 3, Space::Self);
    co_await WaitForSeconds(6.5);
    if (auto* btn = pressCarBtn.get()) {
        engine::Handle<engine::GameObject> h(btn);
        // The click handler is added when the slide ends, so a tap on the moving button does
        // nothing.
        engine::tween::moveX(*btn, 0, 1, Space::Self).onComplete(*this, [this, h] {
            if (auto* b = h.get())
                engine::UIEventListener::Get(*b).onClick.add(this, &Scene1EndManager::OnClick);
        });
    }
    // The slide takes 1 s, so pulsing starts about 2 s after the button can be tapped. The name
    // must match the one cancelled in OnClick.
    Invoke("PulsePressButton", 3);
}

engine::Routine Scene1EndManager::IE_CarryCarToPress() {
    App::Audio().Play("robotic_arm_smash", false, 1, 1);
    co_await StartRoutine(IE_CarryChosenCar(-3.24f, kCameraAtPress, kCarriageAtPress, -6));
    if (Scene1Car* record = car()) record->MoveToPressStart();
    co_await WaitForSeconds(1);
    MoveClawHead(kHeadUp, 2);
}

void Scene1EndManager::PulsePressButton() {
    if (auto* btn = pressCarBtn.get())
        m_pressButtonTween = engine::tween::scale(*btn, engine::Vec3{1.2f, 1.2f, 1.2f}, 1)
                                 .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

void Scene1EndManager::OnClick(engine::GameObject&) {
    engine::GameObject* btn = pressCarBtn.get();
    if (!btn) return;
    // Cleared first, so a second tap cannot start another press.
    engine::UIEventListener::Get(*btn).onClick.clear();
    App::Audio().PlayDetached("press", 1, 1);
    // Covers a tap that comes before the pulse has begun; without it the pulse would start later
    // on the button that is leaving.
    CancelInvoke("PulsePressButton");
    m_pressButtonTween.kill(true);
    // The pulse may have been stopped anywhere between 1 and 1.2, so the scale is reset before the
    // bounce.
    btn->transform().setLocalScale({1, 1, 1});
    App::Tool().PlayBounce(*btn, 0);
    engine::tween::moveX(*btn, 198, 0.5f, Space::Self).delay(1);
    if (auto* b = btn->getComponent<engine::UIButton>()) b->isEnabled = false;
    StartPress();
}

void Scene1EndManager::StartPress() { StartRoutine("IE_PressCarAndFinish", IE_PressCarAndFinish()); }

engine::Routine Scene1EndManager::IE_PressCarAndFinish() {
    // Matches the button's exit in OnClick, 1 s of delay plus a 0.5 s slide, so the head falls
    // once the button has gone.
    co_await WaitForSeconds(1.5);
    engine::GameObject* head = pressMachineUp.get();
    if (auto* impact = childAt(head, 0)) impact->setActive(true);
    if (Scene1Car* record = car()) record->HideSprites();
    if (head) {
        engine::Handle<engine::GameObject> headH(head);
        // The fall has two stages. The head drops to -1 in 0.2 s; that moment triggers the sound
        // and the crushing animation, and the car and head then go down together. The head stops
        // at 0.733 s and the car at 0.8 s after the start.
        engine::tween::moveY(*head, -1, 0.2f, Space::Self).onComplete(*this, [this, headH] {
            App::Audio().Play("car_smash", false, 1, 1);
            if (engine::GameObject* c = m_chosenCar.get()) {
                if (auto* skel = c->getComponent<engine::SkeletonAnimation>())
                    skel->SetAnimation(0, "yache1", false);
                if (Scene1Car* record = car())
                    engine::tween::moveY(*c, record->carPressEndPos, 0.6f, Space::Self);
            }
            if (auto* h = headH.get())
                engine::tween::moveY(*h, -4.61f, 0.533f, Space::Self).ease(Ease::OutBack);
        });
    }
    // The shards fly 0.3 s after the fall begins, about 0.1 s after the smash sound.
    co_await WaitForSeconds(0.3);
    StartRoutine(IE_ScatterShards(0));
    StartRoutine(IE_ScatterShards(1));
    co_await WaitForSeconds(0.7);
    // One second after the fall began, so both downward tweens have ended before these start on
    // the same objects. Two yoyo loops take the car to -7 and back.
    if (auto* c = m_chosenCar.get())
        engine::tween::moveY(*c, -7, 0.5f, Space::Self).loops(2, engine::LoopType::Yoyo);
    if (auto* h = pressMachineUp.get()) engine::tween::moveY(*h, 0, 1, Space::Self);
    engine::Log::info("GameOver");
    co_await WaitForSeconds(2);
    App::Level().LoadScene(nextSceneName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

// `side` picks a child group of `suipian`: 0 is thrown to the left, 1 to the right. A missing
// group ends the routine without effect.
engine::Routine Scene1EndManager::IE_ScatterShards(int side) {
    engine::GameObject* group = childAt(suipian.get(), static_cast<size_t>(side));
    if (!group) co_return;
    for (auto& child : group->children()) {
        engine::GameObject& shard = *child;
        // The body is added here, so this routine's physics acts on the shards from the throw on.
        // It is meant to run once per group.
        auto* body = shard.addComponent<engine::Rigidbody2D>();
        if (side == 0) body->gravityScale = 2;
        engine::tween::scale(shard, engine::Vec3{1, 1, 1}, 0.5f);
        // Side 0 gets -75 to -195 and side 1 gets 105 to 195. The upward force is 315 to 585 on
        // both sides, but side 0 has double gravity and falls back sooner.
        const float sideways =
            side == 0 ? -150 * engine::Random::range(0.5f, 1.3f) : 150 * engine::Random::range(0.7f, 1.3f);
        body->AddForce({sideways, 0});
        body->AddForce({0, 450 * engine::Random::range(0.7f, 1.3f)});
        body->AddTorque(engine::Random::range(-50.0f, 50.0f));
    }
    // Kept as a handle because the group may be destroyed, for instance by the scene change,
    // during the 4 s wait.
    engine::Handle<engine::GameObject> groupH(group);
    co_await WaitForSeconds(4);
    if (auto* g = groupH.get()) g->setActive(false);
}

namespace {
using M = Scene1EndManager;
const engine::Registrar<M> reg("Scene1EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("pressMachineUp", &M::pressMachineUp)
        .field("wheels", &M::wheels)
        .field("instruments", &M::instruments)
        .field("pointers", &M::pointers)
        .field("grasps", &M::grasps)
        .field("smallGrasps", &M::smallGrasps)
        .field("pressCarBtn", &M::pressCarBtn)
        .field("suipian", &M::suipian)
        .field("suipianNeedChangeColor", &M::suipianNeedChangeColor)
        .field("carSuipianColor", &M::carSuipianColor)
        .field("skel_machineOil", &M::skel_machineOil)
        .field("hopper", &M::hopper)
        .field("rightArm", &M::rightArm);
    // These names are strings, so renaming a method means changing its entry here and, for
    // PulsePressButton, the Invoke and CancelInvoke calls as well.
    t.method("PulsePressButton", &M::PulsePressButton)
        .method("BeginDismantling", &M::BeginDismantling)
        .method("StartPress", &M::StartPress);
    t.required("grasps")
        .required("smallGrasps")
        .required("pressCarBtn")
        .required("pressMachineUp")
        .required("suipian");
});
}  // namespace

}  // namespace game
