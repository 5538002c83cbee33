// Picks under a finger: volumes asked for, layer masks, triggers, disabled colliders, colliders
// that belong to the interface, and the frontmost-first ranking.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/gestures/gestures.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_root.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

constexpr int kBoxLayer = 8, kSolidLayer = 9, kTriggerLayer = 10;
constexpr uint32_t bit(int layer) { return 1u << layer; }

class GesturePick : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* cam = CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        // Everything overlaps the centre of the screen.
        box3D("Box3D", 0);
        box3D("Box3DFar", 3);
        collider2D("Solid2D", kSolidLayer, false, 5, 0);
        collider2D("Solid2DBehind", kSolidLayer, false, 1, 0);   // lower sorting order
        collider2D("Solid2DFarther", kSolidLayer, false, 5, 2);  // same order, farther from the camera
        collider2D("Trigger2D", kTriggerLayer, true, 50, 0);     // drawn in front, but a trigger
        collider2D("Disabled2D", kSolidLayer, false, 99, 0)->setEnabled(false);
        // An interface widget's hit area placed where the main camera looks, nearest and on top:
        // only the interface may ever hit it.
        GameObject* root = CreateObject("UI Root");
        root->addComponent<UIRoot>();
        GameObject* widget = UI::addChild(root, "Widget");
        widget->transform().setPosition({0, 0, -1});
        widget->setLayer(0);
        widget->addComponent<SpriteRenderer>()->sortingOrder = 100;
        widget->addComponent<BoxCollider2D>()->size = {2, 2};
        h.frames(1);
    }
    void box3D(const std::string& name, float z) {
        GameObject* o = CreateObject(name);
        o->transform().setPosition({0, 0, z});
        o->setLayer(kBoxLayer);
        o->addComponent<BoxCollider>();
    }
    BoxCollider2D* collider2D(const std::string& name, int layer, bool trigger, int order, float z) {
        GameObject* o = CreateObject(name);
        o->transform().setPosition({0, 0, z});
        o->setLayer(layer);
        o->addComponent<SpriteRenderer>()->sortingOrder = order;
        auto* c = o->addComponent<BoxCollider2D>();
        c->size = {2, 2};
        c->isTrigger = trigger;
        return c;
    }
    std::string pickName(PickSettings s) {
        PickHit hit = pick(center, s);
        return hit ? hit.get()->name() : "-";
    }

    Harness h;
    const Vec2 center{667, 375};
};

TEST_F(GesturePick, SetUpDecidesWhatIsPicked) {
    struct Case {
        const char* name;
        PickSettings settings;
        const char* expected;
    };
    const uint32_t all = kDefaultRaycastLayers;
    const Case cases[] = {
        {"default: 3D volumes first, nearest", {}, "Box3D"},
        {"3D only", {PickVolumes::Only3D, all, true}, "Box3D"},
        {"3D only, box layer masked out", {PickVolumes::Only3D, all & ~bit(kBoxLayer), true}, "-"},
        {"2D only: solid before a trigger in front", {PickVolumes::Only2D, all, true}, "Solid2D"},
        {"2D only, triggers off", {PickVolumes::Only2D, all, false}, "Solid2D"},
        {"2D only, solids masked out", {PickVolumes::Only2D, all & ~bit(kSolidLayer), true}, "Trigger2D"},
        {"2D only, solids masked out, triggers off",
         {PickVolumes::Only2D, all & ~bit(kSolidLayer), false},
         "-"},
        {"both, 2D first", {PickVolumes::Both2DFirst, all, true}, "Solid2D"},
        {"both, box layer masked out", {PickVolumes::Both, all & ~bit(kBoxLayer), true}, "Solid2D"},
    };
    for (const Case& c : cases) EXPECT_EQ(pickName(c.settings), c.expected) << c.name;

    // The whole ranking of the default set-up: solids first, 3D by distance, 2D by sorting then z.
    std::vector<std::string> names;
    for (const PickHit& hit : pickAll(center, {})) names.push_back(hit.get()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Box3D", "Box3DFar", "Solid2D", "Solid2DFarther",
                                               "Solid2DBehind", "Trigger2D"}));

    // Volumes that are switched off are skipped; so is a trigger volume while triggers are off.
    Find("Box3D")->getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_EQ(pickName({}), "Box3DFar");
    EXPECT_EQ(pickName({PickVolumes::Both, all & ~bit(kBoxLayer), true}), "Solid2D");
    Find("Box3DFar")->setActive(false);
    EXPECT_EQ(pickName({}), "Solid2D") << "a 3D trigger must not beat a 2D solid";
    EXPECT_EQ(pickName({PickVolumes::Only3D, all, false}), "-");
}

TEST_F(GesturePick, EachRecognizerPicksWithItsOwnSetUp) {
    GameObject* g = CreateObject("Gestures");
    auto* volumes = g->addComponent<TapRecognizer>();
    auto* flat = g->addComponent<TapRecognizer>();
    flat->pickVolumes = PickVolumes::Only2D;
    flat->pickTriggers = false;
    flat->pickLayers = kDefaultRaycastLayers & ~bit(kSolidLayer);
    std::string a, b;
    volumes->onTap.add([&](const TapEvent& e) { a = e.object() ? e.object()->name() : "-"; });
    flat->onTap.add([&](const TapEvent& e) { b = e.object() ? e.object()->name() : "-"; });
    h.frames(1);
    h.tapAt(center);
    EXPECT_EQ(a, "Box3D");
    EXPECT_EQ(b, "-");  // the only 2D object left is a trigger; the widget is never seen
}

}  // namespace
