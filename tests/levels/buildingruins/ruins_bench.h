// A small ruins set on the test track for the ruins level's pieces: the hammer vehicle on a long
// flat ground, a Scene3Manager that drives it, named tap targets with crash objects and their
// finger hints, and helpers to read the sounds the trace recorded since a mark.
#pragma once
#include <string>

#include "../../vehicles/track_fixture.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "game/levels/buildingruins/scene3_crash_object.h"
#include "game/levels/buildingruins/scene3_manager.h"

namespace ruinstest {

struct RuinsBench : vehicletest::Track {
    game::Scene3Manager* mgr = nullptr;
    size_t mark = 0;
    static constexpr float kGroundTop = -3;

    static game::GameMode TestModeFirst() {
        game::App::Data().gameMode = game::GameMode::TestMode;
        return game::GameMode::TestMode;
    }
    game::GameMode mode_ = TestModeFirst();

    RuinsBench() {
        if (!ok()) return;
        only(hammer->gameObject());
        auto* ground = engine::CreateObject("Ground");
        ground->transform().setPosition({200, kGroundTop - 0.5f, 0});
        ground->addComponent<engine::BoxCollider2D>()->size = {500, 1};
        auto* host = engine::CreateObject("Scene3Manager");
        mgr = host->addComponent<game::Scene3Manager>();
        mgr->m_car = engine::Handle<game::ChuicheController>(hammer);
        mgr->NextLevel = "buildingruinsend";
        mgr->analyticSceneName = "buildingruins";
        for (int k = 0; k < game::Scene3Manager::kGuideCount; ++k) {
            auto* g = engine::CreateObject("FingerGuide" + std::to_string(k));
            g->setActive(false);
            mgr->m_fingerGuides.emplace_back(g);
            mgr->m_fingerVisibleRange.emplace_back(engine::CreateObject("HintArea" + std::to_string(k)));
        }
        hammer->m_SceneManager = engine::Handle<game::BaseSceneManager>(mgr);
        h.frames(2);
    }
    ~RuinsBench() { game::App::Data().gameMode = game::GameMode::NormalMode; }

    float x() const { return hammer->transform().position().x; }
    void place(float px) {
        hammer->transform().setPosition({px, kGroundTop + 1.3f, 0});
        hammer->transform().setRotation(engine::Quat::identity());
        h.step(0.5);
    }
    // A tap target: a holder (the click feedback's object) with the named object inside, which has
    // the tap box and a crash object.
    game::Scene3CrashObject* target(const std::string& name, float px, float py = kGroundTop + 1.5f) {
        auto* holder = engine::CreateObject(name + "Holder");
        holder->transform().setPosition({px, py, 0});
        auto* t = engine::CreateObject(name, holder);
        t->addComponent<engine::BoxCollider>()->size = {2, 2, 1};
        auto* c = t->addComponent<game::Scene3CrashObject>();
        h.frames(1);
        return c;
    }
    bool steering() const { return hammer->inputSubscribed; }
    void markNow() { mark = h.trace().size(); }
    size_t played(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.events("sound_play", mark)) n += e.value("clip", "") == clip;
        return n;
    }
    size_t clicks() const { return played("click_thing1") + played("click_thing2"); }
};

}  // namespace ruinstest
