// The grown-ups' corner of the title: privacy and contact buttons with their panels, the rating
// button and the rating card, by language, store build and screen width, with the links going to
// a recording launcher and the visit counter to a fresh preference folder.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/time.h"
#include "engine/runner/screen_point.h"
#include "frontend/frontend_fixture.h"
#include "game/framework/managers/app.h"
#include "game/frontend/center_rate.h"
#include "game/frontend/language_panel_button.h"
#include "game/frontend/num_lock_view.h"
#include "game/frontend/outside_link.h"
#include "game/frontend/privacy_policy.h"
#include "game/frontend/rate.h"

namespace {
using fronttest::first;
using fronttest::FrontOptions;
using fronttest::FrontWorld;
using game::ExportType;
using L = engine::SystemLanguage;

// Two frames run after loading so that the components have started before a test reads them. Each
// call is also one scene start for the rating counter, which the card tests rely on.
bool loadTitle(FrontWorld& w) {
    if (!w.h().loadScene("title")) return false;
    w.h().frames(2);
    return true;
}

// Calls the listener directly, so the click arrives even when a panel covers the button; tests
// that care about what lies under the finger use tap() instead.
void click(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    engine::UIEventListener::Get(*obj).OnClick();
}

// Privacy and contact panels share the PrivacyPolicy component, so the object name is what tells
// them and their language variants apart.
size_t count(const char* name) {
    size_t n = 0;
    for (auto* p : engine::FindObjectsOfType<game::PrivacyPolicy>(false))
        if (p->gameObject().name() == name) ++n;
    return n;
}

// Passes the lock on screen by finger, as a grown-up would.
void passLock(FrontWorld& w) {
    // The right answer differs from lock to lock, so the view is asked for its slot. A failed
    // ASSERT leaves only this helper and the calling test goes on, so callers still check the
    // result of the unlock.
    auto* v = first<game::NumLockView>();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(w.h().tap(*v->Anses[static_cast<size_t>(v->CorrectSlot())].get()));
    w.h().step(0.8);
}

TEST(FrontendDialogs, LanguagePicksTheButtonsAndPanels) {
    struct Case {
        L lang;
        bool chinese;
        bool traditional;
    };
    // The buttons come in two variants and the card in three. Traditional Chinese therefore shows
    // the English buttons, but its own texts on the card and not the English ones.
    for (Case c : {Case{L::Chinese, true, false}, Case{L::ChineseSimplified, true, false},
                   Case{L::ChineseTraditional, false, true}, Case{L::English, false, false}}) {
        SCOPED_TRACE(engine::systemLanguageName(c.lang));
        FrontWorld w(FrontOptions{.language = c.lang});
        // Loading the title counts itself: 3 + 1 = 4, the first value at which the card is shown.
        // The counter must be set before the load, since it is counted there.
        game::Services::prefs().SetInt(game::CenterRate::kCounterKey, 3);  // the card shows
        ASSERT_TRUE(loadTitle(w));

        auto* privacy = first<game::PrivacyButton>();
        auto* contact = first<game::ContactUs>();
        auto* rate = first<game::Rate>();
        auto* card = first<game::CenterRate>();
        ASSERT_TRUE(privacy && contact && rate && card);
        EXPECT_EQ(privacy->Chinese->activeSelf(), c.chinese);
        EXPECT_EQ(privacy->English->activeSelf(), !c.chinese);
        EXPECT_EQ(contact->Chinese->activeSelf(), c.chinese);
        EXPECT_EQ(contact->English->activeSelf(), !c.chinese);
        EXPECT_EQ(rate->Chinese->activeSelf(), c.chinese);
        EXPECT_EQ(rate->English->activeSelf(), !c.chinese);
        for (auto& o : card->Chinese) EXPECT_EQ(o->activeSelf(), c.chinese);
        for (auto& o : card->ChineseTr) EXPECT_EQ(o->activeSelf(), c.traditional);
        for (auto& o : card->English) EXPECT_EQ(o->activeSelf(), !c.chinese && !c.traditional);

        // By finger: the shown privacy variant opens its panel; its close button closes it.
        const char* privacyPanel = c.chinese ? "privacy_chinese" : "privacy_english";
        ASSERT_TRUE(w.h().tap(*(c.chinese ? privacy->Chinese : privacy->English).get()));
        ASSERT_EQ(count(privacyPanel), 1u);
        w.h().step(0.3);
        ASSERT_TRUE(w.h().tap(*first<game::PrivacyPolicy>()->CloseButton.get()));
        w.h().frames(1);
        EXPECT_EQ(count(privacyPanel), 0u);

        // The contact panel closes through its backdrop.
        const char* contactPanel = c.chinese ? "contactus_cn" : "contactus_en";
        ASSERT_TRUE(w.h().tap(*contact->Button.get()));
        ASSERT_EQ(count(contactPanel), 1u);
        w.h().tapAt({30, 30});
        w.h().frames(1);
        EXPECT_EQ(count(contactPanel), 0u);
        // Opening and closing panels must not launch a link by itself.
        EXPECT_TRUE(w.opened().empty());
    }
}

TEST(FrontendDialogs, ButtonsAreReArmedAfterTheirPause) {
    struct Case {
        const char* name;
        float rearm;
    };
    // The pauses are taken from the classes themselves, so the test follows when one of them
    // changes.
    for (Case c : {Case{"privacy", game::PrivacyButton::kRearm}, Case{"contact", game::ContactUs::kRearm}}) {
        SCOPED_TRACE(c.name);
        FrontWorld w;
        ASSERT_TRUE(loadTitle(w));
        const bool privacy = std::string(c.name) == "privacy";
        engine::GameObject* button =
            privacy ? first<game::PrivacyButton>()->English.get() : first<game::ContactUs>()->Button.get();
        const char* panel = privacy ? "privacy_english" : "contactus_en";
        const size_t mark = w.mark();
        click(button);
        // The second click comes 0.1 s before the pause ends and the third 0.05 s after it (-0.1 +
        // 0.15), so the end of the pause is checked from both sides.
        w.h().step(c.rearm - 0.1);
        click(button);
        EXPECT_EQ(count(panel), 1u) << "no second panel within " << c.rearm << " s";
        EXPECT_EQ(w.plays("button_press", mark), 1);
        w.h().step(0.15);
        click(button);
        // Nothing closed the first panel, so the accepted click brings the count to two; the
        // direct click reaches the button under it.
        EXPECT_EQ(count(panel), 2u);
        EXPECT_EQ(w.plays("button_press", mark), 2);
    }
}

TEST(FrontendDialogs, PrivacyPageOpensOnPressDownOrAfterTheLock) {
    for (auto build : {ExportType::GoogleFree, ExportType::ApplePay}) {
        SCOPED_TRACE(build == ExportType::ApplePay ? "ApplePay" : "GoogleFree");
        FrontWorld w(FrontOptions{.exportType = build});
        ASSERT_TRUE(loadTitle(w));
        click(first<game::PrivacyButton>()->English.get());
        w.h().frames(1);
        auto* panel = first<game::PrivacyPolicy>();
        ASSERT_NE(panel, nullptr);
        const std::string url = panel->Url;
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        // The point is kept because the lock branch presses the same button a second time, while
        // the panel stays where it is.
        auto p = engine::screenPointOf(*panel->UrlButton.get());
        ASSERT_TRUE(p);
        // Finger down and finger up are sent apart; a whole tap would not show which of the two
        // opens the page.
        w.h().down(*p);
        w.h().frames(1);
        if (build != ExportType::ApplePay) {
            EXPECT_EQ(w.opened(), std::vector<std::string>{url}) << "at once, on the finger going down";
            w.h().up();
            w.h().frames(2);
            EXPECT_EQ(w.opened().size(), 1u) << "nothing on release";
        } else {
            w.h().up();
            w.h().frames(2);
            EXPECT_TRUE(w.opened().empty());
            ASSERT_NE(first<game::NumLockView>(), nullptr);
            // Closing the lock opens nothing and leaves the panel up.
            ASSERT_TRUE(w.h().tap(*first<game::NumLockView>()->Close.get()));
            w.h().frames(1);
            EXPECT_EQ(first<game::NumLockView>(), nullptr);
            EXPECT_TRUE(w.opened().empty());
            // Closing the lock must not use up the button: a second press has to bring a new lock,
            // which is then passed.
            w.h().down(*p);
            w.h().frames(1);
            w.h().up();
            w.h().frames(2);
            passLock(w);
            EXPECT_EQ(w.opened(), std::vector<std::string>{url});
        }
        EXPECT_NE(first<game::PrivacyPolicy>(), nullptr) << "the panel stays open";
    }
}

TEST(FrontendDialogs, RatingCardCountsSceneStarts) {
    FrontWorld w;
    auto counter = [] { return game::CenterRate::RateCounter(); };
    auto shown = [] {
        // A card that has been removed and a card that is present but switched off both count as
        // not shown.
        auto* card = first<game::CenterRate>();
        return card && card->All->activeSelf();
    };
    for (int start = 1; start <= 3; ++start) {
        ASSERT_TRUE(loadTitle(w));
        EXPECT_FALSE(shown()) << "start " << start;
    }
    ASSERT_TRUE(loadTitle(w));
    EXPECT_TRUE(shown()) << "the fourth start";
    EXPECT_EQ(counter(), 4);
    // Armed after a second: an early click does nothing.
    auto* card = first<game::CenterRate>();
    // The tap itself succeeds because the button is there to be hit; the unchanged counter shows
    // that the card did not act on it.
    ASSERT_TRUE(w.h().tap(*card->Late.get()));
    EXPECT_TRUE(shown());
    EXPECT_EQ(counter(), 4);
    w.h().step(1.0);
    ASSERT_TRUE(w.h().tap(*card->Late.get()));
    w.h().frames(1);
    EXPECT_EQ(first<game::CenterRate>(), nullptr);
    // "Later" does not clear the counter to zero but sets it back far enough to keep the card
    // hidden for ten starts.
    EXPECT_EQ(counter(), game::CenterRate::kResetValue);
    // Hidden for ten starts, shown on the eleventh, and on every start while it is ignored.
    for (int start = 1; start <= 10; ++start) {
        ASSERT_TRUE(loadTitle(w));
        EXPECT_FALSE(shown()) << "start " << start << " after Later";
    }
    for (int start = 11; start <= 12; ++start) {
        ASSERT_TRUE(loadTitle(w));
        EXPECT_TRUE(shown()) << "start " << start << " after Later";
    }
    // Kept in the preference file (once the writes under way are done).
    ASSERT_TRUE(game::Services::prefs().Save());
    // A second reader on the same folder sees what was written to disk, not the values held in
    // memory by the first one.
    engine::Preferences reread(w.folder() + "/prefs");
    // Twelve starts led from the reset value to 5, so that value is -7. It also explains the
    // hidden starts: the tenth gives 3, still hidden, and the eleventh gives 4, which shows the
    // card.
    EXPECT_EQ(reread.GetInt(game::CenterRate::kCounterKey, 0), 5);
    EXPECT_TRUE(w.opened().empty());
}

TEST(FrontendDialogs, RatingCounterFromThePreferencesIsBounded) {
    // Numbers at the ends of the stored range are read within the counter's bounds, so counting
    // the starts neither overflows nor wraps to a hidden card.
    const struct {
        int stored;
        bool shown;
        // The counter after two starts. A value above the upper bound stays at the limit however
        // often it is counted; one below the lower bound is first raised to -kCounterLimit and
        // then counted up by two.
        int after;
    } cases[] = {
        {INT32_MAX, true, game::CenterRate::kCounterLimit},
        {INT32_MAX - 1, true, game::CenterRate::kCounterLimit},
        {INT32_MIN, false, -game::CenterRate::kCounterLimit + 2},
    };
    for (const auto& c : cases) {
        FrontWorld w;
        game::Services::prefs().SetInt(game::CenterRate::kCounterKey, c.stored);
        // Two starts are needed: INT32_MAX - 1 would still fit after the first increment and
        // overflow only at the second.
        for (int start = 0; start < 2; ++start) {
            ASSERT_TRUE(loadTitle(w));
            auto* card = first<game::CenterRate>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->All->activeSelf(), c.shown) << c.stored;
        }
        EXPECT_EQ(game::CenterRate::RateCounter(), c.after) << c.stored;
    }
}

TEST(FrontendDialogs, RatingLinkPerStoreBuild) {
    struct Case {
        ExportType build;
        // Index into card->Platforms. The free and paid builds of a store share a badge, and the
        // other two badges must be off.
        int badge;
    };
    for (Case c : {Case{ExportType::GoogleFree, 0}, Case{ExportType::GooglePaid, 0},
                   Case{ExportType::AmazonFree, 1}, Case{ExportType::AmazonPaid, 1},
                   Case{ExportType::HuaWeiFree, 2}, Case{ExportType::HuaWeiPaid, 2}}) {
        SCOPED_TRACE(engine::EnumNames<ExportType>::names[static_cast<size_t>(c.build)]);
        FrontWorld w(FrontOptions{.exportType = c.build});
        game::Services::prefs().SetInt(game::CenterRate::kCounterKey, 3);
        ASSERT_TRUE(loadTitle(w));
        // The expected link comes from the game's own function, so this test checks that both
        // buttons open the page of the build, not what the address is.
        const std::string link = game::RateUrlFor(c.build, true);
        ASSERT_FALSE(link.empty());
        auto* card = first<game::CenterRate>();
        ASSERT_NE(card, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(card->Platforms[static_cast<size_t>(i)]->activeSelf(), i == c.badge);

        ASSERT_TRUE(w.h().tap(*first<game::Rate>()->OK.get()));
        EXPECT_EQ(w.opened(), std::vector<std::string>{link});
        // The card takes clicks only about a second after it appears; an earlier tap on OK would
        // be ignored.
        w.h().step(1.0);
        ASSERT_TRUE(w.h().tap(*card->OK.get()));
        w.h().frames(1);
        // The first entry came from the rate button, the second from the card.
        EXPECT_EQ(w.opened(), (std::vector<std::string>{link, link}));
        EXPECT_EQ(first<game::CenterRate>(), nullptr);
        EXPECT_EQ(game::CenterRate::RateCounter(), game::CenterRate::kResetValue);
    }
}

TEST(FrontendDialogs, ApplePayRatesOnlyThroughTheLock) {
    FrontWorld w(FrontOptions{.exportType = ExportType::ApplePay});
    game::Services::prefs().SetInt(game::CenterRate::kCounterKey, 3);
    ASSERT_TRUE(loadTitle(w));
    auto* card = first<game::CenterRate>();
    ASSERT_NE(card, nullptr);
    w.h().step(1.0);
    ASSERT_TRUE(w.h().tap(*card->OK.get()));
    w.h().frames(1);
    // This build has no page for the card to open, so OK neither closes it nor resets the counter,
    // which stays at 3 + 1 = 4, and no lock appears either.
    EXPECT_NE(first<game::CenterRate>(), nullptr) << "no page for this build: the card stays";
    EXPECT_EQ(game::CenterRate::RateCounter(), 4);
    EXPECT_EQ(first<game::NumLockView>(), nullptr);

    engine::GameObject* ok = first<game::Rate>()->OK.get();
    ASSERT_TRUE(w.h().tap(*ok));
    ASSERT_NE(first<game::NumLockView>(), nullptr);
    ASSERT_TRUE(w.h().tap(*first<game::NumLockView>()->Close.get()));
    // Longer than the half-second pause of the rate button, so the next tap is accepted and can
    // bring up the lock again.
    w.h().step(0.6);
    EXPECT_TRUE(w.opened().empty()) << "closing the lock opens nothing";
    ASSERT_TRUE(w.h().tap(*ok));
    passLock(w);
    EXPECT_EQ(w.opened(), std::vector<std::string>{game::App::Instance().RateUrlApplePay});
}

TEST(FrontendDialogs, RateButtonSoundsEveryClickOpensOncePerHalfSecond) {
    FrontWorld w;
    ASSERT_TRUE(loadTitle(w));
    engine::GameObject* ok = first<game::Rate>()->OK.get();
    const size_t mark = w.mark();
    click(ok);
    w.h().step(0.2);
    click(ok);
    // The sound and the link are gated separately: a click within the pause is still heard but
    // opens nothing.
    EXPECT_EQ(w.plays("button_press", mark), 2);
    EXPECT_EQ(w.opened().size(), 1u);
    // 0.2 + 0.4 = 0.6 s after the first click but only 0.4 s after the refused one, so the pause
    // has to run from the click that opened the link and must not be restarted by a refused click.
    w.h().step(0.4);
    click(ok);
    EXPECT_EQ(w.opened().size(), 2u);
}

TEST(FrontendDialogs, WideScreenPositions) {
    struct Case {
        int width;
        bool wide;
    };
    // At a height of 750 the widths give ratios of 2.0 and 2.2, so the switch to the wide layout
    // must lie between them.
    for (Case c : {Case{1500, false}, Case{1650, true}}) {
        SCOPED_TRACE(c.width);
        FrontWorld w(FrontOptions{.width = c.width, .height = 750});
        ASSERT_TRUE(loadTitle(w));
        // Returns the whole local position despite its name, so the checks below compare all three
        // coordinates.
        auto x = [](engine::GameObject* o) { return o->transform().localPosition(); };
        const engine::Vec3 rate = x(first<game::Rate>()->OK.get());
        const engine::Vec3 privacy = x(first<game::PrivacyButton>()->OK.get());
        const engine::Vec3 contact = x(first<game::ContactUs>()->OK.get());
        if (c.wide) {
            // On the wide screen the three buttons move together by -35 in x and +6 in y, from
            // (-290, -55) to (-325, -49) for the rate button, and keep their spacing of 100.
            EXPECT_EQ(rate, (engine::Vec3{-325, -49, 0}));
            EXPECT_EQ(privacy, (engine::Vec3{-225, -49, 0}));
            EXPECT_EQ(contact, (engine::Vec3{-125, -49, 0}));
        } else {
            EXPECT_EQ(rate, (engine::Vec3{-290, -55, 0}));
            EXPECT_EQ(privacy, (engine::Vec3{-190, -55, 0}));
            EXPECT_EQ(contact, (engine::Vec3{-90, -55, 0}));
        }
    }
}

}  // namespace
