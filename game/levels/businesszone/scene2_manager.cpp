/*
 * Wires the street's trigger zones to their handlers at start-up, routes taps by object name to
 * cleaning jobs, and runs the timed exit at the end zone. A tap goes from OnClickObject through
 * the name table into a routine that takes the finger input away, waits briefly and calls the
 * handler; from then on the handler or the job it starts has to give the input back. m_ended makes
 * the exit run once and shuts out later taps. The registrar at the bottom checks the scene data on
 * which the unguarded accesses in the binding code rely.
 */
#include "game/levels/businesszone/scene2_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/levelbase/tween_effects.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/levels/businesszone/scene2_props.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

void Scene2Manager::Start() {
    // Only normal mode moves the sweeper to the fixed start; in other modes it stays where it
    // already stands.
    if (App::Data().gameMode == GameMode::NormalMode && m_saodiche)
        m_saodiche->transform().setPosition(kStartPosition);
    App::Audio().Play("bgm_level1", true, 1, 1);
    StartRoutine("IE_FerrisWheelPass", IE_FerrisWheelPass());
    BindZones();
    TurnFerrisWheel();
    // Index 0 is used without a test because the registrar demands at least one guide trigger and
    // rejects unset entries.
    guideTriggers[0]->onTriggerEnter.add(this, &Scene2Manager::ShowFirstGuide);
}

void Scene2Manager::TurnFerrisWheel() {
    // Each loop turns the wheel half a turn in 6 seconds, which is 30 degrees a second. Linear
    // easing keeps that speed constant; a curve that slows at its ends would make the wheel falter
    // at each loop seam.
    engine::tween::rotate(*motianlun, {0, 0, -180}, 6, engine::RotateMode::Beyond360, engine::Space::Self)
        .ease(engine::Ease::Linear)
        .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
}

// Connects each zone to its set piece. Handlers that need no extra data are bound directly; those
// that must know which wall, balloon or lamp was hit, or which way to move, go through lambdas.
// These hold a handle to the manager and test it before the call, so an event that comes after the
// manager is gone does nothing.
void Scene2Manager::BindZones() {
    engine::Handle<Scene2Manager> self(this);
    for (auto& wall : m_stopChaches) wall->onTriggerEnter.add(this, &Scene2Manager::OnStopWall);
    for (auto& wall : m_stopChaches_Reverse) {
        // The handle is copied because the loop variable is a reference that ends with the loop,
        // while the lambda runs much later and must still know its own wall.
        engine::Handle<TriggerController> w = wall;
        wall->onTriggerEnter.add(this, [self, w] {
            if (self && w) self->OnReverseStopWall(*w);
        });
    }
    Collider2DEvent::Get(*busFingerGuide).Event_TriggerEnter2D.add(this, &Scene2Manager::OnBusGuideZone);
    Collider2DEvent::Get(*spiderNetRoot).Event_TriggerEnter2D.add(this, &Scene2Manager::OnSpiderNetGuideZone);
    Collider2DEvent::Get(*boardRoot).Event_TriggerEnter2D.add(this, &Scene2Manager::OnBoardGuideZone);
    for (auto& balloon : m_qiqius) {
        engine::Handle<TriggerController> b = balloon;
        balloon->onTriggerEnter.add(this, [self, b] {
            if (self && b) self->FlyBalloon(*b);
        });
    }
    m_qiaoTrigger->onTriggerEnter.add(this, &Scene2Manager::BreakBridge);
    m_elevaterTrigger->onTriggerEnter.add(this, &Scene2Manager::RideElevator);
    // The argument means "down": 1 sends the elevator down here, 0 sends it up in the next
    // binding.
    m_elevaterTriggerDown->onTriggerEnter.add(this, [self] {
        if (self) self->MoveElevator(1);
    });
    m_elevaterTriggerUp->onTriggerEnter.add(this, [self] {
        if (self) self->MoveElevator(0);
    });
    m_dropXiangguoTri->onTriggerEnter.add(this, &Scene2Manager::DropCone);
    m_spiderLTri->onTriggerEnter.add(this, &Scene2Manager::SpiderDown);
    // Two zones send the spider up, the right one and the left one's leave zone, and a tap on the
    // spider does so too.
    m_spiderRTri->onTriggerEnter.add(this, &Scene2Manager::SpiderUp);
    m_spiderLTri_Leave->onTriggerEnter.add(this, &Scene2Manager::SpiderUp);
    m_hitGroundTri->onTriggerEnter.add(this, &Scene2Manager::OnHitGround);
    m_EndTrigger->onTriggerEnter.add(this, &Scene2Manager::OnEndTrigger);
    BindSuctionZones();
    // The position in this array is the lamp number passed to LightUpLamp: m_LightsUpTri1 at index
    // 1 lights lamp 1. Reordering the entries would light the wrong lamps.
    const std::array<TriggerController*, kLampCount> lamps{m_LightsUpTri.get(), m_LightsUpTri1.get(),
                                                           m_LightsUpTri2.get()};
    for (int i = 0; i < kLampCount; ++i)
        lamps[static_cast<size_t>(i)]->onTriggerEnter.add(this, [self, i] {
            if (self) self->LightUpLamp(i);
        });
}

void Scene2Manager::ShowFirstGuide() {
    // One hint routine for the first guide: the zone entered again keeps the one that runs.
    if (m_firstHint.running() || !fingerGuides[0]) return;
    // The handle is kept so that the next entry into the zone can tell whether this hint still
    // runs.
    m_firstHint = StartRoutine(IE_IdleHint(*fingerGuides[0], kHintSeconds));
}

// A missing sweeper reads as x 0.
float Scene2Manager::SweeperX() const { return m_saodiche ? m_saodiche->transform().position().x : 0.0f; }

// ---- taps ----

const std::array<Scene2Manager::TapAction, 11>& Scene2Manager::TapTable() {
    // The table is built once and lives until the program ends, so the pointers FindTap hands out
    // stay valid across the waits of a tap routine. The size in the array type must grow with each
    // new entry.
    static const std::array<TapAction, 11> kTable{{
        {"shuizi", &Scene2Manager::TapDirt, 0},
        {"Kele", &Scene2Manager::TapDirt, 0},
        {"Bingqilin", &Scene2Manager::TapDirt, 0},
        {"Luoye", &Scene2Manager::TapDirt, 0},
        {"BadApple", &Scene2Manager::TapDirt, 0},
        {"shuizi1", &Scene2Manager::TapDirt, 1},           // the guided spot: its hint goes
        {"Zhizhuwang", &Scene2Manager::TapWallObject, 1},  // the cobweb: the washer head bounces
        {"Guanggaopai", &Scene2Manager::TapWallObject, 0},
        {"Bus", &Scene2Manager::TapBus, 0},
        {"Xiangguo", &Scene2Manager::TapCone, 0},
        {"Spider", &Scene2Manager::TapSpider, 0},
    }};
    return kTable;
}

// Names must match exactly, including case: "shuizi" and "shuizi1" are separate entries with
// different arguments. Returns null for a name that is not listed.
const Scene2Manager::TapAction* Scene2Manager::FindTap(std::string_view name) {
    for (const TapAction& a : TapTable())
        if (a.name == name) return &a;
    return nullptr;
}

void Scene2Manager::OnClickObject(engine::GameObject& obj) {
    // A name the street does not list is not for the sweeper: nothing happens, the input stays.
    if (m_ended || !m_saodiche || !FindTap(obj.name())) return;
    // This object counts only when it is not higher than the sweeper: with the sweeper at y -2.6,
    // one at y -1 is ignored and the input stays on.
    if (obj.name() == "Bingqilin" && obj.transform().position().y > m_saodiche->transform().position().y)
        return;
    // The object is passed as a handle because it can be destroyed while the routine waits.
    StartRoutine(IE_ClickObject(engine::Handle<engine::GameObject>(obj)));
}

// Runs one tap from feedback to handler. The lookup cannot fail here, since OnClickObject starts
// the routine only for listed names.
engine::Routine Scene2Manager::IE_ClickObject(engine::Handle<engine::GameObject> obj) {
    const TapAction* action = FindTap(obj->name());
    // The spider needs no sweeper, so its tap skips the click feedback, the wait and the loss of
    // finger input.
    if (action->handler == &Scene2Manager::TapSpider) {
        TapSpider(*obj, 0);
        co_return;
    }
    engine::GameObject* parent = obj->transform().parent();
    // The feedback plays on the parent where there is one; the cone and objects without a parent
    // show it themselves.
    PlayClickFeedback(obj->name() == "Xiangguo" || !parent ? *obj : *parent);
    // From here on each way out must return the input or pass that duty to a cleaning job, or the
    // child can no longer steer.
    m_saodiche->SetInputEnabled(false);
    App::Audio().Play("click_thing" + std::to_string(engine::Random::range(1, 3)), false, 1, 1);
    const engine::Vec3 d = m_saodiche->transform().position() - obj->transform().position();
    // An offset of (3, 4, 0) has length 5, which is not above kNearTap, so that tap waits 0.4
    // seconds; anything farther waits a single physics step.
    if (d.length() > kNearTap)
        co_await engine::WaitForFixedUpdate{};
    else
        co_await engine::WaitForSeconds(kTapWait);
    // Both the sweeper and the object are tested again because either may have been destroyed
    // during the wait.
    if (!m_saodiche) co_return;
    m_saodiche->CancelDelayedBrake();
    // With the object gone no job will start, so the input has to come back here.
    if (!obj) {
        m_saodiche->SetInputEnabled(true);
        co_return;
    }
    (this->*action->handler)(*obj, action->arg);
}

// The dirt job gives the input back when it ends; an object without that component starts no job,
// so the input is returned at once. A nonzero guided also removes the first click hint.
void Scene2Manager::TapDirt(engine::GameObject& o, int guided) {
    if (guided && fingerGuides[0]) RemoveFingerGuide<FingerGuideClick>(*fingerGuides[0]);
    if (auto* dirt = o.getComponent<Scene2DirtyObject>())
        dirt->AbsorbDirt();
    else
        m_saodiche->SetInputEnabled(true);
}

// The argument does two things: it makes the washer head bounce, and it selects which hint to
// stop, the cobweb's for 1 or the flyers' for 0.
void Scene2Manager::TapWallObject(engine::GameObject& o, int bounceWasher) {
    auto* wall = o.getComponent<Scene2WallObject>();
    if (!wall) {
        m_saodiche->SetInputEnabled(true);
        return;
    }
    // The routine is started on the wall object, not on the manager, so it belongs to the object
    // being wiped.
    wall->StartRoutine(wall->IE_SuckWallObject(bounceWasher != 0));
    engine::GameObject* root = bounceWasher ? spiderNetRoot.get() : boardRoot.get();
    // The pulsing hint is the root's first child. Scene loading checks that it exists, but it may
    // be gone by the time of the tap, and then null is passed.
    TweenEffects::StopHintPulse(root && root->transform().childCount() ? root->transform().child(0)
                                                                       : nullptr);
}

void Scene2Manager::TapBus(engine::GameObject& o, int) {
    if (m_guideManager) m_guideManager->HideGuide(0);
    // Removing the zone's event component keeps the bus hint from being raised again once the bus
    // has been tapped.
    if (busFingerGuide) engine::Destroy(&Collider2DEvent::Get(*busFingerGuide));
    // With its box off, the bus cannot be picked by a second tap during the wash.
    if (auto* box = o.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    m_saodiche->WashBus();
}

void Scene2Manager::TapCone(engine::GameObject& o, int) {
    // Passing true marks this as a tap, so the cone gives back the input this tap took when it
    // falls; DropCone covers the zone that drops it without a tap.
    if (auto* cone = o.getComponent<Scene2Xiangguo>())
        cone->TriggerCone(true);
    else
        m_saodiche->SetInputEnabled(true);
}

void Scene2Manager::TapSpider(engine::GameObject&, int) {
    // The flag is read before SpiderUp runs, so the cry depends on where the spider was when
    // tapped. SpiderUp is called either way.
    if (m_spiderDown) App::Audio().Play("spider_cry", false, 1, 1);
    SpiderUp();
}

// ---- end ----

void Scene2Manager::OnEndTrigger() {
    // The zone can fire more than once; the flag keeps a second entry from replaying the win music
    // and scheduling another scene change.
    if (m_ended || !m_saodiche) return;
    m_ended = true;
    StopMusicAndPlayWin();
    // The sweeper is set driving to the right before the finger input goes off, so it leaves the
    // street by itself.
    m_saodiche->SetMoveState(L::RightMove);
    m_saodiche->SetAutoHorizontal(1);
    m_saodiche->SetInputEnabled(false);
    engine::Handle<Scene2Manager> self(this);
    // Both delays count from the moment the end zone is hit: DriveOut comes at 0.3 seconds and
    // LeaveLevel at 2.7, which leaves 2.4 seconds between them.
    App::Tool().DelayCall(*this, kEndDriveOut, [self] {
        if (self) self->DriveOut();
    });
    App::Tool().DelayCall(*this, kEndLeave, [self] {
        if (self) self->LeaveLevel();
    });
}

void Scene2Manager::DriveOut() {
    if (!m_saodiche) return;
    // The drive commands are sent again because the sweeper obeys its latest command, and a set
    // piece may have given it another since the end zone was hit.
    m_saodiche->SetMoveState(L::RightMove);
    m_saodiche->SetAutoHorizontal(1);
    if (player) player->PlayHappy();
}

void Scene2Manager::LeaveLevel() {
    // Only the braking depends on the sweeper; the analytics and the scene change go ahead without
    // it, so the level still ends.
    if (m_saodiche) {
        m_saodiche->SetMoveState(L::Brake);
        m_saodiche->SetAutoHorizontal(1);
    }
    LogEndAnalytics();
    App::Level().LoadScene(NextLevel, 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
// Reports the first unset entry, or nothing when the list is fine: a list whose second entry is
// unset gives "entry 1 is not set". An empty list passes, so a minimum length has to be demanded
// separately.
std::optional<std::string> AllSet(const Scene2Manager::Zones& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) return "entry " + std::to_string(i) + " is not set";
    return std::nullopt;
}

// The strings are the keys used in scene data and need not equal the member names: NextLevel is
// stored as "_NextLevel". Changing a key breaks scenes that use it.
const engine::Registrar<Scene2Manager> reg("Scene2Manager", [](auto& t) {
    t.template base<BaseSceneManager>();
    t.field("m_saodiche", &Scene2Manager::m_saodiche)
        .field("qiaos", &Scene2Manager::qiaos)
        .field("motianlun", &Scene2Manager::motianlun)
        .field("m_stopChaches", &Scene2Manager::m_stopChaches)
        .field("m_stopChaches_Reverse", &Scene2Manager::m_stopChaches_Reverse)
        .field("m_qiqius", &Scene2Manager::m_qiqius)
        .field("m_qiaoTrigger", &Scene2Manager::m_qiaoTrigger)
        .field("m_elevaterTrigger", &Scene2Manager::m_elevaterTrigger)
        .field("m_elevaterTriggerDown", &Scene2Manager::m_elevaterTriggerDown)
        .field("m_elevaterTriggerUp", &Scene2Manager::m_elevaterTriggerUp)
        .field("m_dropXiangguoTri", &Scene2Manager::m_dropXiangguoTri)
        .field("m_EndTrigger", &Scene2Manager::m_EndTrigger)
        .field("m_LightsUpTri", &Scene2Manager::m_LightsUpTri)
        .field("m_LightsUpTri1", &Scene2Manager::m_LightsUpTri1)
        .field("m_LightsUpTri2", &Scene2Manager::m_LightsUpTri2)
        .field("m_spiderLTri", &Scene2Manager::m_spiderLTri)
        .field("m_spiderRTri", &Scene2Manager::m_spiderRTri)
        .field("m_spiderLTri_Leave", &Scene2Manager::m_spiderLTri_Leave)
        .field("m_hitGroundTri", &Scene2Manager::m_hitGroundTri)
        .field("m_xiangguo", &Scene2Manager::m_xiangguo)
        .field("lights", &Scene2Manager::lights)
        .field("elevater", &Scene2Manager::elevater)
        .field("_NextLevel", &Scene2Manager::NextLevel)
        .field("m_airship", &Scene2Manager::m_airship)
        .field("m_airshipTris", &Scene2Manager::m_airshipTris)
        .field("m_saodiTris", &Scene2Manager::m_saodiTris)
        .field("leaves", &Scene2Manager::leaves)
        .field("fingerGuides", &Scene2Manager::fingerGuides)
        .field("guideTriggers", &Scene2Manager::guideTriggers)
        .field("skel_Spider", &Scene2Manager::skel_Spider)
        .field("m_guideManager", &Scene2Manager::m_guideManager)
        .field("busFingerGuide", &Scene2Manager::busFingerGuide)
        .field("spiderNetRoot", &Scene2Manager::spiderNetRoot)
        .field("boardRoot", &Scene2Manager::boardRoot);
    // BindZones and TurnFerrisWheel dereference many of these handles without a test, so a missing
    // one must be caught at load. A new unguarded handle belongs in this list as well.
    for (const char* f : {"m_saodiche",          "qiaos",
                          "motianlun",           "m_qiaoTrigger",
                          "m_elevaterTrigger",   "m_elevaterTriggerDown",
                          "m_elevaterTriggerUp", "m_dropXiangguoTri",
                          "m_EndTrigger",        "m_LightsUpTri",
                          "m_LightsUpTri1",      "m_LightsUpTri2",
                          "m_spiderLTri",        "m_spiderRTri",
                          "m_spiderLTri_Leave",  "m_hitGroundTri",
                          "m_xiangguo",          "elevater",
                          "m_airship",           "leaves",
                          "skel_Spider",         "m_guideManager",
                          "busFingerGuide",      "spiderNetRoot",
                          "boardRoot",           "player",
                          "startCubewall"})
        t.required(f);
    // Every index the bindings use must exist (and be set) when the scene loads.
    t.minSize("m_airshipTris", Scene2Manager::kAirshipZones)
        .minSize("m_saodiTris", Scene2Manager::kLeavesZones)
        .minSize("lights", static_cast<size_t>(Scene2Manager::kLampCount))
        .minSize("fingerGuides", 1)
        .minSize("guideTriggers", 1);
    // The pairs let one loop attach the same check to several lists. The member pointer is copied
    // into each lambda, since the loop variable is gone when the check runs.
    for (auto [name, member] : {std::pair{"m_stopChaches", &Scene2Manager::m_stopChaches},
                                std::pair{"m_stopChaches_Reverse", &Scene2Manager::m_stopChaches_Reverse},
                                std::pair{"m_qiqius", &Scene2Manager::m_qiqius},
                                std::pair{"m_airshipTris", &Scene2Manager::m_airshipTris},
                                std::pair{"guideTriggers", &Scene2Manager::guideTriggers}})
        t.check(name, [member = member](const Scene2Manager& m) { return AllSet(m.*member); });
    // The leaves window leaves entry 2 unbound: only 0, 1 and 3 must be set.
    t.check("m_saodiTris", [](const Scene2Manager& m) -> std::optional<std::string> {
        // The size test prevents reading past a short list; minSize already reports the wrong
        // length.
        for (size_t i : {0u, 1u, 3u})
            if (i < m.m_saodiTris.size() && !m.m_saodiTris[i])
                return "entry " + std::to_string(i) + " is not set";
        return std::nullopt;
    });
    t.check("lights", [](const Scene2Manager& m) -> std::optional<std::string> {
        for (size_t i = 0; i < m.lights.size(); ++i)
            if (!m.lights[i]) return "entry " + std::to_string(i) + " is not set";
        return std::nullopt;
    });
    t.check("fingerGuides", [](const Scene2Manager& m) -> std::optional<std::string> {
        // Only entry 0 is used by the first hint, so later entries may stay unset. The empty case
        // is left to minSize.
        if (!m.fingerGuides.empty() && !m.fingerGuides[0]) return std::string("entry 0 is not set");
        return std::nullopt;
    });
    for (auto [name, member] : {std::pair{"spiderNetRoot", &Scene2Manager::spiderNetRoot},
                                std::pair{"boardRoot", &Scene2Manager::boardRoot}})
        t.check(name, [member = member](const Scene2Manager& m) -> std::optional<std::string> {
            // An unset root passes here because the required list already covers it; this check
            // only looks for the child that TapWallObject uses.
            const engine::GameObject* root = (m.*member).get();
            if (root && root->transform().childCount() == 0)
                return std::string("needs its pulsing hint as first child");
            return std::nullopt;
        });
    // LeaveLevel loads this scene without testing the name, so an empty one is rejected at load
    // and not at the end of the drive.
    t.check("_NextLevel", [](const Scene2Manager& m) -> std::optional<std::string> {
        if (m.NextLevel.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    // These methods are registered by name in addition to the direct bindings in BindZones, so
    // renaming one means changing its string with care.
    t.method("BreakBridge", &Scene2Manager::BreakBridge)
        .method("RideElevator", &Scene2Manager::RideElevator)
        .method("SpiderDown", &Scene2Manager::SpiderDown)
        .method("SpiderUp", &Scene2Manager::SpiderUp)
        .method("OnEndTrigger", &Scene2Manager::OnEndTrigger)
        .method("DriveOut", &Scene2Manager::DriveOut)
        .method("LeaveLevel", &Scene2Manager::LeaveLevel);
});
}  // namespace

}  // namespace game
