// The advert button, panel, carousel and top strip in a headless scene, with a scripted download
// backend (answers by address) and recorded URL opening.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/ad_test_support.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_item.h"
#include "game/ads/ad_poster.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ad_view.h"
#include "game/ads/ai_ad_icon.h"
#include "game/ads/ai_ad_panel.h"
#include "game/ads/fix_ad_view.h"
#include "game/ads/poster_move.h"
#include "game/ads/store_product_view.h"
#include "game/framework/seams/services.h"
#include "game/frontend/num_lock_view.h"

namespace {

using adtest::World;
using adtest::WorldOptions;
using engine::Vec3;
using game::AppID;

// Both bases end in a slash because the tests append file names to them directly.
constexpr const char* kAd = "https://ads.test/ad2/";
constexpr const char* kTop = "https://ads.test/adtop/";
// serveAll walks this list, so an app added to a feed also needs its id here, or its button, icon
// and poster have no prepared answer.
const std::vector<AppID> kApps = {1, 7, 9, 4, 5, 6, 10, 11, 12};

// Feeds of tests/data/ads and every picture they name.
void serveAll(World& w, const std::string& feed = "AdConfig.json") {
    // The feed argument changes only the body; the address stays AdConfig.json. Tests that need
    // another answer call serve or script for the same address after serveAll, so serveAll has to
    // run first.
    w.net().serve(std::string(kAd) + "AdConfig.json", adtest::dataFile(feed));
    w.net().serve(std::string(kTop) + "AdTopConfig.json", adtest::dataFile("AdTopConfig.json"));
    // The odd height matters: half of 400 x 251 is 200 x 125.5, and the button test expects the
    // height cut to 125.
    const std::string button = adtest::makePicture(400, 251), icon = adtest::makePicture(100, 100),
                      poster = adtest::makePicture(556, 268, false);
    for (AppID id : kApps) {
        const std::string n = std::to_string(id);
        w.net().serve(kAd + std::string("Texture/button_en_") + n + ".png", button);
        w.net().serve(kAd + std::string("Texture/icon_") + n + ".png", icon);
        w.net().serve(kAd + std::string("Texture/poster_") + n + ".jpg", poster);
    }
    // The strip's pictures live under kTop, apart from the panel's, so app 12 is served once under
    // each base.
    for (AppID id : {3, 8, 12})
        w.net().serve(kTop + std::string("Texture/top_") + std::to_string(id) + ".png",
                      adtest::makePicture(82, 82));
}

// Gives null when no object has the name, which lets a test poll for an object before it exists or
// check that it is gone.
template <class T>
T* find(const std::string& name) {
    engine::GameObject* o = engine::Find(name);
    return o ? o->getComponent<T>() : nullptr;
}

// Looks the object up on each call and keeps no pointer, since the button can remove itself while
// a test runs.
game::AdButton* button() { return find<game::AdButton>("AdButton"); }

// Searches the current runtime, so a World has to be alive, and with two in succession the result
// belongs to the live one.
template <class T>
std::vector<T*> all() {
    return engine::Runtime::current().findObjectsOfType<T>();
}

// Positions are relative to the parent, so expected values are in layout units and do not depend
// on screen size unless the layout itself shifts.
Vec3 local(engine::GameObject& o) { return o.transform().localPosition(); }

// Compares x and y only, within 0.01; the z given in an expected position has no effect.
bool near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

TEST(AdButtonScene, ShowsThePromotedAppAtHalfSizeAndSlidesIn) {
    World w;
    serveAll(w);
    // The null test comes first in the lambda because the condition is polled from the start, when
    // the lookup may still find nothing.
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    // The list is [1, 7, 9, 4]; with 1 passed over, the choice falls on 7.
    EXPECT_EQ(button()->ChosenApp(), 7);  // fixed mode: PosterList[0] is the own app
    auto* tex = button()->Button->getComponent<engine::UITexture>();
    EXPECT_EQ(tex->width, 200);
    EXPECT_EQ(tex->height, 125);
    ASSERT_TRUE(game::AdView::Message);
    // count matches addresses without their query, so the same call also works for the feed, whose
    // requests end in "?t=" and a changing value.
    EXPECT_EQ(w.net().count(std::string(kAd) + "Texture/button_en_7.png"), 1u);
    // The request carries a cache-buster.
    bool sawFeed = false;
    for (const auto& url : w.net().requested())
        if (adtest::withoutQuery(url) == std::string(kAd) + "AdConfig.json") {
            // The position of "?t=" must equal the length of the bare address, so t is the first
            // query parameter. sawFeed guards against the loop matching no request at all.
            EXPECT_EQ(url.find("?t="), adtest::withoutQuery(url).size());
            sawFeed = true;
        }
    EXPECT_TRUE(sawFeed);
}

TEST(AdButtonScene, WithoutInternetOrServerTheAdvertsStayAway) {
    // Two separate causes, no connection and an empty host, must end in the same state, so each
    // gets its own World.
    for (WorldOptions o : {WorldOptions{.online = false}, WorldOptions{.host = ""}}) {
        World w(o);
        serveAll(w);
        w.h().step(3);
        EXPECT_EQ(engine::Find("AdButton"), nullptr);  // removed itself
        auto* strip = find<game::AiAdPanel>("AiAdPanel");
        ASSERT_TRUE(strip);
        EXPECT_FALSE(strip->TweenPosition->enabled());  // never slid in
        // Stronger than a failed download: with either cause no request may even be started.
        EXPECT_TRUE(w.net().requested().empty());
    }
}

TEST(AdButtonScene, FailedOrUnreadableFeedsShowNothing) {
    // The empty string stands for a 404 answer, the second body is not JSON, and the third is
    // valid JSON with text as its Type.
    for (std::string body : {"", "garbage {", R"({"Type": "zero"})"}) {
        SCOPED_TRACE(body);
        World w;
        serveAll(w);
        if (body.empty())
            w.net().script(std::string(kAd) + "AdConfig.json", {{404, "", ""}});
        else
            w.net().serve(std::string(kAd) + "AdConfig.json", body);
        w.h().step(2);
        // Unlike the offline case, the button object stays in the scene after a bad feed and is
        // merely not shown.
        ASSERT_TRUE(button());
        EXPECT_FALSE(button()->IsShown());
        EXPECT_FALSE(game::AdView::Message);
        // A tap on the hidden button opens nothing.
        button()->OnClick(*button()->Button.get());
        w.h().frames(2);
        EXPECT_TRUE(all<game::AdView>().empty());
    }
}

TEST(AdButtonScene, ApanelWithPostersIconsAndEndMarker) {
    World w;
    serveAll(w);
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(w.h().tap("Button"));
    ASSERT_EQ(all<game::AdView>().size(), 1u);
    // A second tap within 0.3 s does nothing.
    w.h().step(0.1);
    // Only 0.1 s has passed since the first tap. The tap itself still reports success, so the view
    // count is what shows that it was ignored.
    ASSERT_TRUE(w.h().tap("Button"));
    EXPECT_EQ(all<game::AdView>().size(), 1u);
    w.h().step(1.5);

    game::AdView* view = all<game::AdView>().front();
    auto posters = view->posterMove->PosterLists;
    ASSERT_EQ(posters.size(), 3u);  // PosterList [own, 7, 9, 4] with PosterNum 3
    // Posters go centre, left, right, one 570 step apart, in list order.
    const float xs[] = {0, -570, 570};
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(local(*posters[i]), {xs[i], -145, 0})) << i;
    EXPECT_EQ(posters[0]->getComponent<game::AdPoster>()->Record()->AppID, 7);

    std::vector<game::AdItem*> icons;
    for (auto& c : view->MoveView->children()) icons.push_back(c->getComponent<game::AdItem>());
    ASSERT_EQ(icons.size(), 8u);
    // Six icons fill a row, 122 apart from x = -310, and rows are 128 apart from y = -345. Icon 6
    // therefore starts the second row at (-310, -473).
    const Vec3 expected[] = {{-310, -345, 0}, {-188, -345, 0}, {-66, -345, 0},  {56, -345, 0},
                             {178, -345, 0},  {300, -345, 0},  {-310, -473, 0}, {-188, -473, 0}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(near(local(icons[i]->gameObject()), expected[i])) << i;
        EXPECT_TRUE(icons[i]->IsTappable()) << i;
    }
    EXPECT_EQ(icons[0]->IconName->text, "Truck 7");
    // 1334 x 750 in a 1024-wide panel: the window is 575.8 high, lower than 611.
    EXPECT_NEAR(local(*view->Down.get()).y, -610, 0.01);

    // A tapped icon opens its store link.
    ASSERT_TRUE(w.h().tap(icons[1]->gameObject()));
    ASSERT_EQ(w.opened().urls.size(), 1u);
    EXPECT_EQ(w.opened().urls[0], "https://play.test/app9");
}

TEST(AdButtonScene, CloseActsOnPressDownAndReadsTheFeedAgain) {
    World w;
    serveAll(w);
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(0.5);
    ASSERT_EQ(all<game::AdView>().size(), 1u);
    // Taken before closing, so the later check measures just the reads that the close causes.
    const size_t feeds = w.net().count(std::string(kAd) + "AdConfig.json");
    auto point = w.h().screenPointOf("Close");
    ASSERT_TRUE(point);
    // The finger goes down and stays down while two frames run; a close bound to a full click
    // would leave the panel open at the next check.
    w.h().down(*point);
    w.h().frames(2);
    EXPECT_TRUE(all<game::AdView>().empty());  // before the finger is lifted
    w.h().up();
    ASSERT_TRUE(w.h().runUntil([] { return button()->IsShown(); }, 3));
    EXPECT_EQ(w.net().count(std::string(kAd) + "AdConfig.json"), feeds + 1);
    std::vector<std::string> ts;
    for (const auto& url : w.net().requested())
        if (adtest::withoutQuery(url) == std::string(kAd) + "AdConfig.json") ts.push_back(url);
    // One read from the start of the scene and one after the close, with none in between.
    ASSERT_EQ(ts.size(), 2u);
    EXPECT_NE(ts[0], ts[1]);  // a fresh "?t="
}

TEST(AdButtonScene, OfflineTapPlaysOnlyTheSoundAndReArms) {
    World w;
    serveAll(w);
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    // The connection is cut only after the button is shown; without internet from the start, the
    // button would have removed itself and left nothing to tap.
    game::Services::system().setInternetReachable(false);
    // Remembers the trace length so that only sounds played after this point count.
    const size_t mark = w.h().trace().size();
    ASSERT_TRUE(w.h().tap("Button"));
    EXPECT_TRUE(all<game::AdView>().empty());
    EXPECT_FALSE(w.h().events("sound_play", mark).empty());
    // A reference to the live handler list: it is empty right after the tap and filled again once
    // 0.35 s have passed the 0.3 s pause. A count of exactly 1 also rules out a handler added
    // twice.
    auto& clicks = engine::UIEventListener::Get(*button()->Button.get()).onClick;
    EXPECT_EQ(clicks.count(), 0u);
    w.h().step(0.35);
    EXPECT_EQ(clicks.count(), 1u);
    game::Services::system().setInternetReachable(true);
    ASSERT_TRUE(w.h().tap("Button"));
    EXPECT_EQ(all<game::AdView>().size(), 1u);
}

TEST(AdButtonScene, RandomModeListsAndTheButtonsApp) {
    World w;
    serveAll(w, "AdConfig_random.json");
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(game::AdView::RandomPosterList);
    // Saved before the panel opens. The order is random, so the button and the posters are
    // compared with this list and not with fixed ids.
    const game::AppIDList stored = *game::AdView::RandomPosterList;
    EXPECT_EQ(stored.size(), 5u);
    EXPECT_EQ(button()->ChosenApp(), stored.front());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 1), 0);  // never the own app
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(1.0);
    game::AdView* view = all<game::AdView>().front();
    ASSERT_EQ(view->posterMove->PosterLists.size(), 5u);
    // The panel must use the stored order and not draw a new one; otherwise the first poster could
    // differ from the app on the button.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(view->posterMove->PosterLists[i]->getComponent<game::AdPoster>()->Record()->AppID,
                  stored[i]);
    EXPECT_EQ(view->MoveView->children().size(), 6u);  // GoogleMaxNum 6
}

TEST(AdButtonScene, ReopeningThePanelNeverDropsStoredPosters) {
    World w;
    std::string feed = adtest::dataFile("AdConfig.json");
    // The 14 characters are exactly the text searched for. If the spelling or spacing in the data
    // file changes, find returns npos and replace throws std::out_of_range.
    feed.replace(feed.find("\"PosterNum\": 3"), 14, "\"PosterNum\": 2");
    serveAll(w);
    // The first read gets the feed and the second gets a 500, which then repeats as the last
    // scripted answer. Rounds two and three thus run on the message kept from the first read.
    w.net().script(std::string(kAd) + "AdConfig.json", {{200, feed, ""}, {500, "", ""}});  // later reads fail
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(w.h().runUntil([] { return button()->IsShown(); }, 3));
        ASSERT_TRUE(w.h().tap("Button"));
        w.h().step(0.5);
        game::AdView* view = all<game::AdView>().front();
        EXPECT_EQ(view->posterMove->PosterLists.size(), 2u);  // [own, 7, 9, 4] shows 7, 9 every time
        // Opening the panel must leave the stored list whole, own app included. Were it trimmed in
        // place to the two shown, or an entry taken out each time, later rounds would run short of
        // posters.
        EXPECT_EQ(game::AdView::Message->PosterList, (game::AppIDList{1, 7, 9, 4}));
        auto point = w.h().screenPointOf("Close");
        ASSERT_TRUE(point);
        w.h().down(*point);
        w.h().frames(2);
        // The finger has to come up before the next round, whose tap is a new press.
        w.h().up();
    }
}

TEST(AdPictures, RetriesThreeTimesThenKeepsThePlaceholder) {
    World w;
    serveAll(w);
    const std::string icon9 = std::string(kAd) + "Texture/icon_9.png",
                      icon4 = std::string(kAd) + "Texture/icon_4.png";
    const std::string good = adtest::makePicture(100, 100);
    // Four different failures come first: a timeout, a 404, a 200 whose body cannot be decoded,
    // and a reset. The fifth answer is good and must never be fetched, which the count of 4
    // proves.
    w.net().script(
        icon9,
        {{0, "", "timed out"}, {404, "", ""}, {200, "not a picture", ""}, {0, "", "reset"}, {200, good, ""}});
    // Two failures and then a picture: success on the third try ends the retries, so the count
    // stays at 3.
    w.net().script(icon4, {{0, "", "timed out"}, {503, "", ""}, {200, good, ""}});
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(2);
    game::AdView* view = all<game::AdView>().front();
    game::AdItem* failed = view->MoveView->children()[1]->getComponent<game::AdItem>();
    game::AdItem* third = view->MoveView->children()[2]->getComponent<game::AdItem>();
    // Confirms which app sits at each index before the scripted outcomes are checked, since the
    // child order comes from the feed.
    ASSERT_EQ(failed->Record()->AppID, 9);
    ASSERT_EQ(third->Record()->AppID, 4);
    EXPECT_EQ(w.net().count(icon9), 4u);  // the first try and three retries
    EXPECT_FALSE(failed->IsTappable());
    EXPECT_TRUE(failed->Empty);
    EXPECT_TRUE(failed->Loading);
    EXPECT_EQ(w.net().count(icon4), 3u);
    EXPECT_TRUE(third->IsTappable());
    EXPECT_FALSE(third->Empty);
    EXPECT_FALSE(third->Loading);
    // The tap lands on the icon, yet no link may open while its picture is missing.
    ASSERT_TRUE(w.h().tap(failed->gameObject()));
    EXPECT_TRUE(w.opened().urls.empty());
    ASSERT_TRUE(w.h().tap(third->gameObject()));
    EXPECT_EQ(w.opened().urls, std::vector<std::string>{"https://play.test/app4"});
}

TEST(AdPictures, OnlyHttpsStoreLinksWithAGoodHostAndPortAreOpened) {
    for (const bool allowHttp : {false, true}) {
        SCOPED_TRACE(allowHttp ? "the build allows http store links" : "https only");
        World w;
        // Set in both rounds, after the World exists and before the panel is opened, so neither
        // round leans on a default or on the round before.
        game::AdSettings::Find()->AllowHttpStoreLinks = allowHttp;
        std::string feed = adtest::dataFile("AdConfig.json");
        // The replacements cover schemes other than web links, plain http, a port above 65535 and
        // a host with an empty label. Each original link must occur in the data file, or replace
        // throws.
        for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"https://play.test/app9", "javascript:alert(1)"},
                 {"https://play.test/app4", "file:///etc/passwd"},
                 {"https://play.test/app5", "intent://launch#Intent;end"},
                 {"https://play.test/app6", "http://play.test/app6"},
                 {"https://play.test/app10", "https://play.test:99999/app10"},
                 {"https://play.test/app11", "https://play..test/app11"}}) {
            feed.replace(feed.find(from), from.size(), to);
        }
        serveAll(w);
        // Replaces the feed that serveAll has just set for the same address; the pictures stay as
        // served.
        w.net().serve(std::string(kAd) + "AdConfig.json", feed);
        ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
        ASSERT_TRUE(w.h().tap("Button"));
        w.h().step(2);
        game::AdView* view = all<game::AdView>().front();
        // Every tap must succeed, so an address absent from the opened list means that the link
        // was refused, not that the icon was missed.
        for (auto& c : view->MoveView->children()) ASSERT_TRUE(w.h().tap(*c));
        // Links are recorded in tap order, so the http link of app 6, when allowed, falls between
        // those of apps 7 and 12.
        std::vector<std::string> opened{"https://play.test/app7"};
        if (allowHttp) opened.push_back("http://play.test/app6");
        opened.push_back("https://play.test/app12");
        EXPECT_EQ(w.opened().urls, opened);
    }
}

TEST(AdPictures, ApplePayTapOpensTheLockAndNoLink) {
    World w({.exportType = game::ExportType::ApplePay});
    serveAll(w);
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(2);
    game::AdView* view = all<game::AdView>().front();
    ASSERT_TRUE(w.h().tap(*view->MoveView->children()[0]));
    w.h().frames(2);
    auto locks = all<game::NumLockView>();
    ASSERT_EQ(locks.size(), 1u);
    // The lock is drawn and hit above the panel that asked for it.
    EXPECT_EQ(locks[0]->gameObject().getComponentInParent<engine::UIRoot>(),
              view->gameObject().getComponent<engine::UIRoot>());
    EXPECT_TRUE(locks[0]->HasPassCallback());
    // Aimed at another icon. The tap is still taken, but by the lock, so no second lock appears.
    ASSERT_TRUE(w.h().tap(*view->MoveView->children()[2]));  // the open lock takes the tap
    EXPECT_EQ(all<game::NumLockView>().size(), 1u);
    locks[0]->RaisePass();  // passing it changes nothing
    w.h().step(1);
    EXPECT_TRUE(w.opened().urls.empty());
    EXPECT_EQ(all<game::AdView>().size(), 1u);
}

TEST(AdTopStrip, ThreeIconsSlideInAndTurnInTurn) {
    World w;
    serveAll(w);
    auto* strip = find<game::AiAdPanel>("AiAdPanel");
    ASSERT_TRUE(strip);
    ASSERT_TRUE(w.h().runUntil([&] { return strip->TweenPosition->enabled(); }, 3));
    // The start of the slide is time zero for all the turn times below.
    const double slide = engine::Time::time();
    ASSERT_EQ(strip->UnitList.size(), 3u);
    const AppID order[] = {3, 8, 12};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(strip->Icons[i]->Record()->AppID, order[i]);
    EXPECT_NEAR(strip->BG->color.g, 201 / 255.0f, 1e-4);
    // Times at which each icon enters "Rotetion" during two cycles.
    std::vector<std::vector<double>> turns(3);
    // Holds each icon's state in the previous frame, so a turn is recorded once, on the frame it
    // begins, however long the state lasts.
    std::vector<bool> was(3, false);
    // The window is 7.3 s. The last icon's second turn falls at 1.5 + 1.2 + 3.8 = 6.5 s, and the
    // first icon's third would come at 9.1 s, so each icon has exactly two.
    while (engine::Time::time() - slide < 1.5 + 3.8 + 2) {
        w.h().frames(1);
        for (int i = 0; i < 3; ++i) {
            auto* anim = strip->Icons[i]->gameObject().getComponent<engine::Animator>();
            const bool now = anim->isInState("Rotetion");
            if (now && !was[i]) turns[i].push_back(engine::Time::time() - slide);
            was[i] = now;
        }
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(turns[i].size(), 2u) << i;
        // Icons start at 1.5, 2.1 and 2.7 s. The tolerance allows for the state being sampled once
        // per frame.
        EXPECT_NEAR(turns[i][0], 1.5 + 0.6 * i, 0.05) << i;
        EXPECT_NEAR(turns[i][1] - turns[i][0], 3.8, 0.05) << i;
    }
    // A tap opens the top-strip link of the build.
    ASSERT_TRUE(w.h().tap(strip->Icons[1]->gameObject()));
    EXPECT_EQ(w.opened().urls, std::vector<std::string>{"https://play.test/top8"});
}

TEST(AdTopStrip, AnIconStillLoadingIsSkippedAndAFailedOneNeverTurns) {
    World w;
    serveAll(w);
    // The single scripted failure repeats for every try, which gives the first request and three
    // retries counted below.
    w.net().script(std::string(kTop) + "Texture/top_8.png", {{0, "", "refused"}});
    auto* strip = find<game::AiAdPanel>("AiAdPanel");
    ASSERT_TRUE(w.h().runUntil([&] { return strip->TweenPosition->enabled(); }, 3));
    bool turned = false;
    for (int f = 0; f < 60 * 6; ++f) {
        w.h().frames(1);
        // Sampled on every frame and accumulated, because a look at the end alone would miss a
        // turn that had already finished.
        turned |= strip->Icons[1]->gameObject().getComponent<engine::Animator>()->isInState("Rotetion");
    }
    EXPECT_FALSE(turned);
    EXPECT_FALSE(strip->Icons[1]->IsTappable());
    EXPECT_EQ(w.net().count(std::string(kTop) + "Texture/top_8.png"), 4u);
    // One failed picture affects its own icon only; the strip has slid in and its neighbour still
    // takes taps.
    EXPECT_TRUE(strip->Icons[0]->IsTappable());
}

TEST(AdTopStrip, HiddenWithoutExactlyThreeRecords) {
    // The feeds are a consistent one with just two records, one that asks for three but holds one,
    // and one that is not JSON.
    for (std::string feed :
         {R"({"MaxNum": 2, "_GeneralMode": true, "_GeneralAdType": 1, "_GeneralFixedAdList": [3, 8],
                                 "ADUnitMessages": [{"AppID": 3}, {"AppID": 8}]})",
          R"({"MaxNum": 3, "_GeneralMode": false, "ADUnitMessages": [{"AppID": 3}]})", "nonsense"}) {
        SCOPED_TRACE(feed);
        World w;
        serveAll(w);
        w.net().serve(std::string(kTop) + "AdTopConfig.json", feed);
        w.h().step(3);
        auto* strip = find<game::AiAdPanel>("AiAdPanel");
        EXPECT_FALSE(strip->TweenPosition->enabled());
        // No icon may hold a record even when two valid ones arrived: the strip is filled
        // completely or not at all.
        for (auto& icon : strip->Icons) EXPECT_FALSE(icon->Record());
    }
}

TEST(AdWideScreen, ShiftsBeforeAnyDownloadEvenOffline) {
    {
        // Nothing is served and one frame is enough, so the shift can come only from the screen
        // size. The inner scope ends this World before the next begins.
        World w({.online = false, .width = 1700, .height = 750});
        w.h().frames(1);
        auto* strip = find<game::AiAdPanel>("AiAdPanel");
        EXPECT_TRUE(near(local(*strip->Ad.get()), {240, -61.1f, 0}));
    }
    World online({.width = 1700, .height = 750});
    serveAll(online);
    ASSERT_TRUE(online.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    EXPECT_NEAR(local(*button()->Ad.get()).x, -170, 0.01);
    ASSERT_TRUE(online.h().tap("Button"));
    online.h().frames(2);
    EXPECT_NEAR(local(*all<game::AdView>().front()->Close.get()).x, -432.3, 0.01);
}

TEST(AdLayout, GridPostersEndMarkerAndClipRectangle) {
    struct DownCase {
        int icons;
        float window;
        float y;
    };
    // The marker takes the lower of two places. The icons give -482 for none, -610 for 8 and -738
    // for 13, one 128 row further each time; the window gives 1 minus its height. At 611 both are
    // -610, and at 700 the window wins with -699.
    for (DownCase c : {DownCase{8, 610, -610}, DownCase{8, 611, -610}, DownCase{8, 700, -699},
                       DownCase{0, 300, -482}, DownCase{13, 600, -738}}) {
        EXPECT_NEAR(game::AdView::DownPosition(c.icons, c.window).y, c.y, 1e-3) << c.icons << " " << c.window;
    }
    // Even indexes go right and odd ones left, one step further per pair: index 3 is at -1140 and
    // index 4 at 1140.
    const float xs[] = {0, -570, 570, -1140, 1140};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(near(game::AdView::PosterPosition(k), {xs[k], -145, 0})) << k;
    // Index 13 is row 2, column 1 with six to a row: x = -310 + 122 and y = -345 - 2 * 128.
    EXPECT_TRUE(near(game::AdView::IconPosition(13), {-188, -601, 0}));
    // Taking y as the centre and w as the height, the rectangle runs from -414 + 354 = -60, the
    // third argument, down to -414 - 354 = -768, half the screen height.
    const engine::Vec4 r = game::FixAdView::ClipRect(2048, 1536, 60);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, -414);
    EXPECT_FLOAT_EQ(r.z, 2000);
    EXPECT_FLOAT_EQ(r.w, 708);
}

// ---- the carousel on plain objects ----
struct Carousel {
    game::PosterMove* move = nullptr;
    // Kept in creation order, so an index in xs() means the same poster before and after a step.
    std::vector<engine::GameObject*> posters;
    std::vector<float> xs() const {
        std::vector<float> out;
        // Rounding removes the small remainders of animated movement, so the tests can compare
        // whole vectors for equality.
        for (auto* p : posters) out.push_back(std::round(p->transform().localPosition().x));
        return out;
    }
};

// Needs a live World, because the objects are created in the current runtime. The spacing of xs
// should match moveDis, or a step will not land posters on each other's places.
Carousel makeCarousel(std::vector<float> xs, int moveDis = 570) {
    auto& rt = engine::Runtime::current();
    Carousel c;
    engine::GameObject* root = rt.createObject("Carousel");
    c.move = root->addComponent<game::PosterMove>();
    c.move->MoveDis = moveDis;
    for (float x : xs) {
        engine::GameObject* p = rt.createObject("Poster", root);
        p->transform().setLocalPosition({x, -145, 0});
        p->addComponent<game::AdPoster>();
        c.move->PosterLists.emplace_back(p);
        c.posters.push_back(p);
    }
    return c;
}

TEST(PosterMove, StepsAndWraps) {
    struct Case {
        std::string what;
        float drag;  // 0: wait for the automatic step
        std::vector<float> after;
    };
    // Five posters 570 apart span 2850. The automatic step adds 570, so 1140 becomes 1710 and
    // wraps to -1140; a drag to the left subtracts 570, so -1140 becomes -1710 and wraps to 1140.
    for (const Case& c : {Case{"automatic", 0, {570, 0, 1140, -570, -1140}},
                          Case{"drag -30", -30, {-570, -1140, 0, 1140, 570}}}) {
        SCOPED_TRACE(c.what);
        World w({.online = false, .scene = "ads_empty"});
        Carousel car = makeCarousel({0, -570, 570, -1140, 1140});
        w.h().frames(1);
        if (c.drag != 0) {
            car.posters[0]->getComponent<game::AdPoster>()->OnPosterDrag(*car.posters[0], {c.drag, 0});
            EXPECT_TRUE(car.move->isMove);
            // Long enough for a step to finish and well short of the 5 s after which another would
            // start by itself.
            w.h().step(1.3);
        } else {
            // Stops just before the limit; the two frames that follow carry the timer over 5 s.
            ASSERT_TRUE(w.h().runUntil([&] { return car.move->IdleTimer() >= 4.99f; }, 6));
            EXPECT_FALSE(car.move->isMove);  // not before the timer passes 5 s
            w.h().frames(2);
            EXPECT_TRUE(car.move->isMove);
            w.h().step(1.3);
        }
        EXPECT_FALSE(car.move->isMove);
        EXPECT_EQ(car.xs(), c.after);
    }
}

TEST(PosterMove, DragThresholdBusyStepAndTooFewPosters) {
    {
        World w({.online = false, .scene = "ads_empty"});
        Carousel car = makeCarousel({0, -570, 570});
        auto* poster = car.posters[0]->getComponent<game::AdPoster>();
        w.h().frames(1);
        // A drag of exactly 20 either way is too short; 21 is the first whole value that starts a
        // step.
        poster->OnPosterDrag(*car.posters[0], {20, 0});
        poster->OnPosterDrag(*car.posters[0], {-20, 0});
        EXPECT_FALSE(car.move->isMove);
        poster->OnPosterDrag(*car.posters[0], {21, 0});
        EXPECT_TRUE(car.move->isMove);
        w.h().step(0.5);
        poster->OnPosterDrag(*car.posters[0], {-40, 0});  // during the step: nothing, but the timer restarts
        EXPECT_FLOAT_EQ(car.move->IdleTimer(), 0);
        w.h().step(0.8);
        EXPECT_FALSE(car.move->isMove);
        EXPECT_EQ(car.xs(), (std::vector<float>{570, 0, -570}));  // one +570 step, then 1140 wrapped to -570
        // By now 0.8 + 4.0 = 4.8 s have passed since the ignored drag, and the next 0.3 s bring it
        // to 5.1 s. Counted from the end of the step, the timer would still be short of 5 s there.
        w.h().step(4.0);
        EXPECT_FALSE(car.move->isMove);  // 5 s after the drag, not after the step
        w.h().step(0.3);
        EXPECT_TRUE(car.move->isMove);
    }
    {  // too few posters to step: one runtime at a time
        World few({.online = false, .scene = "ads_empty"});
        Carousel two = makeCarousel({0, -570});
        few.h().frames(1);
        // Called directly, so the refusal is checked in the step itself and not in the drag or the
        // timer; the call below does the same for the other direction.
        two.move->MovePosters(1);
        few.h().frames(2);
        EXPECT_FALSE(two.move->isMove);  // ready again at once
        EXPECT_EQ(two.xs(), (std::vector<float>{0, -570}));
        two.move->MovePosters(-1);
        few.h().frames(2);
        EXPECT_EQ(two.xs(), (std::vector<float>{0, -570}));
    }
}

TEST(StoreProductView, ReportsRunTheActionsOnce) {
    World w({.online = false, .scene = "ads_empty"});
    auto& a = game::StoreProductView::Instance();
    auto& b = game::StoreProductView::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(engine::Runtime::current().findObjectsOfType<game::StoreProductView>().size(), 1u);
    int finished = 0, success = 0;
    a.AppStoreFinished = [&] { ++finished; };
    a.OnOpenAppStoreSuccess("ok");  // no success action: nothing, the finished action stays
    EXPECT_TRUE(a.AppStoreFinished);
    // Two reports arrive before a frame runs. The finished action waits for a later frame, runs
    // once for both and is then cleared.
    a.OnOpenAppStoreFinished("x");
    a.OnOpenAppStoreFailed("y");
    EXPECT_EQ(finished, 0);
    w.h().frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.AppStoreFinished);
    a.AppStoreSuccess = [&] { ++success; };
    // No frame passes before the check, so the success action runs inside the call. It is cleared
    // as well, which is why the second report adds nothing.
    a.OnOpenAppStoreSuccess("");
    a.OnOpenAppStoreSuccess("");
    EXPECT_EQ(success, 1);
    a.OpenAppStoreWithId("123");  // nothing on this build
}

}  // namespace

namespace {

TEST(AdTitle, TheTitleScreenCarriesTheButtonAndTheStrip) {
    {
        // The inner scope destroys this World before the one without a host is built, as only one
        // runtime may exist at a time.
        World w({.scene = "title"});
        serveAll(w);
        ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 4));
        auto* strip = find<game::AiAdPanel>("AiAdPanel");
        ASSERT_TRUE(strip);
        ASSERT_TRUE(w.h().runUntil([&] { return strip->UnitList.size() == 3; }, 4));
    }
    // The shipped settings name no advert server: the title behaves as without internet.
    World w({.host = "", .scene = "title"});
    w.h().step(2);
    EXPECT_EQ(engine::Find("AdButton"), nullptr);
    // Shows that the title scene did load, so the missing button is not merely the result of an
    // empty scene.
    EXPECT_NE(engine::Find("TitleSceneManager"), nullptr);
    EXPECT_TRUE(w.net().requested().empty());
}

}  // namespace
