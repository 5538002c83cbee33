// The door button on the choice screen (busy windows, the unlock, press scaling, wide screens)
// and the title's language rule for its voice and lettering.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "game/frontend/home.h"
#include "game/frontend/title_scene_manager.h"

namespace {
using fronttest::first;
using fronttest::FrontOptions;
using fronttest::FrontWorld;

// Requests recorded before `since` do not count, so a test can set apart what its own taps caused.
size_t requests(FrontWorld& w, size_t since) { return w.h().events("scene_load_request", since).size(); }

TEST(FrontendHome, BusyWindowsAndTheUnlock) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("choose"));
    // A handle is held because the door's scene will be unloaded: it reads empty once the object
    // is gone, and the check after the second click relies on that.
    engine::Handle<game::Home> home(first<game::Home>());
    ASSERT_TRUE(home);
    // Marked after the load, so the counts below cover only what the presses and clicks on the
    // door cause.
    const size_t mark = w.mark();
    engine::GameObject* locked = home->LockSprite.get();

    w.h().step(0.9);  // waking: presses and clicks do nothing
    home->OnPress(true);
    w.h().step(0.05);
    // An accepted press would already have begun to grow the door, so a scale of exactly 1 shows
    // that this one was dropped.
    EXPECT_FLOAT_EQ(locked->transform().localScale().x, 1.f);
    ASSERT_TRUE(w.h().tap(home->gameObject()));
    EXPECT_EQ(requests(w, mark), 0u);
    EXPECT_TRUE(home->IsLocked());

    w.h().step(0.1);  // 1.1 s: awake
    home->OnPress(true);
    w.h().step(0.25);
    EXPECT_NEAR(locked->transform().localScale().x, 1.2f, 1e-3) << "pressed: the door grows";
    home->OnPress(false);
    w.h().step(0.25);
    EXPECT_NEAR(locked->transform().localScale().x, 1.f, 1e-3);

    // The tap takes effect at once: the checks down to the sound counts run without another step
    // of the clock.
    ASSERT_TRUE(w.h().tap(home->gameObject()));
    EXPECT_FALSE(home->IsLocked());
    EXPECT_TRUE(home->UnlockSprite->activeSelf());
    auto reqs = w.h().events("scene_load_request", mark);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0]["scene"], "title");
    EXPECT_EQ(reqs[0]["type"], "LoadingCacheStreamFadeAsync");
    EXPECT_EQ(w.plays("button_press", mark), 1);
    EXPECT_EQ(w.plays("choice", mark), 0) << "no station lies under the door";

    // Nothing is checked right here. If this click got through, the sound and request counts
    // further down would read two instead of one.
    home->OnClick();  // within 0.5 s: busy
    // Just past the half second, so the door is free again while the old scene is still there.
    w.h().step(0.52);
    ASSERT_TRUE(home) << "the scene is still fading out";
    EXPECT_FALSE(home->IsBusy());
    // A click on an open door still begins a busy window, which is why IsBusy is true below
    // although nothing sounded and nothing loaded.
    home->OnClick();  // open already: no sound, no load
    EXPECT_EQ(w.plays("button_press", mark), 1);
    EXPECT_EQ(requests(w, mark), 1u);
    EXPECT_TRUE(home->IsBusy());
    ASSERT_TRUE(w.h().runUntilScene("title", 5));
}

TEST(FrontendHome, WideScreenShift) {
    // 1500 by 750 is exactly two to one and does not count as wide, so the door keeps its 90. 1650
    // by 750 is 2.2 to one and puts it at 50.
    for (auto [width, x] : {std::pair{1500, 90.f}, std::pair{1650, 50.f}}) {
        FrontWorld w(FrontOptions{.width = width, .height = 750});
        ASSERT_TRUE(w.h().loadScene("choose"));
        w.h().frames(2);
        ASSERT_NE(first<game::Home>(), nullptr);
        EXPECT_FLOAT_EQ(first<game::Home>()->gameObject().transform().localPosition().x, x) << width;
    }
}

TEST(FrontendTitle, VoiceAndLetteringByLanguage) {
    using L = engine::SystemLanguage;
    for (auto [lang, chinese] : {std::pair{L::Chinese, true}, std::pair{L::ChineseSimplified, true},
                                 std::pair{L::ChineseTraditional, false}, std::pair{L::English, false},
                                 std::pair{L::Japanese, false}}) {
        SCOPED_TRACE(engine::systemLanguageName(lang));
        FrontWorld w(FrontOptions{.language = lang});
        ASSERT_TRUE(w.h().loadScene("title"));
        // The voice starts after the scene has loaded, so a mark taken here still catches it.
        const size_t mark = w.mark();
        auto* title = first<game::TitleSceneManager>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->m_skeTitleCH->timeScale, 0.f) << "held still by the scene";
        w.h().step(1.2);
        EXPECT_EQ(w.plays("logo", mark), chinese ? 1 : 0);
        EXPECT_EQ(w.plays("logo_english", mark), chinese ? 0 : 1);
        // Just one of the two letterings may run: the chosen one goes to time scale 1 and the
        // other stays frozen at 0.
        EXPECT_EQ(title->m_skeTitleCH->timeScale, chinese ? 1.f : 0.f);
        EXPECT_EQ(title->m_skeTitleEN->timeScale, chinese ? 0.f : 1.f);
    }
}

}  // namespace
