// The press phase: the button slides in and listens, its pulse, one tap presses, the shards fly,
// "GameOver" and the load of the recycling scene; the phase starts once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/skeleton_renderer.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"
#include "levels/cardumpend/press_scene.h"

namespace {
using presstest::kFrame;
using presstest::PressScene;

constexpr double kSlide = 8.5;   // from the press phase's start (no delay) to the button's slide
constexpr double kListen = 9.5;  // ... to its listener
constexpr double kPulse = 11.5;  // ... to its pulse

struct PressPhase : PressScene {
    double start = 0;
    engine::GameObject* button() const { return manager()->pressCarBtn.get(); }
    void toPressPhase() {
        chooseAndCarry(6);
        start = engine::Time::time();
        manager()->ShowPressButton(0);
    }
    void stepTo(double sinceStart) { h->step(sinceStart - (engine::Time::time() - start)); }
};

// When the child taps the button, relative to the start of the press phase: before it listens
// nothing happens (a later tap presses), before the pulse the pulse never comes, after the pulse
// the button is back to its size.
TEST_F(PressPhase, TheButtonPressesOnceItListensAndItsPulseStopsForGood) {
    struct Row {
        double tapAt;
        bool presses;
    };
    for (Row row : {Row{kSlide + 0.5, false}, Row{kListen + 0.3, true}, Row{kPulse + 0.7, true}}) {
        SetUp();
        toPressPhase();
        stepTo(kSlide - 0.2);
        EXPECT_NEAR(button()->transform().localPosition().x, 198, 1e-3) << "parked";
        stepTo(row.tapAt);
        const size_t m = mark();
        ASSERT_TRUE(h->tap("PressCarBtn")) << row.tapAt;
        EXPECT_EQ(plays("press", m), row.presses ? 1u : 0u) << row.tapAt;
        if (!row.presses) {
            stepTo(kListen + 0.5);
            ASSERT_TRUE(h->tap("PressCarBtn"));
            EXPECT_EQ(plays("press", m), 1u) << "once it listens a tap presses";
        }
        h->step(3.2);
        EXPECT_NEAR(button()->transform().localScale().x, 1, 1e-3) << "no pulse after the tap, " << row.tapAt;
        EXPECT_NEAR(button()->transform().localPosition().x, 198, 1e-3) << "slid away";
        EXPECT_FALSE(button()->getComponent<engine::UIButton>()->isEnabled);
    }
}

TEST_F(PressPhase, OneTapCrushesLogsGameOverAndLoadsTheRecyclingScene) {
    toPressPhase();
    stepTo(kPulse + 1);
    EXPECT_GT(button()->transform().localScale().x, 1.01f) << "pulsing";
    const size_t m = mark();
    ASSERT_TRUE(h->tap("PressCarBtn"));
    const double tap = engine::Time::time();
    h->step(0.3);
    ASSERT_TRUE(h->tap("PressCarBtn"));  // a second tap does nothing
    ASSERT_TRUE(h->runUntilLog("GameOver", 3, m));
    EXPECT_NEAR(engine::Time::time() - tap, 2.5, 3 * kFrame);
    ASSERT_TRUE(h->runUntilEvent("scene_load_request", {{"scene", "cardumpendrecycle"}}, 3, m));
    EXPECT_NEAR(engine::Time::time() - tap, 4.5, 3 * kFrame);
    EXPECT_TRUE(h->trace().contains(
        "scene_load_request", {{"scene", "cardumpendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}}, m));
    EXPECT_EQ(h->events("scene_load_request", m).size(), 1u);
    EXPECT_EQ(plays("press", m), 1u);
    EXPECT_EQ(plays("car_smash", m), 1u);
    size_t gameOver = 0;
    for (const std::string& t : h->trace().logTexts()) gameOver += t == "GameOver";
    EXPECT_EQ(gameOver, 1u);
    EXPECT_FALSE(h->trace().contains("log", {{"level", "error"}}, m));
}

TEST_F(PressPhase, ShardsFlyLeftWithDoubleGravityAndRightWithNormalGravityThenGo) {
    toPressPhase();
    stepTo(kListen + 0.5);
    // A load already under way keeps this scene (the press's own load is refused) long enough
    // to see the shards go.
    ASSERT_TRUE(game::App::Level().LoadScene("title", 60, game::SceneLoadType::Default));
    ASSERT_TRUE(h->tap("PressCarBtn"));
    const double tap = engine::Time::time();
    h->step(1.8 + 0.3);  // thrown 1.8 s after the tap
    engine::GameObject* suipian = manager()->suipian.get();
    for (size_t side : {size_t{0}, size_t{1}}) {
        engine::GameObject* group = suipian->transform().child(side);
        ASSERT_GT(group->transform().childCount(), 0u);
        for (auto& shard : group->children()) {
            auto* body = shard->getComponent<engine::Rigidbody2D>();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->gravityScale, side == 0 ? 2.0f : 1.0f);
            if (side == 0)
                EXPECT_LT(body->velocity().x, 0) << shard->name();
            else
                EXPECT_GT(body->velocity().x, 0) << shard->name();
        }
    }
    h->step(tap + 1.8 + 4 - 0.1 - engine::Time::time());
    EXPECT_TRUE(suipian->transform().child(0)->activeSelf());
    h->step(0.2);
    EXPECT_FALSE(suipian->transform().child(0)->activeSelf());
    EXPECT_FALSE(suipian->transform().child(1)->activeSelf());
    EXPECT_TRUE(h->trace().contains("scene_load_refused", {{"scene", "cardumpendrecycle"}}));
}

TEST_F(PressPhase, ThePressPhaseStartsOnceHoweverOftenItIsAskedFor) {
    const size_t m = mark();
    toPressPhase();
    manager()->ShowPressButton(0);
    manager()->ShowPressButton(3);
    stepTo(kPulse + 3.5);
    EXPECT_EQ(plays("robotic_arm_smash", m), 1u);
    EXPECT_EQ(engine::UIEventListener::Get(*button()).onClick.count(), 1u);
    ASSERT_TRUE(h->tap("PressCarBtn"));
    h->step(5);
    EXPECT_EQ(h->events("scene_load_request", m).size(), 1u);
    EXPECT_EQ(plays("car_smash", m), 1u);
}

}  // namespace

// What the child sees of the crush: with the press head down, the car's own sprite is hidden and
// its skeleton draws it flattened (wider than tall by far, its roof gone) under the head.
struct PressSeen : PressPhase {
    PressSeen() { options.offscreen = true; }
};

TEST_F(PressSeen, TheCrushedCarIsSeenFlattenedUnderThePress) {
    toPressPhase();
    stepTo(kListen + 0.5);
    engine::GameObject* car = manager()->chosenCar();
    ASSERT_NE(car, nullptr);
    auto* skeleton = car->getComponent<engine::SkeletonRenderer>();
    const float carTop = car->transform().position().y + 1.2f;  // the car body is 2.4 high
    ASSERT_TRUE(h->tap("PressCarBtn"));
    auto* crush = car->getComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(h->runUntil([&] { return crush->currentAnimationName() == "yache1"; }, 3));
    h->step(0.65);  // the crush is over; the car has not yet been bounced away
    EXPECT_FALSE(car->transform().find("Body")->activeSelf()) << "its sprite is hidden";
    const engine::Rect b = skeleton->worldBounds();
    EXPECT_GT(b.w, 4 * b.h) << b.w << " x " << b.h;
    EXPECT_GT(b.w, 5.2f) << "squashed out, not shrunk";
    engine::GameObject* head = engine::Find("PressHead");
    ASSERT_NE(head, nullptr);
    const engine::Rect hb = head->getComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_LT(std::abs((b.x + b.w / 2) - (hb.x + hb.w / 2)), 1.0f) << "under the head";
    EXPECT_LE(b.y + b.h, hb.y + 0.3f) << "below the head's face";

    const std::string path = (std::filesystem::temp_directory_path() / "dd_car_crushed.png").string();
    std::string error;
    ASSERT_TRUE(h->session().screenshot(path, error)) << error;
    rendertest::Picture pic(path);
    ASSERT_TRUE(pic.ok());
    const auto seen = [&](engine::Vec2 w) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({w.x, w.y, 0});
        return pic.pixel(s.x, s.y);
    };
    // Car 06 is orange: the flat car shows orange a little above its bottom, and where its roof
    // stood before the crush (now under the press head or open) there is no orange.
    const auto orange = [](rendertest::Rgba c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110; };
    int flat = 0;
    // Sampled inside the body, clear of its anti-aliased top edge (a pixel's rounding moves it).
    for (float dx = -2; dx <= 2; dx += 0.25f) flat += orange(seen({b.x + b.w / 2 + dx, b.y + b.h * 0.4f}));
    EXPECT_GE(flat, 6) << "orange along the flattened body";
    int roof = 0;
    for (float dx = -1.5f; dx <= 1.5f; dx += 0.25f) roof += orange(seen({b.x + b.w / 2 + dx, carTop - 0.3f}));
    EXPECT_EQ(roof, 0) << "nothing of the car where its roof was";
}
