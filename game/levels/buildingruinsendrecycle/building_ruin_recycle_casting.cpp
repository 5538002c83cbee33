// Casting, pressing and cutting of the steel works: the robot arm fills the mould, the press
// pushes sticks out one fill step per physics step, the child cuts them with the button and cools
// them with the water cannon; the cut made once the mould is empty ends the game.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/scene_file.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/buildingruinsendrecycle/building_ruin_recycle_manager.h"
#include "game/levels/common/water_shooter.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Ease;
using engine::Space;
using engine::WaitForSeconds;

constexpr engine::Color kSetColour{140 / 255.0f, 78 / 255.0f, 57 / 255.0f, 1};
constexpr engine::Color kCooledColour{63 / 255.0f, 84 / 255.0f, 103 / 255.0f, 1};

// Null in, null out, so the arm, its joint and the ladle can be looked up in a chain without a
// test at each step.
engine::GameObject* childAt(engine::GameObject* obj, size_t i) {
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}

void turnTo(engine::GameObject* obj, float z, float seconds, Ease ease) {
    if (obj)
        engine::tween::rotate(*obj, {0, 0, z}, seconds, engine::RotateMode::Fast, Space::Self).ease(ease);
}

// Adds the given angle every second without end. The id ties the tween to its wheel group, which
// is how SetWheelsRunning can pause and resume the whole group without knowing the wheels.
void spin(engine::GameObject& obj, float by, const char* id) {
    engine::tween::rotateZ(obj, by, 1, engine::RotateMode::Fast, Space::Self)
        .relative()
        .ease(Ease::Linear)
        .loops(engine::kInfiniteLoops, engine::LoopType::Restart)
        .id(id);
}

// The point lies 10 units in front of the camera. Without a main camera there is no point, and the
// caller leaves the nozzle where it is.
std::optional<engine::Vec3> screenToWorld(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    return cam->screenToWorldPoint({screen.x, screen.y, 10});
}
}  // namespace

void BuildingRuinRecycleManager::StartCasting() {
    ++m_castRuns;
    StartRoutine("IE_Cast", IE_Cast());
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), 1.13f, 3, Space::World);
}

// The arm is a chain: the joint is the hand's first child and the ladle is the joint's. Each step
// starts its tweens and then waits for their length, and objects are fetched from their handles
// again after a wait, so a missing one only drops its own motion while the sequence goes on.
engine::Routine BuildingRuinRecycleManager::IE_Cast() {
    engine::GameObject* arm = hand.get();
    engine::Handle<engine::GameObject> joint(childAt(arm, 0));
    engine::Handle<engine::GameObject> ladle(childAt(joint.get(), 0));

    App::Audio().Play("robot_arm_hot_mrtal", false, 1, 1);
    if (arm) engine::tween::moveX(*arm, 0, 1.8f, Space::Self).ease(Ease::OutQuad);
    turnTo(joint.get(), -90, 1.8f, Ease::Linear);
    turnTo(ladle.get(), 90, 1.8f, Ease::Linear);
    co_await WaitForSeconds(1.8);

    if (auto* a = hand.get()) engine::tween::moveX(*a, 6.9f, 2.5f, Space::Self);
    co_await WaitForSeconds(2.5);

    // Arm, joint and ladle all move for the same 2.5 s, so the pour is one motion: the arm draws
    // back while the ladle tips to 145 degrees.
    if (auto* a = hand.get()) engine::tween::moveX(*a, 2.59f, 2.5f, Space::Self).ease(Ease::InQuad);
    turnTo(joint.get(), -55, 2.5f, Ease::InCubic);
    if (auto* s = skel_steelWater.get()) s->setVisible(false);
    if (auto* s = skel_steelWaterDump.get()) {
        s->setVisible(true);
        s->SetAnimation(1, "3-dump", false);
    }
    if (auto* s = skel_steelWaterInModel.get()) {
        s->setVisible(true);
        // Holds the rising steel in the mould back by 1.1 s, so that it doesn't appear before the
        // ladle has tipped far enough to pour.
        if (auto entry = s->SetAnimation(0, "1", false)) entry->delay = 1.1f;
    }
    if (auto* l = ladle.get())
        engine::tween::rotate(*l, {0, 0, 145}, 2.5f, engine::RotateMode::Fast, Space::Self);
    co_await WaitForSeconds(2.5);

    // The animated steel gives way to a plain sprite, because from here on UpdatePress shortens
    // the steel by scaling that sprite.
    if (auto* s = skel_steelWaterInModel.get()) s->setVisible(false);
    if (auto* steel = steelInModel.get()) {
        steel->setEnabled(true);
        engine::tween::color(*steel, kSetColour, 1);
    }
    co_await WaitForSeconds(1);

    turnTo(joint.get(), -90, 1, Ease::InCubic);
    if (auto* door = modelDoor.get())
        engine::tween::rotate(*door, {0, 0, 90}, 1, engine::RotateMode::Fast, Space::Self);
    co_await WaitForSeconds(1);

    if (auto* a = hand.get()) engine::tween::moveX(*a, -5.35f, 2.5f, Space::Self);
    for (auto& h : modelWheels)
        if (auto* w = h.get()) spin(*w, -180, WheelGroupId(WheelGroup::ModelWheels));
    if (auto* steel = steelInModel.get()) engine::tween::moveX(steel->gameObject(), 7.07f, 1, Space::Self);
    co_await WaitForSeconds(1);

    // The two rollers turn in opposite directions, as they must to draw the steel through between
    // them. With fewer than two, neither is started.
    if (compressWheels.size() >= 2) {
        const char* id = WheelGroupId(WheelGroup::CompressWheels);
        if (auto* w = compressWheels[0].get()) spin(*w, 180, id);
        if (auto* w = compressWheels[1].get()) spin(*w, -180, id);
    }
    SetConveyorSound(true);
    App::Audio().Play("spark_loop", true, 1, 1);
    // From the next physics step FixedUpdate feeds the press, so the steel must already have been
    // moved up to it. The first stick grows during the 5 s camera move below, before the child can
    // cut.
    isPressing = true;
    if (auto* sparks = fireDot.get()) sparks->Play(true);
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::moveX(cam->gameObject(), 16.15f, 5, Space::Self);
    co_await WaitForSeconds(5);

    App::Audio().Play("spary_water_piple", true, 1, 1);
    if (auto* shooter = m_waterShooter.get()) shooter->StartShooting();
    SetShooterHandlers(true);
    ShowHint(kWaterTapHint);
    ShowHint(kCutHint);
    if (engine::GameObject* b = button.get()) {
        engine::UIEventListener::Get(*b).onClick.add(this, &BuildingRuinRecycleManager::OnCutButton);
        // The listener stays connected from here on; later the button is switched on and off
        // through its colliders, and cutButtonArmed needs both conditions.
        m_cutListening = true;
    }
}

void BuildingRuinRecycleManager::FixedUpdate() {
    if (!isPressing || isGameOver) return;
    // The clamp makes the last step land on exactly 1, whatever rounding has built up. The tests
    // against 1 in UpdatePress and IE_Cut depend on that.
    fillAmount = std::clamp(fillAmount + fillStep, 0.0f, 1.0f);
    UpdatePress(fillAmount);
}

// Turns the fill into three lengths: the mould's steel shrinks as the rest grows, so at a fill of
// 0.25 it has 0.75 of kMouldLength left. The stub takes the growth first, and only once it has
// reached kStubMax does the stick get longer.
void BuildingRuinRecycleManager::UpdatePress(float fill) {
    mouldSteelLength = (1 - fill) * kMouldLength;
    if (auto* steel = steelInModel.get()) steel->transform().setLocalScale({mouldSteelLength, 0.66f, 1});
    if (stubLength < kStubMax)
        stubLength += fillStep * kGrowPerFill;
    else
        stickLength += fillStep * kGrowPerFill;
    // The press halts when the mould is empty or the stick has its full length, and then waits for
    // the child: only a cut sets isPressing again.
    if (fill == 1 || stickLength >= kStickMax) {
        isPressing = false;
        SetWheelsRunning(WheelGroup::ModelWheels, false);
        SetWheelsRunning(WheelGroup::CompressWheels, false);
        SetWheelsRunning(WheelGroup::TransforWheels, false);
        SetConveyorSound(false);
        App::Audio().StopLater("spark_loop", 0, false);
        ShowHint(kCutHint);
    }
    if (auto* stub = steelStick_Last.get()) stub->transform().setLocalScale({stubLength, 0.3125f, 1});
    if (auto* stick = currentStick.get()) stick->transform().setLocalScale({stickLength, 0.3125f, 1});
}

void BuildingRuinRecycleManager::SetWheelsRunning(WheelGroup group, bool on) {
    const char* id = WheelGroupId(group);
    if (on) {
        // Already running wheels are left alone, which also keeps the sparks from being started a
        // second time. Pausing keeps the endless tweens alive, so play picks them up at the angle
        // where they stopped.
        if (engine::tween::isTweening(id)) return;
        engine::tween::play(id);
        if (group == WheelGroup::CompressWheels)
            if (auto* sparks = fireDot.get()) sparks->Play(true);
        return;
    }
    engine::tween::pause(id);
    if (group == WheelGroup::CompressWheels)
        if (auto* sparks = fireDot.get()) sparks->Stop(true);
}

void BuildingRuinRecycleManager::SetConveyorSound(bool on) {
    if (on) {
        StartRoutine("IE_ConveyorSound", IE_ConveyorSound());
        return;
    }
    // The routine must be stopped along with the sounds; if the belt halts within the first 1.3 s,
    // it would otherwise start the loop on a belt that stands still.
    StopRoutine("IE_ConveyorSound");
    App::Audio().StopLater("conveyor_belt_start", 0, false);
    App::Audio().StopLater("conveyor_belt_loop", 0, false);
    App::Audio().Play("conveyor_belt_end", false, 1, 1);
}

engine::Routine BuildingRuinRecycleManager::IE_ConveyorSound() {
    App::Audio().Play("conveyor_belt_start", false, 1, 1);
    co_await WaitForSeconds(1.3);
    App::Audio().Play("conveyor_belt_loop", true, 1, 1);
}

void BuildingRuinRecycleManager::SetShooterHandlers(bool on) {
    UserInput* input = userInput.get();
    // With no input this returns before the flag changes, so a later call can still connect the
    // handlers. The flag also keeps them from being added twice.
    if (on == m_shooterHandlersOn || !input) return;
    m_shooterHandlersOn = on;
    if (on) {
        if (input->dragRecognizer)
            input->dragRecognizer->onDrag.add(this, &BuildingRuinRecycleManager::OnShooterDrag);
        if (input->fingerDown)
            input->fingerDown->onFingerDown.add(this, &BuildingRuinRecycleManager::OnWaterTapFingerDown);
    } else {
        if (input->dragRecognizer)
            input->dragRecognizer->onDrag.remove(this, &BuildingRuinRecycleManager::OnShooterDrag);
        if (input->fingerDown)
            input->fingerDown->onFingerDown.remove(this, &BuildingRuinRecycleManager::OnWaterTapFingerDown);
    }
}

// A press only enlarges the nozzle as feedback; aiming begins when the drag recognizer reports a
// drag that started on the same object.
void BuildingRuinRecycleManager::OnWaterTapFingerDown(const engine::FingerEvent& e) {
    engine::GameObject* tap = e.object();
    if (!tap || tap->name() != kWaterTapName) return;
    App::Audio().PlayDetached("click", 1, 1);
    if (WaterShooter* w = m_waterShooter.get())
        if (engine::GameObject* s = w->shooter.get()) engine::tween::scale(*s, 1.2f, 0.5f);
}

void BuildingRuinRecycleManager::OnShooterDrag(const engine::DragEvent& drag) {
    WaterShooter* w = m_waterShooter.get();
    if (drag.phase == engine::GesturePhase::Started) {
        // The start object decides for the whole drag: one begun elsewhere never sets isAiming,
        // even if it later crosses the water tap.
        engine::GameObject* from = drag.startObject();
        if (from && from->name() == kWaterTapName) {
            HideHint(kWaterTapHint);
            isAiming = true;
        }
    } else if (drag.phase == engine::GesturePhase::Ended) {
        // Cleared before the test at the end, so the closing event's position can't pull the
        // nozzle away again after ReturnShooter.
        isAiming = false;
        if (w) {
            w->ReturnShooter();
            if (engine::GameObject* s = w->shooter.get()) engine::tween::scale(*s, 1, 0.5f);
        }
    }
    if (isAiming && w)
        if (auto p = screenToWorld(drag.position)) w->DragTo(*p);
}

void BuildingRuinRecycleManager::OnCutButton(engine::GameObject&) {
    App::Audio().PlayDetached("click", 1, 1);
    HideHint(kCutHint);
    StartRoutine("IE_Cut", IE_Cut());
}

// Switches the picture and the colliders but not the button object itself, so the click listener
// stays in place. With the colliders off, no second cut can begin while the blade is moving.
void BuildingRuinRecycleManager::SetCutButton(bool on) {
    engine::GameObject* b = button.get();
    if (!b) return;
    if (auto* visual = childAt(b, 0)) visual->setActive(on);
    for (auto* c : b->getComponents<engine::Collider2D>()) c->setEnabled(on);
}

bool BuildingRuinRecycleManager::cutButtonArmed() const {
    engine::GameObject* b = button.get();
    auto* c = b ? b->getComponent<engine::Collider2D>() : nullptr;
    return m_cutListening && c && c->enabled();
}

void BuildingRuinRecycleManager::RearmCutButton() {
    // The last cut books this call before the game is over. If the end comes first, the button
    // stays off and no further cut can start.
    if (!isGameOver) SetCutButton(true);
}

// Copies the template under the template's own parent and activates the copy, since a template may
// be kept inactive. A null result leaves currentStick empty, and UpdatePress then just counts the
// length without showing it.
engine::SpriteRenderer* BuildingRuinRecycleManager::NewStick() {
    engine::SpriteRenderer* original = steelStick_New.get();
    if (!original) return nullptr;
    engine::GameObject* parent = original->transform().parent();
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent, false);
    if (!copy) return nullptr;
    copy->setActive(true);
    return copy->getComponent<engine::SpriteRenderer>();
}

// Turns a growing stick into a loose physics object. The collider and body are added only now,
// because until the cut the stick is a sprite stretched by UpdatePress and must not fall or
// collide.
void BuildingRuinRecycleManager::LoosenStick(engine::SpriteRenderer& stick, engine::Color cooled,
                                             float coolDelay) {
    engine::GameObject& obj = stick.gameObject();
    // The stick's sprite holds the steel in its right half, from the object's origin on; the box
    // covers that half. Box2D must never get a degenerate box: a stick cut before it grew is
    // given the least length first.
    engine::Vec3 s = obj.transform().localScale();
    if (s.x < kMinStickLength) obj.transform().setLocalScale({kMinStickLength, s.y, s.z});
    auto* box = obj.addComponent<engine::BoxCollider2D>();
    // Size and offset are in the stick's own space, so the box runs from x 0 to 1 there and
    // stretches with the scale: a stick scaled to 2 gets a box 2 long.
    box->size = {1, 1};
    box->offset = {0.5f, 0};
    auto* body = obj.addComponent<engine::Rigidbody2D>();
    // Continuous collision detection keeps a thin, fast stick from passing through the belt or
    // another stick between two physics steps.
    body->bullet = true;
    engine::tween::color(stick, cooled, 1).delay(coolDelay);
}

engine::Routine BuildingRuinRecycleManager::IE_Cut() {
    SetCutButton(false);
    // Booked before the first wait, so the delay counts from the click and not from the moment the
    // blade lands.
    App::Tool().DelayCall(*this, kRearmDelay, [this] { RearmCutButton(); });
    // Two yoyo loops of 0.5 s take the blade down and back up. The wait below ends at its lowest
    // point, so sparks, sound and cut fall together. If the press is running, the steel goes on
    // growing until then, and the mould may even run empty.
    if (engine::GameObject* blade = cutter.get())
        engine::tween::moveY(*blade, -4.4f, 0.5f, Space::Self)
            .ease(Ease::InQuad)
            .loops(2, engine::LoopType::Yoyo);
    co_await WaitForSeconds(0.5);

    if (auto* fx = pressSteelFX.get()) fx->Play(true);
    App::Audio().Play("spark_loop", true, 1, 1);
    App::Audio().Play("iron_cutdown", false, 1, 1);

    if (engine::SpriteRenderer* stick = currentStick.get()) {
        LoosenStick(*stick, kCooledColour, 0.5f);
        // The tag lets OnStickLanded tell a stick falling on another stick from one that lands on
        // the belt.
        stick->gameObject().setTag(kStickTag);
        Collider2DEvent& relay = Collider2DEvent::Get(stick->gameObject());
        relay.Event_ColliderStay2D.add(this, &BuildingRuinRecycleManager::OnStickOnBelt);
        relay.Event_ColliderEnter2D.add(this, &BuildingRuinRecycleManager::OnStickLanded);
    }
    // Needed in both cases: it restarts a halted press, and the belt callbacks read it to move the
    // sticks. After the last cut isGameOver stops FixedUpdate, so the flag then only drives the
    // belt.
    isPressing = true;
    // Read after the blade has landed, so a mould that ran empty during its fall already makes
    // this the last cut.
    if (fillAmount != 1) {
        currentStick = engine::Handle<engine::SpriteRenderer>(NewStick());
        // Both lengths start afresh for the next stick. While the stub is shorter than kStubMax it
        // grows first, which delays the new stick a little.
        stubLength = kStubAfterCut;
        stickLength = 0;
        SetWheelsRunning(WheelGroup::CompressWheels, true);
        SetWheelsRunning(WheelGroup::ModelWheels, true);
    } else {
        if (m_fingerGuideMgr) m_fingerGuideMgr->HideAllGuides();
        engine::Log::info("Game Over");
        App::Tool().DelayCall(*this, kBackToTitleAfter, [this] { BackToTitle(); });
        isGameOver = true;
        App::Audio().StopLater("spark_loop", 0, false);
        // With no steel left to follow, the stub behind the blade is let go as well. It cools
        // later than a cut stick, after 2.5 s instead of 0.5.
        if (engine::SpriteRenderer* stub = steelStick_Last.get()) {
            LoosenStick(*stub, kCooledColour, 2.5f);
            Collider2DEvent::Get(stub->gameObject())
                .Event_ColliderStay2D.add(this, &BuildingRuinRecycleManager::OnLastStickOnBelt);
        }
    }
    SetWheelsRunning(WheelGroup::TransforWheels, true);
    SetConveyorSound(true);
}

// Called for as long as the stick touches something. On the belt its whole velocity is replaced
// each time, 2 to the right while the press runs and 0 when it halts, so sticks stop and start
// together with the wheels.
void BuildingRuinRecycleManager::OnStickOnBelt(engine::GameObject& stick, const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !other->compareTag(kInteractive)) return;
    if (auto* b = stick.getComponent<engine::Rigidbody2D>())
        b->setVelocity(isPressing ? engine::Vec2{2, 0} : engine::Vec2{});
}

// Like OnStickOnBelt, but with a slight downward speed of 0.5 as well while the belt runs.
void BuildingRuinRecycleManager::OnLastStickOnBelt(engine::GameObject& stick, const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || !other->compareTag(kInteractive)) return;
    if (auto* b = stick.getComponent<engine::Rigidbody2D>())
        b->setVelocity(isPressing ? engine::Vec2{2, -0.5f} : engine::Vec2{});
}

void BuildingRuinRecycleManager::OnStickLanded(engine::GameObject&, const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (other && other->compareTag(kStickTag))
        App::Audio().PlayRandom({"metal_iron_drop1", "metal_iron_drop2", "metal_iron_drop3",
                                 "metal_iron_drop4", "metal_iron_drop5"},
                                false);
}

void BuildingRuinRecycleManager::BackToTitle() {
    // Comes first, so drags and presses no longer reach the water cannon while the end screen
    // shows and the title loads.
    SetShooterHandlers(false);
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", kTitleLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
