/*
 * Runs the drive by events once a single start routine has placed the truck, bound the triggers
 * and taps and started the sounds. Trigger zones call set pieces, the truck or the player
 * directly, while a tap is matched by the picked object's name to one handler. The truck,
 * m_lajiche, carries out most results, and it is tested for null before each use here. m_ended
 * closes the drive: once the end trigger sets it, later taps and repeated end triggers are
 * ignored. The registrar at the bottom states which fields the scene must fill, and the binding
 * code relies on them.
 */
#include "game/levels/village/scene4_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/village/scene4_objects.h"
#include "game/vehicles/car.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/lajiche_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

void Scene4Manager::Awake() {
    BaseSceneManager::Awake();
    // Looked up once and kept as a handle. Without a UserInput the level still starts, but
    // SetTapInput returns early and taps do nothing.
    m_userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!m_userInput) engine::Log::error("Scene4Manager on '" + name() + "': no UserInput on its object");
}

void Scene4Manager::Start() { StartRoutine("IE_LevelStart", IE_LevelStart()); }

void Scene4Manager::OnDestroy() {
    while (m_tapSubscriptions > 0) SetTapInput(false);
}

UserInput* Scene4Manager::input() const { return m_userInput.get(); }

engine::Routine Scene4Manager::IE_LevelStart() {
    StartRoutine("IE_AmbientSoundZones", IE_AmbientSoundZones());
    // In any other game mode the truck stays where it already stands.
    if (App::Data().gameMode == GameMode::NormalMode && m_lajiche)
        m_lajiche->transform().setPosition(kStartPosition);
    BindMud();
    App::Audio().Play("bgm_level2", true, 1, 1);
    SetTapInput(true);
    TurnWindmills();
    BindZones();
    // This wait splits the start in two. The zones and the mud trigger are bound before it, while
    // the box car's touch input and the hint triggers are handled one fixed step later.
    co_await engine::WaitForFixedUpdate{};
    if (boxCar) boxCar->SetTouchInput(false);
    // The two lists run in parallel. Trigger 0 shows guide 0, which TapFirstBin removes; trigger 1
    // shows guide 1, which goes when the shack button is tapped or the shack door zone is entered.
    // Both lists need two entries, and the triggers themselves must be set because they are used
    // without a test.
    for (size_t i = 0; i < 2; ++i) {
        engine::Handle<Scene4Manager> self(this);
        fingerGuideTriggers[i]->onTriggerEnter.add(this, [self, i] {
            // The guide is looked up when the trigger fires, not when it is bound, so a guide that
            // is gone by then gives no hint.
            if (self && self->fingerGuides[i])
                self->StartRoutine(self->IE_IdleHint(*self->fingerGuides[i], kHintSeconds));
        });
    }
}

// Routes enter and exit of the mud trigger to OnMud with on as true or false, so a wheel's
// particles are switched on as it enters and off as it leaves. playMudParticleTrigger must be set.
void Scene4Manager::BindMud() {
    Collider2DEvent& relay = Collider2DEvent::Get(*playMudParticleTrigger);
    engine::Handle<Scene4Manager> self(this);
    relay.Event_TriggerEnter2D.add(this, [self](engine::GameObject&, engine::Collider2D& other) {
        if (self) self->OnMud(other, true);
    });
    relay.Event_TriggerExit2D.add(this, [self](engine::GameObject&, engine::Collider2D& other) {
        if (self) self->OnMud(other, false);
    });
}

void Scene4Manager::OnMud(engine::Collider2D& other, bool on) {
    // The position in this list is the wheel index given to SetMudParticles, so the order matters.
    // MiddleWheel entering the mud calls SetMudParticles(1, true).
    static constexpr std::array<std::string_view, 3> kWheels{"FrontWheel", "MiddleWheel", "BackWheel"};
    // The tag filters out everything but wheels; a tagged object whose name is not in the list is
    // ignored as well.
    if (!m_lajiche || other.gameObject().tag() != "Wheel") return;
    for (size_t i = 0; i < kWheels.size(); ++i)
        if (other.gameObject().name() == kWheels[i]) m_lajiche->SetMudParticles(static_cast<int>(i), on);
}

// Gives each rotor its own random time per turn, so the windmills do not move in step: 10 seconds
// is 36 degrees a second, 15 seconds is 24. A full turn ends in the pose it began with, so
// restarting the loop shows no jump, and linear easing keeps the speed even across it.
void Scene4Manager::TurnWindmills() {
    for (auto& rotor : fengches)
        if (rotor)
            engine::tween::rotate(*rotor, {0, 0, 360}, engine::Random::range(10.0f, 15.0f),
                                  engine::RotateMode::Beyond360, engine::Space::Self)
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
}

// Connects each zone to its effect. The lambdas hold a handle to the manager and test it first, so
// a call that arrives after the manager is gone does nothing. The trigger fields are used without
// a null test, which is why the registrar lists each of them as required.
void Scene4Manager::BindZones() {
    engine::Handle<Scene4Manager> self(this);
    m_CaodianCollider->onTriggerEnter.add(this, [self] {
        if (!self) return;
        self->BounceOnGrassMat();
        // The impact and the delayed sound follow each entry of the zone; no cooldown is tested at
        // this point, whatever BounceOnGrassMat does.
        if (self->player) self->player->PlayImpact(false, false);
        App::Tool().DelayCall(*self, 0.2f, [] { App::Audio().Play("player_bounce", false, 1, 1); });
    });
    m_BreakTree->onTriggerEnter.add(this, [self] {
        if (!self) return;
        if (self->m_lajiche) self->m_lajiche->SwingArm();
        self->BreakTree();
        if (self->player) self->player->PlayImpact(false, true);
    });
    // This zone and the next one work as a pair on the same object: the one entered last decides
    // whether slopeCollider is active.
    m_OpenSlope->onTriggerEnter.add(this, [self] {
        if (self && self->slopeCollider) self->slopeCollider->setActive(true);
    });
    m_CloseSlope->onTriggerEnter.add(this, [self] {
        if (self && self->slopeCollider) self->slopeCollider->setActive(false);
    });
    m_BrokeBridge->onTriggerEnter.add(this, &Scene4Manager::BreakBridge);
    m_Konglongtuiche->onTriggerEnter.add(this, [self] {
        if (!self) return;
        self->StartDinoBoxPush();
        if (self->m_lajiche) self->m_lajiche->BrakeHold();
    });
    m_EndTrigger->onTriggerEnter.add(this, &Scene4Manager::OnEndTrigger);
    m_OpenShackDoorTri->onTriggerEnter.add(this, [self] {
        if (!self) return;
        // The hint for the button is removed here too, since driving into the zone opens the door
        // without a tap. This way passes true for playAnimation, the tapped button passes false.
        if (self->fingerGuides[1]) self->RemoveFingerGuide<FingerGuideClick>(*self->fingerGuides[1]);
        self->OpenShackDoor(true);
    });
    m_CrocodileTri->onTriggerEnter.add(this, &Scene4Manager::CrocodileAppear);
    m_OpenTreasureBox->onTriggerEnter.add(this, &Scene4Manager::OpenTreasureBox);
    m_BoxcarMoveTri->onTriggerEnter.add(this, &Scene4Manager::SendBoxCar);
}

// ---- taps ----

void Scene4Manager::SetTapInput(bool on) {
    // Taps are counted rather than switched: on, on, off leaves the count at 1, and off at a count
    // of 0 removes nothing. With no recognizer neither direction has an effect.
    UserInput* in = input();
    if (!in || !in->tapRecognizer) return;
    if (on) {
        // Only the 3D tap boxes answer: scenery with 2D colliders is never taken for a rubbish box.
        in->tapRecognizer->pickVolumes = engine::PickVolumes::Only3D;
        in->tapRecognizer->onTap.add(this, &Scene4Manager::OnTap);
        ++m_tapSubscriptions;
    } else if (m_tapSubscriptions > 0) {
        in->tapRecognizer->onTap.remove(this, &Scene4Manager::OnTap);
        --m_tapSubscriptions;
    }
}

const std::array<Scene4Manager::TapAction, 4>& Scene4Manager::TapTable() {
    // Built on the first call and shared afterwards, so the reference stays valid for the rest of
    // the program.
    static const std::array<TapAction, 4> kTable{{
        {"ShackButton", &Scene4Manager::TapShackButton},
        {"TreasureBox", &Scene4Manager::TapTreasureBox},
        {"DinoRubbishBox", &Scene4Manager::TapDinoBox},
        {"垃圾桶1", &Scene4Manager::TapFirstBin},
    }};
    return kTable;
}

// The comparison is exact and case-sensitive: "TreasureBox" opens the box, but "treasurebox" would
// fall through and send the truck to it. The result is never null, so OnTap calls it without a
// test.
Scene4Manager::TapHandler Scene4Manager::FindTap(std::string_view name) {
    for (const TapAction& a : TapTable())
        if (a.name == name) return a.handler;
    return &Scene4Manager::TapRubbishBox;
}

void Scene4Manager::OnTap(const engine::TapEvent& tap) {
    engine::GameObject* picked = tap.object();
    // A tap that hit nothing is dropped, and so is one made after the end trigger, which could
    // otherwise redirect the truck while it drives off.
    if (!picked || m_ended) return;
    // A tap target at the scene's root has no parent to give feedback on: it goes without.
    if (engine::GameObject* parent = picked->transform().parent()) PlayClickFeedback(*parent);
    (this->*FindTap(picked->name()))(*picked);
}

void Scene4Manager::TapShackButton(engine::GameObject&) {
    if (fingerGuides[1]) RemoveFingerGuide<FingerGuideClick>(*fingerGuides[1]);
    OpenShackDoor(false);
    if (m_lajiche) m_lajiche->PressShackButton();
}

void Scene4Manager::TapTreasureBox(engine::GameObject&) { OpenTreasureBox(); }

void Scene4Manager::OpenTreasureBox() {
    // The box opens once: its tap box goes off with the first opening.
    auto* box = m_treasureBox ? m_treasureBox->getComponent<engine::BoxCollider>() : nullptr;
    // The enabled collider doubles as the flag for "not opened yet", shared by the tap and the
    // m_OpenTreasureBox zone. A missing box or collider also ends here.
    if (!box || !box->enabled()) return;
    if (player) player->PlayHappyLater(1);
    // The routine is started on the treasure box, not on this manager, and the collider goes off
    // at once, without waiting for the opening to finish.
    m_treasureBox->StartRoutine("IE_OpenBox", m_treasureBox->IE_OpenBox(Scene4Treasurebox::kFlightTime));
    box->setEnabled(false);
}

// Selects the tapped object before the drive begins, so the truck already has its target when
// DriveToBin runs. The goal is shifted only in x: a box at x 50 gives 50 - 6.6 = 43.4, with y and
// z unchanged.
void Scene4Manager::TapRubbishBox(engine::GameObject& o) {
    if (!m_lajiche) return;
    m_lajiche->selectedRubbishBox = &o;
    m_lajiche->DriveToBin(o.transform().position() + engine::Vec3{kBinApproach, 0, 0});
}

void Scene4Manager::TapDinoBox(engine::GameObject& o) {
    TapRubbishBox(o);
    engine::Handle<Scene4Manager> self(this);
    // The two seconds count from the tap, not from the truck's arrival at the box.
    App::Tool().DelayCall(*this, kDinoJumpDelay, [self] {
        if (self) self->StartDinoJump();
    });
}

void Scene4Manager::TapFirstBin(engine::GameObject& o) {
    TapRubbishBox(o);
    if (fingerGuides[0]) RemoveFingerGuide<FingerGuideClick>(*fingerGuides[0]);
}

// Runs in full on each entry of m_BoxcarMoveTri, as no flag limits it to once. The car and its
// driver are optional, and each is tested separately.
void Scene4Manager::SendBoxCar() {
    if (player) player->PlayHappyLater(0.5f);
    App::Audio().Play("truck_go", false, 1, 1);
    if (boxCar) boxCar->SetMoveState(Car::CarMoveState::RightMove);
    if (boxCarPlayer) boxCarPlayer->PlayDriveLoop();
}

// ---- end ----

void Scene4Manager::OnEndTrigger() {
    if (m_ended) return;
    // Set before anything else happens, so a second entry cannot play the win again or schedule a
    // second scene load.
    m_ended = true;
    StopMusicAndPlayWin();
    if (player) player->PlayHappy();
    if (m_lajiche) {
        m_lajiche->LockSteering();
        m_lajiche->DriveOffRight();
    }
    engine::Handle<Scene4Manager> self(this);
    // Leaves the truck kEndLeave seconds to drive off before LeaveLevel stops it and loads the
    // next scene.
    App::Tool().DelayCall(*this, kEndLeave, [self] {
        if (self) self->LeaveLevel();
    });
}

void Scene4Manager::LeaveLevel() {
    if (m_lajiche) m_lajiche->StopAtEnd();
    LogEndAnalytics();
    App::Level().LoadScene(NextLevel, 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
// Reports the first unset entry, counted from 0. A list shorter than count passes here if its
// entries are set: one set entry with a count of 2 gives no message, and minSize covers the
// length.
template <class List>
std::optional<std::string> AllSet(const List& list, size_t count) {
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (!list[i]) return "entry " + std::to_string(i) + " is not set";
    return std::nullopt;
}

// A null object passes, since a missing reference is reported by the required list instead.
std::optional<std::string> HasChildren(const engine::GameObject* o, size_t n) {
    if (o && o->transform().childCount() < n) return "needs at least " + std::to_string(n) + " children";
    return std::nullopt;
}

const engine::Registrar<Scene4Manager> reg("Scene4Manager", [](auto& t) {
    t.template base<BaseSceneManager>();
    // The strings are independent of the member names, as "_NextLevel" for NextLevel shows, so
    // renaming a member leaves its registered name unchanged.
    t.field("m_lajiche", &Scene4Manager::m_lajiche)
        .field("m_CaodianCollider", &Scene4Manager::m_CaodianCollider)
        .field("m_BreakTree", &Scene4Manager::m_BreakTree)
        .field("m_OpenSlope", &Scene4Manager::m_OpenSlope)
        .field("m_CloseSlope", &Scene4Manager::m_CloseSlope)
        .field("m_BrokeBridge", &Scene4Manager::m_BrokeBridge)
        .field("m_Konglongtuiche", &Scene4Manager::m_Konglongtuiche)
        .field("m_EndTrigger", &Scene4Manager::m_EndTrigger)
        .field("m_OpenShackDoorTri", &Scene4Manager::m_OpenShackDoorTri)
        .field("m_CrocodileTri", &Scene4Manager::m_CrocodileTri)
        .field("m_OpenTreasureBox", &Scene4Manager::m_OpenTreasureBox)
        .field("m_BoxcarMoveTri", &Scene4Manager::m_BoxcarMoveTri)
        .field("fengches", &Scene4Manager::fengches)
        .field("shugen", &Scene4Manager::shugen)
        .field("caodian", &Scene4Manager::caodian)
        .field("qiaos", &Scene4Manager::qiaos)
        .field("slopeCollider", &Scene4Manager::slopeCollider)
        .field("playMudParticleTrigger", &Scene4Manager::playMudParticleTrigger)
        .field("konglongBox", &Scene4Manager::konglongBox)
        .field("shackButton", &Scene4Manager::shackButton)
        .field("CrocodileAnimation", &Scene4Manager::CrocodileAnimation)
        .field("m_treasureBox", &Scene4Manager::m_treasureBox)
        .field("_NextLevel", &Scene4Manager::NextLevel)
        .field("fingerGuides", &Scene4Manager::fingerGuides)
        .field("fingerGuideTriggers", &Scene4Manager::fingerGuideTriggers)
        .field("m_shackDoor", &Scene4Manager::m_shackDoor)
        .field("boxCar", &Scene4Manager::boxCar)
        .field("boxCarPlayer", &Scene4Manager::boxCarPlayer);
    // fengches, boxCar and boxCarPlayer are left out because the code above tests them for null
    // and goes on without them. A new field that is used untested belongs in this list.
    for (const char* f : {"m_lajiche",
                          "m_CaodianCollider",
                          "m_BreakTree",
                          "m_OpenSlope",
                          "m_CloseSlope",
                          "m_BrokeBridge",
                          "m_Konglongtuiche",
                          "m_EndTrigger",
                          "m_OpenShackDoorTri",
                          "m_CrocodileTri",
                          "m_OpenTreasureBox",
                          "m_BoxcarMoveTri",
                          "shugen",
                          "caodian",
                          "qiaos",
                          "slopeCollider",
                          "playMudParticleTrigger",
                          "konglongBox",
                          "shackButton",
                          "CrocodileAnimation",
                          "m_treasureBox",
                          "m_shackDoor",
                          "player"})
        t.required(f);
    t.minSize("fingerGuides", 2).minSize("fingerGuideTriggers", 2);
    t.check("fingerGuides", [](const Scene4Manager& m) { return AllSet(m.fingerGuides, 2); });
    t.check("fingerGuideTriggers", [](const Scene4Manager& m) { return AllSet(m.fingerGuideTriggers, 2); });
    t.check("caodian", [](const Scene4Manager& m) { return HasChildren(m.caodian.get(), 3); });
    // The child count is checked first because the tap target sits below the second child; only
    // the first problem found is reported.
    t.check("konglongBox", [](const Scene4Manager& m) -> std::optional<std::string> {
        if (auto e = HasChildren(m.konglongBox.get(), 2)) return e;
        if (m.konglongBox && !m.DinoBoxTapTarget())
            return std::string("needs a tap box on child 0 of child 1");
        return std::nullopt;
    });
    t.check("shackButton", [](const Scene4Manager& m) { return HasChildren(m.shackButton.get(), 3); });
    t.check("_NextLevel", [](const Scene4Manager& m) -> std::optional<std::string> {
        if (m.NextLevel.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    t.method("BounceOnGrassMat", &Scene4Manager::BounceOnGrassMat)
        .method("BreakTree", &Scene4Manager::BreakTree)
        .method("BreakBridge", &Scene4Manager::BreakBridge)
        .method("CrocodileAppear", &Scene4Manager::CrocodileAppear)
        .method("HideCrocodile", &Scene4Manager::HideCrocodile)
        .method("StartDinoBoxPush", &Scene4Manager::StartDinoBoxPush)
        .method("StartDinoJump", &Scene4Manager::StartDinoJump)
        .method("OnEndTrigger", &Scene4Manager::OnEndTrigger)
        .method("LeaveLevel", &Scene4Manager::LeaveLevel);
});
}  // namespace

}  // namespace game
