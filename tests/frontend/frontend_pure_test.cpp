// The choice screen's no-repeat bags, its station keys, the wide-screen table and the language rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/framework/device/detection.h"
#include "game/framework/device/language.h"
#include "game/frontend/choose_scene_controller.h"
#include "support/harness.h"

namespace {
using game::ChooseSceneController;
using game::Detection;

// Bag `a` is drawn in all six cycles and bag `b` only in every second one. If the two shared any
// state, the draws from `b` would upset the permutations of `a`.
TEST(FrontendBag, EveryCycleOfFiveIsAPermutationAndBagsAreIndependent) {
    engine::Random::seed(7);
    ChooseSceneController::Bag a, b;
    for (int cycle = 0; cycle < 6; ++cycle) {
        std::set<int> seenA, seenB;
        for (int i = 0; i < 5; ++i) {
            seenA.insert(ChooseSceneController::DrawFromBag(a));
            // Five draws in each of cycles 0, 2 and 4, so `b` too goes through whole cycles, three
            // of them.
            if (cycle % 2 == 0) seenB.insert(ChooseSceneController::DrawFromBag(b));
        }
        EXPECT_EQ(seenA, (std::set<int>{0, 1, 2, 3, 4})) << "cycle " << cycle;
        // The fifth draw leaves the pool empty: refilling waits for the next draw and is not done
        // ahead of time.
        EXPECT_TRUE(a.pool.empty());
        EXPECT_EQ(a.used.size(), 5u);
        if (cycle % 2 == 0) EXPECT_EQ(seenB.size(), 5u);
    }
    // The next draw refills the pool first.
    int n = ChooseSceneController::DrawFromBag(a);
    // The used list starts afresh with the refill. Of the five numbers one is now used and four
    // are left in the pool.
    EXPECT_EQ(a.used, std::vector<int>{n});
    EXPECT_EQ(a.pool.size(), 4u);
}

TEST(FrontendStations, OnlyTheFiveLevelKeysAreStations) {
    const std::pair<const char*, int> cases[] = {
        {"businesszone", 0}, {"village", 1}, {"cardump", 2}, {"buildingruins", 3}, {"snowfield", 4},
        {"GuideDino", -1},   {"title", -1},  {"", -1},       {"Snowfield", -1},
    };
    for (auto [name, index] : cases) {
        // StationIndex gives an empty optional for a name that is no station, and value_or turns
        // it into the -1 of the table. "Snowfield" with a capital is among those, so case matters.
        auto got = ChooseSceneController::StationIndex(name);
        EXPECT_EQ(got.value_or(-1), index) << name;
    }
}

TEST(FrontendLanguage, ChineseAndSimplifiedOnly) {
    using L = engine::SystemLanguage;
    const std::pair<L, bool> cases[] = {
        {L::Chinese, true},  {L::ChineseSimplified, true}, {L::ChineseTraditional, false},
        {L::English, false}, {L::Japanese, false},         {L::Unknown, false}};
    // An unknown language counts as not Chinese, like the traditional script.
    for (auto [lang, chinese] : cases)
        EXPECT_EQ(game::IsChineseLanguage(lang), chinese) << engine::systemLanguageName(lang);
}

TEST(FrontendDetection, WideOnlyAboveTwoToOneAndTheShiftTable) {
    testsupport::Harness h;
    engine::GameObject* cam = engine::CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    // The shifts below depend on the screen. This makes sure first that the tagged camera is found
    // as the main one.
    ASSERT_EQ(engine::Camera::main(), cam->getComponent<engine::Camera>());

    struct Case {
        int w, h;
        bool wide;
    };
    // The limit itself is not wide: 2000 by 1000 is exactly 2.0 and stays put, while 2010 by 1000
    // is 2.01 and shifts.
    for (Case c :
         {Case{2000, 1000, false}, Case{2010, 1000, true}, Case{1334, 750, false}, Case{2200, 1000, true}}) {
        engine::Screen::setSize(c.w, c.h);
        int ran = 0;
        Detection::RunIfWideScreen([&] { ++ran; });
        engine::GameObject* door = engine::CreateObject("Door");
        door->transform().setLocalPosition({10, 20, 5});
        // The Home shift sets x instead of adding to it: the door starts at 10 here and at 90 on
        // the choice screen, and ends at 50 in both.
        Detection::ShiftIfWideScreen(*door, Detection::ShiftKind::Home);
        EXPECT_EQ(ran, c.wide ? 1 : 0) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(door->transform().localPosition().x, c.wide ? 50.f : 10.f) << c.w << "x" << c.h;
        Detection::RunIfWideScreen(nullptr);  // an empty action is harmless on any screen
    }
    // 1334 by 750 is about 1.78 to one, so not wide. ShiftForWideScreen must move the objects
    // below all the same, as it leaves the question of the screen to its caller.
    engine::Screen::setSize(1334, 750);

    // The kinds are plain numbers so that the ends of the table can be tried too: 0 and 5 leave x
    // at its starting 10.
    const std::pair<int, float> shifts[] = {{0, 10}, {1, 50}, {2, -170}, {3, -432.3f}, {4, -3.5f}, {5, 10}};
    for (auto [kind, x] : shifts) {
        engine::GameObject* o = engine::CreateObject("Shifted");
        o->transform().setLocalPosition({10, 20, 5});
        Detection::ShiftForWideScreen(*o, static_cast<Detection::ShiftKind>(kind));
        engine::Vec3 p = o->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, x) << "kind " << kind;
        // The shift touches x alone, so height and depth must come through unchanged.
        EXPECT_FLOAT_EQ(p.y, 20);
        EXPECT_FLOAT_EQ(p.z, 5);
    }
}

}  // namespace
