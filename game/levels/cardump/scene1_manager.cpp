/*
 * Runs the forklift drive from its start to the loading of the next level. Awake and Start prepare
 * the hint slots, place the forklift and connect every zone to its reaction; after that, zone
 * entries and taps drive everything. A tap passes from OnClickObject through a short wait to
 * Dispatch, which picks a handler by the object's name. Bounces, taps and the end all command the
 * same forklift and share its input switch, so whoever takes the steering away must see that it is
 * given back. The registration at the bottom checks the scene data, and much of the code
 * dereferences fields without a test because of it.
 */
#include "game/levels/cardump/scene1_manager.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

void Scene1Manager::Awake() {
    BaseSceneManager::Awake();
    // One slot per guide, made before Start wires the guide zones that store into them.
    m_hintRoutines.resize(fingerGuides.size());
}

void Scene1Manager::Start() {
    // Only the normal mode puts the forklift at the start position; in other modes it stays where
    // it already is.
    if (App::Data().gameMode == GameMode::NormalMode && m_chache)
        m_chache->transform().setPosition(kStartPosition);
    App::Audio().Play("bgm_level3", true, 1, 1);
    Wire();
    StartRoutine("IE_RaptorIdleBlink", IE_RaptorIdleBlink());
    Collider2DEvent::Get(*elevaterTrigger)
        .Event_TriggerEnter2D.add(this, &Scene1Manager::OnElevatorTriggerEnter);
}

// Must run once per level: each add is a further listener, so a second call would run every
// reaction twice.
void Scene1Manager::Wire() {
    Collider2DEvent& hall = Collider2DEvent::Get(*hallAudioTrigger);
    hall.Event_TriggerEnter2D.add(this, &Scene1Manager::OnHallEnter);
    hall.Event_TriggerExit2D.add(this, &Scene1Manager::OnHallExit);
    Collider2DEvent::Get(*xunmenglongHelpTrigger)
        .Event_TriggerEnter2D.add(this, &Scene1Manager::OnRaptorHelpEnter);
    Collider2DEvent::Get(*dropCarTrigger).Event_TriggerEnter2D.add(this, &Scene1Manager::OnDropCarEnter);
    // Unset entries are skipped because not every list passed here is checked for them at load.
    const auto every = [this](const Zones& zones, void (Scene1Manager::*fn)()) {
        for (auto& z : zones)
            if (z) z->onTriggerEnter.add(this, fn);
    };
    every(m_stopChaches, &Scene1Manager::OnStopTrigger);
    every(m_stopChaches_NoSound, &Scene1Manager::OnStopTriggerNoSound);
    every(m_stopChaches_Reverse_NoSound, &Scene1Manager::OnStopTriggerReverseNoSound);
    every(m_stopChaches_Reverse, &Scene1Manager::OnStopTriggerReverse);
    every(m_repairPinkBridge, &Scene1Manager::RepairPinkBridge);
    // The single zones are used without a test, as the registration lists them as required.
    m_elevaterTurnUp->onTriggerEnter.add(this, &Scene1Manager::OnElevatorTurnUp);
    m_diaocheTurnDown->onTriggerEnter.add(this, &Scene1Manager::OnCraneTurnDown);
    m_suiqiaoTri->onTriggerEnter.add(this, &Scene1Manager::OnBrokenBridge);
    m_fallFromSuiqiaoTri->onTriggerEnter.add(this, &Scene1Manager::OnFallFromBrokenBridge);
    m_setCanOpenDoorTri->onTriggerEnter.add(this, &Scene1Manager::OnSetCanOpenDoor);
    m_EndTrigger->onTriggerEnter.add(this, &Scene1Manager::OnEndTrigger);
    // The table sets the number of zones, and the load check asks for at least as many
    // guideTriggers. Each listener keeps its own copy of the zone number.
    for (size_t k = 0; k < kGuideOfZone.size(); ++k) {
        const int zone = static_cast<int>(k);
        engine::Handle<Scene1Manager> self(this);
        guideTriggers[k]->onTriggerEnter.add(this, [self, zone] {
            if (self) self->OnGuideTrigger(zone);
        });
    }
}

// ---- hall ----

void Scene1Manager::OnHallEnter(engine::GameObject&, engine::Collider2D& other) {
    // The flag chooses the crash sounds in Bounce and OnFallCrash. Other objects passing through
    // must not change it, hence the test of who entered.
    if (IsForklift(other) && m_chache) m_chache->SetInHall(true);
}

void Scene1Manager::OnHallExit(engine::GameObject&, engine::Collider2D& other) {
    if (IsForklift(other) && m_chache) m_chache->SetInHall(false);
}

// ---- barriers ----

void Scene1Manager::Bounce(float offset, bool withSound) {
    // The player reacts in both places, but the wall sound is played from here only inside the
    // hall.
    if (withSound && player && m_chache) {
        if (m_chache->IsInHall()) {
            player->PlayImpact(true, true);
            App::Audio().Play("hall_crash_wall1", false, 1, 1);
        } else {
            player->PlayImpact(false, true);
        }
    }
    // The sign of the offset is the direction of the push: forward barriers pass -2 and send the
    // forklift left, reverse barriers pass 2 and send it right.
    StartRoutine("IE_HitWallBounce", IE_HitWallBounce(offset));
}

engine::Routine Scene1Manager::IE_HitWallBounce(float offset) {
    engine::Log::info("Hit The Wall");
    if (!m_chache) co_return;
    // Steering is off for the whole bounce, 1.5 s in all: 0.5 s of braking, then 1 s for the drive
    // back.
    m_chache->SetInputEnabled(false);
    m_chache->SetMoveState(L::Brake);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache) co_return;
    // The target is taken from where the forklift stands after braking, not from where it hit. At
    // x = 50 with offset -2 it drives to 48, which takes 0.5 s at speed 4 and so fits in the wait
    // below.
    m_chache->DriveToX(ForkliftX() + offset, kBounceSpeed);
    co_await engine::WaitForSeconds(1);
    if (m_chache) m_chache->SetInputEnabled(true);
}

void Scene1Manager::Deactivate(const Zones& zones, size_t i) {
    // Switching off a barrier that is already off, unset or out of range does no harm, which lets
    // the door, crane and bridge reactions clear the same one.
    if (i < zones.size() && zones[i]) zones[i]->gameObject().setActive(false);
}

// ---- hints ----

bool Scene1Manager::hintRunning(int guide) const {
    // The range is tested before the slot is read, so any number may be asked for, including a
    // negative one.
    return guide >= 0 && static_cast<size_t>(guide) < m_hintRoutines.size() &&
           m_hintRoutines[guide].running();
}

void Scene1Manager::OnGuideTrigger(int zone) {
    // Translates the zone to its guide: zone 1 shows guide 3 and zone 4 shows guide 6, the two
    // that belong to the stone doors.
    const int g = kGuideOfZone[static_cast<size_t>(zone)];
    engine::GameObject* guide = fingerGuides[g].get();
    // One hint routine per guide: a zone entered again keeps the one that runs.
    if (!guide || hintRunning(g)) return;
    // The handle is kept so that hintRunning can tell whether this guide's hint is still going.
    m_hintRoutines[g] = StartRoutine(IE_IdleHint(*guide, kHintSeconds));
}

void Scene1Manager::RemoveGuide(int g) {
    // A guide that was removed before is skipped, as several reactions may remove the same one.
    if (g < 0 || static_cast<size_t>(g) >= fingerGuides.size() || !fingerGuides[g]) return;
    RemoveFingerGuide<FingerGuideClick>(*fingerGuides[g]);
}

// ---- taps ----

float Scene1Manager::ForkliftX() const { return m_chache ? m_chache->transform().position().x : 0.0f; }

void Scene1Manager::SwitchPick(engine::GameObject& obj, bool on) {
    // Changes one collider only: the box if there is one, otherwise the first other collider
    // found. Switching on and off choose by the same rule, so they reach the same collider.
    if (auto* box = obj.getComponent<engine::BoxCollider>())
        box->setEnabled(on);
    else if (auto* c = obj.getComponent<engine::Collider>())
        c->setEnabled(on);
}

std::function<void()> Scene1Manager::TapGivenBack(engine::GameObject* tapped) {
    // The returned function may be called long after the tap, so it holds handles and tests both.
    // A null object means there is nothing to make tappable again.
    engine::Handle<Scene1Manager> self(this);
    engine::Handle<engine::GameObject> t(tapped);
    return [self, t] {
        if (t) SwitchPick(*t, true);
        if (self && self->m_chache) self->m_chache->SetInputEnabled(true);
    };
}

void Scene1Manager::OnClickObject(engine::GameObject& obj) {
    // While the tow truck waits the child drives the car onto it; other scenery stays quiet so no
    // reaction drives the forklift away with the car on its fork.
    if (m_towRunning || m_ended) return;
    // A handle is passed instead of the reference, because the routine goes on after this call and
    // the object may be destroyed meanwhile.
    StartRoutine(IE_ClickObject(engine::Handle<engine::GameObject>(obj)));
}

engine::Routine Scene1Manager::IE_ClickObject(engine::Handle<engine::GameObject> obj) {
    if (!obj || !m_chache) co_return;
    engine::GameObject* parent = obj->transform().parent();
    // The feedback plays on the parent where there is one, so it covers the whole item and not
    // just the tapped part.
    PlayClickFeedback(parent ? *parent : *obj);
    // From here on every way out with a living forklift has to return the steering: the early exit
    // below, the end of Dispatch, or the handler that takes the tap.
    m_chache->SetInputEnabled(false);
    // This reference is used only before the first wait; after it the object may be gone, and
    // Dispatch reads the name again.
    const std::string& name = obj->name();
    // The two named cars have a sound of their own. For other objects the upper bound of the draw
    // is exclusive, so the sound is click_thing1 or click_thing2.
    if (name == "huangche" || name == "lvche")
        App::Audio().Play("click_car", false, 1, 1);
    else
        App::Audio().Play("click_thing" + std::to_string(engine::Random::range(1, 3)), false, 1, 1);
    // Measured before the wait. At a distance of 10 the reaction follows after one fixed step, at
    // 5 after 0.4 s.
    const engine::Vec3 d = m_chache->transform().position() - obj->transform().position();
    if (d.length() > kNearTap)
        co_await engine::WaitForFixedUpdate{};
    else
        co_await engine::WaitForSeconds(kTapWait);
    if (!m_chache) co_return;
    // A brake still pending from earlier driving would otherwise stop the drive that the handler
    // is about to start.
    m_chache->CancelDelayedBrake();
    // The object vanished during the wait, so no handler will run to return the steering.
    if (!obj) {
        m_chache->SetInputEnabled(true);
        co_return;
    }
    Dispatch(*obj);
}

void Scene1Manager::Dispatch(engine::GameObject& obj) {
    // Tapped object name, its handler and the handler's argument.
    using Handler = void (*)(Scene1Manager&, engine::GameObject&, int);
    // One row of the table; the argument lets several names share a handler.
    struct Tap {
        std::string_view name;
        Handler handler;
        int arg;
    };
    // Names must match exactly. The argument is an index for the handler and not the digit in the
    // name: luntai3 passes 1 and luntai2 passes 2. A new tappable object needs a row here, and its
    // handler must return the steering.
    static constexpr Tap kTaps[] = {
        {"luntai", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapTyre(o, i); }, 0},
        {"luntai3", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapTyre(o, i); }, 1},
        {"luntai2", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapTyre(o, i); }, 2},
        {"Jiguan", [](Scene1Manager& m, engine::GameObject&, int) { m.TapLever(); }, 0},
        {"Door1", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapDoor(o, i); }, 0},
        {"Door2", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapDoor(o, i); }, 1},
        {"Xiangzi", [](Scene1Manager& m, engine::GameObject& o, int) { m.TapBox(o); }, 0},
        {"Car1", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapBrokenCar(o, i); }, 0},
        {"Car2", [](Scene1Manager& m, engine::GameObject& o, int i) { m.TapBrokenCar(o, i); }, 1},
        {"Xunmenglong", [](Scene1Manager& m, engine::GameObject& o, int) { m.TapRaptor(o); }, 0},
    };
    // The first matching row ends the search, so the fallback below is reached only by names that
    // are not in the table.
    for (const Tap& tap : kTaps)
        if (obj.name() == tap.name) return tap.handler(*this, obj, tap.arg);
    m_chache->SetInputEnabled(true);  // nothing to do for this object: the child drives on
}

// ---- end ----

void Scene1Manager::OnEndTrigger() {
    if (m_ended || !m_chache) return;
    // Set first, so a second entry cannot schedule another departure; it also makes OnClickObject
    // ignore taps from now on.
    m_ended = true;
    StopMusicAndPlayWin();
    m_chache->SetMoveState(L::RightMove);
    m_chache->SetAutoHorizontal(1);
    // Not given back in this sequence: the forklift drives right by itself until LeaveLevel brakes
    // it.
    m_chache->SetInputEnabled(false);
    engine::Handle<Scene1Manager> self(this);
    // The drive command is repeated after 0.3 s, so it wins over one given just after the trigger.
    // The level is left at 2.5 s, which is 2.2 s later.
    App::Tool().DelayCall(*this, 0.3f, [self] {
        if (self) self->DriveOut();
    });
    App::Tool().DelayCall(*this, 2.5f, [self] {
        if (self) self->LeaveLevel();
    });
}

void Scene1Manager::DriveOut() {
    if (!m_chache) return;
    m_chache->SetMoveState(L::RightMove);
    m_chache->SetAutoHorizontal(1);
    if (player) player->PlayHappy();
}

void Scene1Manager::LeaveLevel() {
    if (m_chache) m_chache->SetMoveState(L::Brake);
    // Written before the load is requested, while this level is still the current one.
    LogEndAnalytics();
    // The name cannot be empty here, as the check on _NextLevel refuses a scene without one.
    App::Level().LoadScene(NextLevel, 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
// Ties the names used in scene data to the members. The strings are what counts there: NextLevel
// is registered as _NextLevel, so renaming a member must leave its string alone.
const engine::Registrar<Scene1Manager> reg("Scene1Manager", [](auto& t) {
    t.template base<BaseSceneManager>();
    t.field("m_chache", &Scene1Manager::m_chache)
        .field("m_tuoche", &Scene1Manager::m_tuoche)
        .field("car1", &Scene1Manager::car1)
        .field("car2", &Scene1Manager::car2)
        .field("tuocheBody", &Scene1Manager::tuocheBody)
        .field("m_xunmenglong", &Scene1Manager::m_xunmenglong)
        .field("m_stopChaches", &Scene1Manager::m_stopChaches)
        .field("m_stopChaches_Reverse", &Scene1Manager::m_stopChaches_Reverse)
        .field("m_stopChaches_NoSound", &Scene1Manager::m_stopChaches_NoSound)
        .field("m_stopChaches_Reverse_NoSound", &Scene1Manager::m_stopChaches_Reverse_NoSound)
        .field("m_repairPinkBridge", &Scene1Manager::m_repairPinkBridge)
        .field("m_elevaterTurnUp", &Scene1Manager::m_elevaterTurnUp)
        .field("m_diaocheTurnDown", &Scene1Manager::m_diaocheTurnDown)
        .field("m_suiqiaoTri", &Scene1Manager::m_suiqiaoTri)
        .field("m_fallFromSuiqiaoTri", &Scene1Manager::m_fallFromSuiqiaoTri)
        .field("m_setCanOpenDoorTri", &Scene1Manager::m_setCanOpenDoorTri)
        .field("m_EndTrigger", &Scene1Manager::m_EndTrigger)
        .field("col_lajishan", &Scene1Manager::col_lajishan)
        .field("col_bigBox", &Scene1Manager::col_bigBox)
        .field("elevater_Pink", &Scene1Manager::elevater_Pink)
        .field("elevater_PinkSwitch", &Scene1Manager::elevater_PinkSwitch)
        .field("elevater_Diaoche", &Scene1Manager::elevater_Diaoche)
        .field("shengjiangti", &Scene1Manager::shengjiangti)
        .field("shengjiangti_Box", &Scene1Manager::shengjiangti_Box)
        .field("shimens", &Scene1Manager::shimens)
        .field("pinkBridges", &Scene1Manager::pinkBridges)
        .field("suiqiao", &Scene1Manager::suiqiao)
        .field("luntaiRig", &Scene1Manager::luntaiRig)
        .field("_NextLevel", &Scene1Manager::NextLevel)
        .field("luntaiRig1", &Scene1Manager::luntaiRig1)
        .field("luntaiRig3", &Scene1Manager::luntaiRig3)
        .field("fingerGuides", &Scene1Manager::fingerGuides)
        .field("guideTriggers", &Scene1Manager::guideTriggers)
        .field("hallAudioTrigger", &Scene1Manager::hallAudioTrigger)
        .field("elevaterTrigger", &Scene1Manager::elevaterTrigger)
        .field("xunmenglongHelpTrigger", &Scene1Manager::xunmenglongHelpTrigger)
        .field("dropCarTrigger", &Scene1Manager::dropCarTrigger)
        .field("raptorForkSeat", &Scene1Manager::raptorForkSeat)
        .field("raptorLanding", &Scene1Manager::raptorLanding)
        .field("raptorRunTo", &Scene1Manager::raptorRunTo);
    // These are fields that code may use without a test, among them player and startCubewall from
    // the base class. car1 and car2 are left out because Scene1BrokenCar fills them in its Awake.
    for (const char* f : {"m_chache",
                          "m_tuoche",
                          "tuocheBody",
                          "m_xunmenglong",
                          "m_elevaterTurnUp",
                          "m_diaocheTurnDown",
                          "m_suiqiaoTri",
                          "m_fallFromSuiqiaoTri",
                          "m_setCanOpenDoorTri",
                          "m_EndTrigger",
                          "col_lajishan",
                          "col_bigBox",
                          "elevater_Pink",
                          "elevater_PinkSwitch",
                          "elevater_Diaoche",
                          "shengjiangti",
                          "shengjiangti_Box",
                          "suiqiao",
                          "luntaiRig",
                          "luntaiRig1",
                          "luntaiRig3",
                          "hallAudioTrigger",
                          "elevaterTrigger",
                          "xunmenglongHelpTrigger",
                          "dropCarTrigger",
                          "player",
                          "startCubewall"})
        t.required(f);
    // Every index the reactions use must exist (and be set) when the scene loads.
    t.minSize("m_stopChaches", 4)
        .minSize("m_stopChaches_Reverse", 2)
        .minSize("m_stopChaches_NoSound", 1)
        .minSize("shimens", 2)
        .minSize("pinkBridges", 2)
        .minSize("fingerGuides", static_cast<size_t>(Scene1Manager::kGuideCount))
        .minSize("guideTriggers", Scene1Manager::kGuideOfZone.size());
    // Returns the first gap, for example "entry 2 is not set", or nothing when the list is
    // complete. It is generic so that it serves both zone and object lists.
    const auto allSet = [](const auto& list) -> std::optional<std::string> {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) return "entry " + std::to_string(i) + " is not set";
        return std::nullopt;
    };
    // Zone lists and object lists need separate loops, because their member pointers differ in
    // type and one braced list holds a single pair type.
    for (auto [name, member] : {std::pair{"m_stopChaches", &Scene1Manager::m_stopChaches},
                                std::pair{"m_stopChaches_Reverse", &Scene1Manager::m_stopChaches_Reverse},
                                std::pair{"m_stopChaches_NoSound", &Scene1Manager::m_stopChaches_NoSound},
                                std::pair{"guideTriggers", &Scene1Manager::guideTriggers}})
        t.check(name, [allSet, member = member](const Scene1Manager& m) { return allSet(m.*member); });
    for (auto [name, member] : {std::pair{"shimens", &Scene1Manager::shimens},
                                std::pair{"pinkBridges", &Scene1Manager::pinkBridges},
                                std::pair{"fingerGuides", &Scene1Manager::fingerGuides}})
        t.check(name, [allSet, member = member](const Scene1Manager& m) { return allSet(m.*member); });
    // An empty string would pass as a set field, so the name is tested on its own.
    t.check("_NextLevel", [](const Scene1Manager& m) -> std::optional<std::string> {
        if (m.NextLevel.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    // Checks the door layout that OpenStoneDoor relies on: at least four children, the first with
    // a child of its own. A door with three children is refused here, before opening it could ask
    // for child 3.
    t.check("shimens", [](const Scene1Manager& m) -> std::optional<std::string> {
        for (size_t i = 0; i < m.shimens.size(); ++i) {
            engine::GameObject* d = m.shimens[i].get();
            // The order of the tests matters: the door must exist, and then have children, before
            // its first child is asked for.
            if (!d || d->transform().childCount() < 4 || !d->transform().child(0)->transform().childCount())
                return "door " + std::to_string(i) +
                       " needs a slab (child 0 / child 0), two gears and a rattle";
        }
        return std::nullopt;
    });
    // Makes these four callable by name, so their strings must stay as they are when a method is
    // renamed.
    t.method("OnStopTrigger", &Scene1Manager::OnStopTrigger)
        .method("OnEndTrigger", &Scene1Manager::OnEndTrigger)
        .method("DriveOut", &Scene1Manager::DriveOut)
        .method("LeaveLevel", &Scene1Manager::LeaveLevel);
});
}  // namespace

}  // namespace game
