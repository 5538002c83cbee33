// The recycling plant ("villageend") in the harness, with the lookups its tests share: the
// manager, the piles and their parts, the magnet crane and a tap on a pile's target.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "game/levels/villageend/scene4_end_manager.h"
#include "game/levels/villageend/scene4_part_controller.h"
#include "support/harness.h"

namespace planttest {

constexpr double kPilesListen = 11.75;  // the truck has tipped the piles and drives off

struct PlantScene : ::testing::Test {
    std::unique_ptr<testsupport::Harness> h;

    void load(uint32_t seed = 1) {
        h.reset();
        h = std::make_unique<testsupport::Harness>();
        ASSERT_TRUE(h->loadScene("villageend"));
        engine::Random::seed(seed);
        h->frames(1);
        ASSERT_NE(manager(), nullptr);
    }
    void SetUp() override { load(); }

    game::Scene4EndManager* manager() const { return engine::FindObjectOfType<game::Scene4EndManager>(); }
    engine::GameObject* pile(int i) const { return manager()->lajidui[static_cast<size_t>(i)].get(); }
    engine::GameObject* tapTarget(int i) const { return pile(i)->transform().lastChild(); }
    engine::GameObject* node1() const { return manager()->magnetNode1.get(); }
    engine::GameObject* node2() const { return manager()->magnetNode2.get(); }
    engine::Vec3 cameraAt() const { return engine::Camera::main()->transform().position(); }
    size_t mark() const { return h->trace().size(); }
    size_t played(const std::string& clip, size_t since) const {
        size_t n = 0;
        for (const auto& e : h->events("sound_play", since))
            if (e.value("clip", "") == clip) ++n;
        return n;
    }
    // A finger tap on the middle of pile i's tap box, as a child taps it.
    void tapPile(int i) {
        engine::GameObject* t = tapTarget(i);
        const auto* box = t->getComponent<engine::BoxCollider>();
        const engine::Vec3 s =
            engine::Camera::main()->worldToScreenPoint(t->transform().position() + box->center);
        h->tapAt({s.x, s.y});
        h->frames(2);
    }
};

}  // namespace planttest
