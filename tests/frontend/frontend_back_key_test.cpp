// The back key per back type, and the leave confirmation that pauses the game.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"
#include "game/frontend/confirm_view.h"
#include "game/frontend/quit_app.h"
#include "support/harness.h"

namespace {
using game::ConfirmView;
using game::QuitApp;
using testsupport::Harness;

// A click on a dialog button, delivered to its listener as the interface event system does.
void click(engine::Handle<engine::GameObject> button) {
    ASSERT_NE(button.get(), nullptr);
    engine::UIEventListener::Get(*button.get()).OnClick();
}

// The key goes down before the first frame and comes up before one more, so a call runs frames + 1
// frames: holdBack(h, 5) runs six, five of them with the key down.
void holdBack(Harness& h, int frames) {
    h.input().inject(engine::InputEvent::keyDown(engine::Key::Escape));
    h.frames(frames);
    h.input().inject(engine::InputEvent::keyUp(engine::Key::Escape));
    h.frames(1);
}

// Loads "choose" and changes the back type of the handler found there, so the back types are
// compared on the same scene. Returns null when the scene does not load or holds no handler, so
// callers check the result before going on.
QuitApp* backHandler(Harness& h, QuitApp::BackType type) {
    if (!h.loadScene("choose")) return nullptr;
    h.frames(2);
    auto* q = engine::FindObjectOfType<QuitApp>();
    if (q) q->backType = type;
    return q;
}

TEST(FrontendBackKey, TitleAndDefultLoadLevelNameOnceWhileHeld) {
    for (auto type : {QuitApp::BackType::Title, QuitApp::BackType::Defult}) {
        Harness h;
        ASSERT_NE(backHandler(h, type), nullptr);
        const size_t mark = h.trace().size();
        holdBack(h, 5);
        // The key was down for five frames, so a handler that acted on the held state instead of
        // the press would show up here as further requests or as refusals.
        auto reqs = h.events("scene_load_request", mark);
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(reqs[0]["scene"], "title");
        EXPECT_EQ(reqs[0]["type"], "LoadingCacheStreamFadeAsync");
        EXPECT_EQ(h.events("scene_load_refused", mark).size(), 0u)
            << "the handler went with the accepted load";
    }
}

TEST(FrontendBackKey, AnyAcceptedLoadTakesTheHandlerAway) {
    Harness h;
    ASSERT_NE(backHandler(h, QuitApp::BackType::Title), nullptr);
    // This load comes from the level manager and not from the key, so the handler has to go
    // because a load was accepted, not because it asked for one itself.
    ASSERT_TRUE(game::App::Level().LoadScene("logo", 0, game::SceneLoadType::FadeAsync));
    h.frames(1);
    EXPECT_EQ(engine::FindObjectOfType<QuitApp>(true), nullptr);
    const size_t mark = h.trace().size();
    holdBack(h, 3);
    EXPECT_EQ(h.events("scene_load_refused", mark).size(), 0u)
        << "no back key reaches the loader while it is busy";
}

TEST(FrontendBackKey, QuitOnTheFirstFrame) {
    Harness h;
    ASSERT_NE(backHandler(h, QuitApp::BackType::Quit), nullptr);
    EXPECT_FALSE(h.runtime().quitRequested());
    // The key is not released and a single frame runs, so the quit request must come from the very
    // frame that sees the key go down.
    h.input().inject(engine::InputEvent::keyDown(engine::Key::Escape));
    h.frames(1);
    EXPECT_TRUE(h.runtime().quitRequested());
}

TEST(FrontendBackKey, ConfirmPausesCloseResumesAndReopens) {
    Harness h;
    QuitApp* q = backHandler(h, QuitApp::BackType::EXP);
    ASSERT_NE(q, nullptr);
    // A target other than "title" shows that the dialog takes its destination from the handler:
    // the same name has to turn up in BackLevelName and later in the load request.
    q->LevelName = "logo";
    holdBack(h, 4);
    auto views = engine::FindObjectsOfType<ConfirmView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->BackLevelName, "logo");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    click(views[0]->closeButton);
    h.frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::FindObjectOfType<ConfirmView>(), nullptr);

    // Closing the dialog must leave the back handler working, or this second press would open
    // nothing.
    holdBack(h, 1);
    auto* again = engine::FindObjectOfType<ConfirmView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const size_t mark = h.trace().size();
    click(again->trueButton);
    // The time scale is back before the load starts, so its delay and fade run.
    auto reqs = h.events("scene_load_request", mark);
    // No frame runs between the click and these checks, so the request and the restored time scale
    // must both come from the click itself.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0]["scene"], "logo");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(h.runUntilScene("logo", 5));
}

// In a level, its end and its recycling scene the back key asks first: the dialog pauses the game,
// "stay" goes on where the child was, "leave" goes to the title.
TEST(FrontendBackKey, EveryLevelSceneAsksBeforeLeavingForTheTitle) {
    for (const char* scene :
         {"cardump", "cardumpend", "cardumpendrecycle", "businesszone", "businesszoneend"}) {
        SCOPED_TRACE(scene);
        Harness h;
        ASSERT_TRUE(h.loadScene(scene));
        h.step(1);
        holdBack(h, 3);
        auto views = engine::FindObjectsOfType<ConfirmView>();
        ASSERT_EQ(views.size(), 1u) << "one dialog however long the key is held";
        EXPECT_EQ(views[0]->BackLevelName, "title");
        // Exact comparison of doubles works here: at time scale 0 nothing is added to the game
        // time, so a second of stepping leaves the same value.
        const double paused = engine::Time::time();
        h.step(1);
        EXPECT_EQ(engine::Time::time(), paused) << "the game stands still under the dialog";
        EXPECT_EQ(h.runtime().scenes().activeSceneName(), scene);

        click(views[0]->closeButton);
        h.step(0.5);
        EXPECT_EQ(engine::FindObjectOfType<ConfirmView>(), nullptr);
        // Half a second was stepped; the 0.1 s of slack covers the frames around the resume.
        EXPECT_GT(engine::Time::time(), paused + 0.4) << "and goes on after \"stay\"";

        holdBack(h, 1);
        auto* again = engine::FindObjectOfType<ConfirmView>();
        ASSERT_NE(again, nullptr);
        click(again->trueButton);
        EXPECT_TRUE(h.runUntilScene("title", 5));
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST(FrontendBackKey, DialogLostWithItsSceneNeverLeavesTheGamePaused) {
    Harness h;
    ASSERT_NE(backHandler(h, QuitApp::BackType::EXP), nullptr);
    holdBack(h, 1);
    ASSERT_NE(engine::FindObjectOfType<ConfirmView>(), nullptr);
    // Without this check the final one could pass on a game that had never been paused.
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    // Neither dialog button is clicked, so the time scale has to be restored by the dialog's
    // disappearance and not by a click handler.
    ASSERT_TRUE(h.loadScene("title"));  // the scene goes from under the dialog
    h.frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
