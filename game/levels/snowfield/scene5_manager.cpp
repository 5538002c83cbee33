/*
 * Starts the level and ends it. Start places the plough and begins the music, then BindZones
 * subscribes the manager's handlers to the zones and contact relays, after which the level runs on
 * those events. The end zone sets m_ended, lets the plough drive itself out and, after a delay,
 * has LeaveLevel load NextLevel. The registrar at the bottom ties field and method names to the
 * members and declares the checks that BindZones relies on.
 */
#include "game/levels/snowfield/scene5_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/snowfield/scene5_car_wash.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

void Scene5Manager::Start() {
    // Outside NormalMode the plough stays where the scene put it.
    if (App::Data().gameMode == GameMode::NormalMode && m_chanxueche)
        m_chanxueche->transform().setPosition(kStartPosition);
    App::Audio().Play("bgm_level1", true, 1, 1);
    BindZones();
}

// The handles are dereferenced here without a test. The required list and the iceCracks check in
// the registrar cover them, so a zone added here needs an entry there too.
void Scene5Manager::BindZones() {
    m_huocheTrigger->onTriggerEnter.add(this, &Scene5Manager::OnTrainTrigger);
    Collider2DEvent::Get(*snowBall).Event_ColliderEnter2D.add(this, &Scene5Manager::OnSnowballCollision);
    // The cracks report trigger entries, while the ball, the tree and the yellow car report solid
    // contacts.
    for (auto& crack : iceCracks)
        Collider2DEvent::Get(*crack).Event_TriggerEnter2D.add(this, &Scene5Manager::OnIceCrackEnter);
    Collider2DEvent::Get(*snowTree).Event_ColliderEnter2D.add(this, &Scene5Manager::OnSnowTreeCollision);
    Collider2DEvent::Get(*yellowCar).Event_ColliderEnter2D.add(this, &Scene5Manager::OnYellowCarCollision);
    m_EndTrigger->onTriggerEnter.add(this, &Scene5Manager::OnEndTrigger);
    m_followTrigger->onTriggerEnter.add(this, &Scene5Manager::StartCarsLeaving);
    m_lvcheAndHongcheTrigger->onTriggerEnter.add(this, &Scene5Manager::CheerGreenAndRedCars);
    m_snowTrigger->onTriggerEnter.add(this, &Scene5Manager::OnSnowTrigger);
    m_xicheTrigger->onTriggerEnter.add(this, &Scene5Manager::OnCarWashTrigger);
}

// ---- end ----

void Scene5Manager::OnEndTrigger() {
    // The end is asked for once, whatever the zone's own setting.
    if (m_ended || !m_chanxueche) return;
    // Set after the null test, so an entry without a plough does not use up the one ending.
    m_ended = true;
    StopMusicAndPlayWin();
    // With input off, the plough keeps driving right until LeaveLevel brakes it kEndLeave (2)
    // seconds later.
    m_chanxueche->DisableInput();
    m_chanxueche->DriveRight();
    if (player) player->PlayHappy();
    // The delayed call holds a handle instead of this, so a manager destroyed during the wait is
    // not called.
    engine::Handle<Scene5Manager> self(this);
    App::Tool().DelayCall(*this, kEndLeave, [self] {
        if (self) self->LeaveLevel();
    });
}

// Also registered by name, so it can run without OnEndTrigger; it does not look at m_ended.
void Scene5Manager::LeaveLevel() {
    if (m_chanxueche) m_chanxueche->BrakeAndLock();
    LogEndAnalytics();
    App::Level().LoadScene(NextLevel, 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene5Manager> reg("Scene5Manager", [](auto& t) {
    t.template base<BaseSceneManager>();
    t.field("m_chanxueche", &Scene5Manager::m_chanxueche)
        .field("m_huocheTrigger", &Scene5Manager::m_huocheTrigger)
        .field("m_xicheTrigger", &Scene5Manager::m_xicheTrigger)
        .field("m_followTrigger", &Scene5Manager::m_followTrigger)
        .field("m_snowTrigger", &Scene5Manager::m_snowTrigger)
        .field("m_EndTrigger", &Scene5Manager::m_EndTrigger)
        .field("m_lvcheAndHongcheTrigger", &Scene5Manager::m_lvcheAndHongcheTrigger)
        .field("iceCracks", &Scene5Manager::iceCracks)
        .field("snowTree", &Scene5Manager::snowTree)
        .field("yellowCar", &Scene5Manager::yellowCar)
        .field("snowBall", &Scene5Manager::snowBall)
        .field("huoche", &Scene5Manager::huoche)
        .field("jialong", &Scene5Manager::jialong)
        .field("m_huangche", &Scene5Manager::m_huangche)
        .field("m_lvche", &Scene5Manager::m_lvche)
        .field("m_hongche", &Scene5Manager::m_hongche)
        .field("m_xiche", &Scene5Manager::m_xiche)
        .field("_NextLevel", &Scene5Manager::NextLevel);
    // "player" is inherited, hence no field line above. iceCracks and _NextLevel are left out
    // because they have checks of their own.
    for (const char* f :
         {"m_chanxueche", "m_huocheTrigger", "m_xicheTrigger", "m_followTrigger", "m_snowTrigger",
          "m_EndTrigger", "m_lvcheAndHongcheTrigger", "snowTree", "yellowCar", "snowBall", "huoche",
          "jialong", "m_huangche", "m_lvche", "m_hongche", "m_xiche", "player"})
        t.required(f);
    // An empty list passes. The index counts from 0: a gap in second place reads "entry 1 is not
    // set".
    t.check("iceCracks", [](const Scene5Manager& m) -> std::optional<std::string> {
        for (size_t i = 0; i < m.iceCracks.size(); ++i)
            if (!m.iceCracks[i]) return "entry " + std::to_string(i) + " is not set";
        return std::nullopt;
    });
    // An unset tree passes here, as the required list already covers it. OnSnowTreeCollision plays
    // children 0 and 1, hence the minimum of two.
    t.check("snowTree", [](const Scene5Manager& m) -> std::optional<std::string> {
        if (m.snowTree && m.snowTree->transform().childCount() < 2)
            return std::string("needs its two snow effects as first children");
        return std::nullopt;
    });
    t.check("_NextLevel", [](const Scene5Manager& m) -> std::optional<std::string> {
        if (m.NextLevel.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    t.method("OnTrainTrigger", &Scene5Manager::OnTrainTrigger)
        .method("StartCarsLeaving", &Scene5Manager::StartCarsLeaving)
        .method("CheerGreenAndRedCars", &Scene5Manager::CheerGreenAndRedCars)
        .method("OnSnowTrigger", &Scene5Manager::OnSnowTrigger)
        .method("OnCarWashTrigger", &Scene5Manager::OnCarWashTrigger)
        .method("OnEndTrigger", &Scene5Manager::OnEndTrigger)
        .method("LeaveLevel", &Scene5Manager::LeaveLevel);
});
}  // namespace

}  // namespace game
