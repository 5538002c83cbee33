// The broken cars picked at start, the blue raptor in the tree and the tow truck, on the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/cardump/scene1_broken_car.h"
#include "game/vehicles/car.h"
#include "levels/cardump/yard.h"

using namespace cardumptest;

TEST(CardumpBrokenCars, PicksDifferentIndicesWhereTheListsAllowAndAValidOneOtherwise) {
    struct Row {
        int first, second;
    };
    for (const Row r : {Row{3, 3}, Row{1, 2}, Row{2, 1}, Row{1, 1}}) {
        SCOPED_TRACE(std::to_string(r.first) + " x " + std::to_string(r.second));
        engine::Random::seed(7);
        for (int i = 0; i < 50; ++i) {
            const auto [a, b] = game::Scene1BrokenCar::Pick(r.first, r.second);
            EXPECT_TRUE(a >= 0 && a < r.first);
            EXPECT_TRUE(b >= 0 && b < r.second);
            if (r.second > 1 || a != 0) EXPECT_NE(a, b);
        }
    }
}

TEST(CardumpBrokenCars, TheSceneShowsOneCarOfEachListAndHandsThemToTheManager) {
    Yard y;
    auto* picker = engine::FindObjectOfType<game::Scene1BrokenCar>();
    ASSERT_NE(picker, nullptr);
    const auto activeCount = [](const auto& list) {
        int n = 0;
        for (auto& c : list) n += c->activeSelf();
        return n;
    };
    EXPECT_EQ(activeCount(picker->firstCars), 1);
    EXPECT_EQ(activeCount(picker->secondCars), 1);
    ASSERT_TRUE(y.mgr->car1 && y.mgr->car2);
    EXPECT_TRUE(y.mgr->car1->activeSelf() && y.mgr->car2->activeSelf());
}

TEST(CardumpRaptor, CriesAtMostEveryThreeSecondsAndNotAfterTheTap) {
    Yard y;
    engine::GameObject& zone = *y.mgr->xunmenglongHelpTrigger;
    engine::Collider2D& chache = *y.fork->gameObject().getComponent<engine::Collider2D>();
    y.markNow();
    y.mgr->OnRaptorHelpEnter(zone, chache);
    EXPECT_EQ(y.mgr->m_xunmenglong->currentAnimationName(), "hujiu");
    y.h.step(2);
    y.mgr->OnRaptorHelpEnter(zone, chache);
    EXPECT_EQ(y.playedCount("dino_blue_tree_cyr"), 1u) << "within 3 s";
    y.h.step(1.2);
    y.mgr->OnRaptorHelpEnter(zone, chache);
    EXPECT_EQ(y.playedCount("dino_blue_tree_cyr"), 2u);
}

TEST(CardumpRaptor, TheRaptorRidesTheForkDownLandsOnTheRoadAndRunsOff) {
    Yard y;
    engine::GameObject& raptor = y.mgr->m_xunmenglong->gameObject();
    y.place(206, 15.6f);
    y.h.step(3.5);  // past any cry of the approach
    y.mgr->OnClickObject(*raptor.transform().find("Xunmenglong"));
    y.h.step(0.45);  // the tap wait; the forklift is already under the tree
    EXPECT_EQ(y.mgr->xunmenglongHelpTrigger->getComponent<game::Collider2DEvent>(), nullptr)
        << "the help zone's relay is gone: no more cries";
    EXPECT_FALSE(y.fork->player->canDaijiAnimation);
    ASSERT_TRUE(y.h.runUntil([&] { return raptor.transform().parent() == y.fork->moveableArm.get(); }, 4))
        << "jumps onto the fork";
    y.h.step(1.4);  // the hop and the jump to its place

    // Its feet (the raptor's origin) stay on the tine all the way down.
    const float raisedTop = y.tine().top;
    float worstOff = -1e9f, worstHeight = 0;
    ASSERT_TRUE(y.h.runUntil(
        [&] {
            if (!raptor.transform().parent()) return true;
            const auto t = y.tine();
            const engine::Vec3 feet = raptor.transform().position();
            worstOff = std::max({worstOff, t.left - feet.x, feet.x - t.right});
            worstHeight = std::max(worstHeight, std::fabs(feet.y - t.top));
            return false;
        },
        4));
    EXPECT_LT(worstOff, 0) << "over the tine";
    EXPECT_LT(worstHeight, 0.15f) << "standing on it";
    EXPECT_LT(y.tine().top, raisedTop - 2.5f) << "rode the fork down";

    // It gets off onto the road, thanks the child and runs off along the road.
    y.h.step(1.35);
    const engine::Vec3 landed = raptor.transform().position();
    EXPECT_NEAR(landed.x, y.mgr->raptorLanding.x, 0.05f);
    EXPECT_NEAR(landed.y, y.roadBelow(landed.x, landed.y + 3), 0.1f) << "on the road";
    y.h.step(1.6);
    EXPECT_EQ(y.mgr->m_xunmenglong->currentAnimationName(), "run");
    float worstRun = 0;
    ASSERT_TRUE(y.h.runUntil(
        [&] {
            if (!raptor.activeSelf()) return true;
            const engine::Vec3 p = raptor.transform().position();
            worstRun = std::max(worstRun, std::fabs(p.y - y.roadBelow(p.x, p.y + 3)));
            return false;
        },
        4.5));
    EXPECT_LT(worstRun, 0.1f) << "runs along the road";
    EXPECT_LT(raptor.transform().position().x, landed.x - 15) << "away to the left";
    EXPECT_GE(y.untilInput(0.5), 0) << "the forklift is the child's again";
    EXPECT_TRUE(y.fork->player->canDaijiAnimation);
}

// Drives the forklift at full speed with a finger held on one side until `done`; `each` runs before
// every frame.
static bool holdUntil(
    Yard& y, bool right, const std::function<bool()>& done, double timeout,
    const std::function<void()>& each = [] {}) {
    auto p = y.h.screenPointOf("Chache");
    if (!p) return false;
    y.h.down({right ? 1250.0f : 80.0f, 700});
    const bool ok = y.h.runUntil(
        [&] {
            each();
            return done();
        },
        timeout);
    y.h.up();
    y.h.frames(2);
    return ok;
}

// Where the child sees the towed car: against the tip of the fork while it is carried, against the
// truck's bed (the deck between the tailgate and the cab) once it is dropped.
struct TowView {
    const Yard& yard;
    engine::GameObject& car;
    game::Car& truck;
    float worstTipGap = 0, worstHeightOverFork = 0, lowestHeightOverFork = 1e9f;
    float worstWheelOut = -1e9f, worstWheelHeight = 0;

    static engine::Rect spriteBounds(const engine::GameObject& o) {
        auto* r = o.getComponent<engine::SpriteRenderer>();
        EXPECT_NE(r, nullptr) << o.name();
        return r ? r->worldBounds() : engine::Rect{};
    }
    float halfCar() const { return spriteBounds(*car.transform().find("Shell")).w / 2; }
    void sampleCarried() {
        const engine::Vec3 c = car.transform().position();
        const Yard::Tine tine = yard.tine();
        worstTipGap = std::max(worstTipGap, std::fabs(c.x - tine.right));
        worstHeightOverFork = std::max(worstHeightOverFork, c.y - tine.top);
        lowestHeightOverFork = std::min(lowestHeightOverFork, c.y - tine.top);
    }
    // In the truck's own frame (it rocks as it drives): the deck is its lower box, the cab the box
    // standing on it.
    void sampleOnTruck() {
        std::vector<engine::Rect> boxes;
        for (auto* b : truck.gameObject().getComponents<engine::BoxCollider2D>())
            boxes.push_back({b->offset.x - b->size.x / 2, b->offset.y - b->size.y / 2, b->size.x, b->size.y});
        ASSERT_EQ(boxes.size(), 2u);
        std::sort(boxes.begin(), boxes.end(), [](auto& a, auto& b) { return a.y < b.y; });
        const engine::Rect deck = boxes[0], cab = boxes[1];
        const float top = deck.y + deck.h;
        for (const char* name : {"WheelB", "WheelF"}) {
            engine::GameObject* w = car.transform().find(name);
            ASSERT_NE(w, nullptr) << name;
            const engine::Vec3 p = truck.transform().inverseTransformPoint(w->transform().position());
            const float r = w->getComponent<engine::CircleCollider2D>()->radius;
            worstWheelOut = std::max({worstWheelOut, deck.x - p.x, p.x - cab.x});
            worstWheelHeight = std::max(worstWheelHeight, std::fabs(p.y - r - top));
        }
    }
};

TEST(CardumpTow, TheTruckComesForTheLiftedCarTakesItAndLeaves) {
    struct Row {
        const char* target;
        float roadY, standX;
        engine::Vec3 truckAt;
        float driveX, clearX;
    };
    const Row rows[] = {{"Car1", kYardY, 19, {62.3f, 0, 0}, 23, 35},
                        {"Car2", kFarY, 229, {275, 20, 0}, 232, 247}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target);
        Yard y;
        game::Car& truck = *y.mgr->m_tuoche;
        engine::GameObject& root = *truck.transform().parent();
        engine::GameObject* cam = &engine::Camera::main()->gameObject();
        auto* follow = cam->getComponent<game::CameraController>();
        y.place(r.standX, r.roadY);
        engine::GameObject& car = *(r.target[3] == '1' ? y.mgr->car1 : y.mgr->car2);
        TowView view{y, car, truck};
        y.mgr->OnClickObject(y.find(r.target));
        // After the tap wait the reaction starts: the car's pick goes off, the truck is placed.
        ASSERT_TRUE(y.h.runUntil([&] { return !y.pickable(r.target); }, 1));
        EXPECT_FALSE(root.activeSelf());
        EXPECT_NEAR(root.transform().position().x, r.truckAt.x, 1e-3);
        EXPECT_NEAR(root.transform().position().y, r.truckAt.y, 1e-3);
        ASSERT_TRUE(y.h.runUntil([&] { return root.activeSelf(); }, 5)) << "arrived at the car";
        EXPECT_NEAR(y.x(), r.driveX, 0.15f);
        y.h.step(2.0);
        EXPECT_FALSE(follow->enabled()) << "the camera looks ahead";
        ASSERT_GT(y.untilInput(8), 0);
        y.h.step(1.6);
        EXPECT_TRUE(follow->enabled()) << "and follows again";
        EXPECT_TRUE(truck.transform().child(1)->activeSelf());
        EXPECT_EQ(truck.bodyRig->constraints, engine::RigidbodyConstraints2D::FreezePosition)
            << "the waiting truck holds its place but may rock";

        // Nothing happens until the forklift has driven the car to the truck; all the way the car
        // lies on the fork.
        y.h.step(1);
        EXPECT_FALSE(y.mgr->m_forkliftOnTruck);
        view.sampleCarried();
        ASSERT_TRUE(holdUntil(
            y, true, [&] { return y.mgr->m_forkliftOnTruck; }, 12, [&] { view.sampleCarried(); }));
        EXPECT_LT(view.worstTipGap, view.halfCar()) << "the fork's tip stays under the car";
        EXPECT_GT(view.lowestHeightOverFork, 0) << "the car is above the fork";
        EXPECT_LT(view.worstHeightOverFork, 1) << "and not floating over it";
        EXPECT_GT(y.x(), r.driveX + 8) << "the forklift drove the car over";

        // From the drop until the truck has gone, the car stands on the truck's bed.
        y.h.step(0.6);
        view.sampleOnTruck();
        y.h.frames(2);
        EXPECT_EQ(car.getComponent<engine::Rigidbody2D>(), nullptr);
        EXPECT_TRUE(car.getComponents<engine::Joint2D>().empty());
        for (size_t i = 0; i < car.transform().childCount(); ++i) {
            EXPECT_EQ(car.transform().child(i)->getComponent<engine::Rigidbody2D>(), nullptr);
            EXPECT_EQ(car.transform().child(i)->layer(), 15);
        }

        // The truck waits until the forklift has backed off, then leaves with the car.
        ASSERT_GT(y.untilInput(2), 0);
        y.h.step(1);
        EXPECT_EQ(truck.GetMoveState(), game::Car::CarMoveState::Brake);
        ASSERT_TRUE(holdUntil(
            y, false, [&] { return !y.fork->inputSubscribed; }, 12, [&] { view.sampleOnTruck(); }));
        EXPECT_LE(y.x(), r.clearX + 0.2f);
        y.h.step(1.3);
        EXPECT_EQ(truck.GetMoveState(), game::Car::CarMoveState::RightMove);
        const float truckX = truck.transform().position().x;
        ASSERT_TRUE(y.h.runUntil(
            [&] {
                if (root.activeSelf()) view.sampleOnTruck();
                return !root.activeSelf();
            },
            4.5));
        EXPECT_GT(truck.transform().position().x, truckX + 10) << "drove away";
        EXPECT_LT(view.worstWheelOut, 0) << "both wheels over the bed";
        EXPECT_LT(view.worstWheelHeight, 0.15f) << "standing on it";
        EXPECT_FALSE(car.activeSelf());
    }
}

TEST(CardumpTow, TheReusedTruckStartsStill) {
    Yard y;
    game::Car& truck = *y.mgr->m_tuoche;
    engine::GameObject& root = *truck.transform().parent();
    auto* body = truck.getComponent<engine::Rigidbody2D>();
    // As if the truck had been switched off while it drove away.
    root.setActive(true);
    y.h.frames(2);
    body->setVelocity({10, 0});
    root.setActive(false);
    y.place(229, kFarY);
    y.mgr->OnClickObject(y.find("Car2"));
    ASSERT_TRUE(y.h.runUntil([&] { return root.activeSelf(); }, 5));
    y.h.frames(2);
    EXPECT_LT(std::fabs(body->velocity().x), 1) << "no speed carried from before";
    EXPECT_NEAR(truck.transform().localPosition().x, 0, 0.2f);
}
