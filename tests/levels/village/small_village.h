// A small forest road for the village manager's tests: the city test track's garbage truck and
// bins with a village manager on the track's input object and every object its bindings use,
// made in code and placed along the truck's road.
#pragma once
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/village/scene4_manager.h"
#include "game/levels/village/scene4_objects.h"
#include "vehicles/city_track.h"

namespace villagetest {

// A complete village is built in code on top of the city track, so that tests can call the manager
// without loading the real level. Small helpers make objects, tap boxes and breakable pieces, and
// the fixture's constructor places them and links manager, truck and treasure box to each other.
// The input object is switched off while the links are made and on again at the end, when start-up
// may use them. After that a trace position is stored, and the sound queries count from it, so
// tests move it forward before the action they want to measure. The order of children matters,
// because tests find several of them by index.
inline engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr,
                                engine::Vec3 at = {}) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    // The position is relative to the parent if there is one, otherwise a world position. The lid
    // made with {0, 0.5, 0} thus sits half a unit above its box wherever the box stands.
    if (parent)
        o->transform().setLocalPosition(at);
    else
        o->transform().setPosition(at);
    return o;
}

// This is a 3D box on purpose: the village's tap recogniser picks 3D volumes only, so a 2D
// collider would not receive a tap.
inline engine::BoxCollider* TapBox(engine::GameObject& o, bool enabled = true) {
    auto* box = o.addComponent<engine::BoxCollider>();
    box->size = {1.5f, 1.5f, 1};
    box->setEnabled(enabled);
    return box;
}

// A square of 0.6 units that starts as a trigger, so it blocks nothing until the manager turns it
// solid. Calling this twice on one object gives it two polygons.
inline engine::PolygonCollider2D* Piece(engine::GameObject& o) {
    auto* poly = o.addComponent<engine::PolygonCollider2D>();
    poly->isTrigger = true;
    poly->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    return poly;
}

struct SmallVillage : citytrack::Track {
    game::Scene4Manager* mgr = nullptr;
    game::Scene4Treasurebox* box = nullptr;
    size_t mark = 0;

    SmallVillage() {
        onlyTruck();
        engine::GameObject* inputObj = engine::Find("UserInput");
        const engine::Vec3 here = truck->transform().position();
        // Zones stand 200 units above the origin, well away from the truck, so tests start each
        // event by calling the manager.
        auto zone = [](const char* name) {
            return engine::Handle<game::TriggerController>(
                Make(name, nullptr, {0, 200, 0})->addComponent<game::TriggerController>());
        };
        // Added inactive so that the fields are in place before its start-up runs.
        inputObj->setActive(false);
        mgr = inputObj->addComponent<game::Scene4Manager>();
        // Manager and truck need each other: taps go from the manager to the truck, and the truck
        // switches the manager's tap input off and on again.
        mgr->m_lajiche = truck;
        truck->m_sceneManager = mgr;
        mgr->startCubewall = Make("StartWall", nullptr, {-50, 0, 0});
        // Each field gets a zone object of its own, although all of them share one name, so they
        // cannot be told apart by a search for it.
        for (auto* f :
             {&mgr->m_CaodianCollider, &mgr->m_BreakTree, &mgr->m_OpenSlope, &mgr->m_CloseSlope,
              &mgr->m_BrokeBridge, &mgr->m_Konglongtuiche, &mgr->m_EndTrigger, &mgr->m_OpenShackDoorTri,
              &mgr->m_CrocodileTri, &mgr->m_OpenTreasureBox, &mgr->m_BoxcarMoveTri})
            *f = zone("Zone");
        // A solid box that stands for the tree blocking the road. Bursting the tree has to switch
        // it off.
        mgr->m_BreakTree->gameObject().addComponent<engine::BoxCollider2D>()->isTrigger = false;
        mgr->fengches = {Make("Fengche", nullptr, {0, 20, 0})};
        mgr->shugen = Make("Shugen", nullptr, here + engine::Vec3{8, 1, 0});
        mgr->caodian = Make("Caodian", nullptr, {0, 30, 0});
        // The mat has to stay the first child, since the bounce is checked on child 0.
        for (const char* c : {"Mat", "Plant1", "Plant2"}) Make(c, mgr->caodian.get());
        mgr->qiaos = Make("Qiaos", nullptr, {0, 40, 0});
        for (int i = 0; i < 3; ++i)
            Make("bridge", mgr->qiaos.get(), {float(i), 0, 0})->addComponent<engine::SpriteRenderer>();
        mgr->slopeCollider = Make("Slope");
        mgr->playMudParticleTrigger = Make("Mud", nullptr, {0, 50, 0});
        mgr->konglongBox = Make("KonglongBox", nullptr, here + engine::Vec3{30, 0, 0});
        Make("Konglong", mgr->konglongBox.get())->addComponent<engine::SkeletonAnimation>();
        // The lid is made after the dinosaur and so becomes child 1 of the box, with the tap
        // target as its own child 0. The tap box starts disabled and is switched on when the push
        // is over.
        TapBox(*Make("DinoRubbishBox", Make("BoxLid", mgr->konglongBox.get(), {0, 0.5f, 0})), false);
        // The button needs a parent, because the routing test treats objects at the root as a
        // separate case.
        mgr->shackButton = Make("ShackButton", Make("Shack", nullptr, here + engine::Vec3{12, 3, 0}));
        TapBox(*mgr->shackButton);
        for (const char* c : {"Cap", "Stem", "Plate"}) Make(c, mgr->shackButton.get());
        // Child 2 is the plate, the last of the three names above. Its 2D collider must be off
        // once the door has opened.
        mgr->shackButton->transform().child(2)->addComponent<engine::BoxCollider2D>();
        engine::GameObject* croc = Make("Crocodile", nullptr, {0, 60, 0});
        mgr->CrocodileAnimation = croc->addComponent<engine::SkeletonAnimation>();
        Make("CrocodileBody", croc);
        engine::GameObject* boxObj =
            Make("TreasureBox", Make("TreasureSpot", nullptr, here + engine::Vec3{16, 0, 0}));
        TapBox(*boxObj);
        boxObj->addComponent<engine::SpriteRenderer>()->setSprite("sprites/village/treasure_closed.svg");
        box = boxObj->addComponent<game::Scene4Treasurebox>();
        box->treasureBox2.path = "sprites/village/treasure_open1.svg";
        box->treasureBox3.path = "sprites/village/treasure_open2.svg";
        box->treasureBoxEmpty.path = "sprites/village/treasure_empty.svg";
        box->m_lajiche = truck;
        // A child of the truck, 2 units above its origin, so the target moves along with it.
        box->collectTarget = Make("CollectTarget", &truck->gameObject(), {0, 2, 0});
        box->treasure = Make("Treasure", boxObj)->addComponent<engine::SpriteRenderer>();
        box->treasure->setSprite("sprites/village/treasure_glow.svg");
        mgr->m_treasureBox = box;
        mgr->NextLevel = "villageend";
        mgr->fingerGuides = {Make("Guide0", nullptr, {0, 70, 0}), Make("Guide1", nullptr, {0, 70, 0})};
        mgr->fingerGuideTriggers = {zone("GuideZone0"), zone("GuideZone1")};
        mgr->m_shackDoor = Make("ShackDoor", nullptr, {0, 80, 0})->addComponent<engine::SkeletonAnimation>();
        inputObj->setActive(true);
        // Lets the start-up run before the trace position is stored, so its sounds do not enter a
        // test's counts.
        h.step(0.1);
        mark = h.trace().size();
    }

    void markNow() { mark = h.trace().size(); }
    size_t playedCount(const std::string& clip) { return plays(clip, mark).size(); }
    bool played(const std::string& clip) { return playedCount(clip) > 0; }
    // Hands the object straight to the manager, without pointer, pick or subscription. It
    // therefore works on an object whose tap box is disabled, and also while the tap input is off.
    void tapObject(engine::GameObject& o) {
        engine::TapEvent e;
        e.picked = o;
        mgr->OnTap(e);
    }
    engine::TapRecognizer& recognizer() {
        return *engine::Find("UserInput")->getComponent<engine::TapRecognizer>();
    }
};

}  // namespace villagetest
