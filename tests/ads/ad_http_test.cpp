// The adverts against a real HTTP server on 127.0.0.1 started by the test (plain http is let
// through for 127.0.0.1 by the settings' test switch only): a good feed, 404, a stalled server,
// garbage, a body over the limit, pictures that fail or arrive late, redirects to another host.
// Nothing crashes or hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "ads/ad_test_support.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_http_server.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_item.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_view.h"
#include "game/ads/ai_ad_panel.h"
#include "game/ads/poster_move.h"

namespace {

using engine::test::HttpAnswer;
using engine::test::LocalHttpServer;

// Serves tests/data/ads and run-time pictures; counts requests by path (without the query).
struct AdServer {
    // The server is already running when a test assigns these fields, and answer() reads feed, top
    // and the pictures without the mutex, so set them before the World is made and leave them
    // alone afterwards. In feed, the texts "STALL" and "404" are not bodies: they select a stalled
    // answer and a 404.
    std::string feed = adtest::dataFile("AdConfig.json");
    std::string top = adtest::dataFile("AdTopConfig.json");
    std::string button = adtest::makePicture(400, 251), icon = adtest::makePicture(100, 100),
                poster = adtest::makePicture(556, 268, false);
    // Compared with the running count in hits: a value of 2 answers requests 1 and 2 with 500 and
    // lets request 3 through. A path without an entry reads as 0 and does not fail.
    std::map<std::string, int> failFirst;      // path -> how many requests fail with 500
    std::map<std::string, std::string> moved;  // path -> where a 302 sends it
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::unique_ptr<LocalHttpServer> server;

    AdServer() {
        // Started in the constructor's body, after every member the callback reaches through this
        // has been built.
        server = std::make_unique<LocalHttpServer>(
            [this](const std::string& target, int) { return answer(target); });
    }
    ~AdServer() { server.reset(); }  // joins the server's threads before the members go

    int count(const std::string& path) {
        std::lock_guard lock(mutex);
        // operator[] adds a zero entry for a path not requested yet, which is why this is not
        // const. Such an entry adds nothing to strangers().
        return hits[path];
    }
    // Connections that sent no HTTP request (a TLS hello, say).
    int strangers() {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& [path, count] : hits)
            if (path.empty() || path[0] != '/') n += count;
        return n;
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(server->port()); }

    HttpAnswer ok(const std::string& body, const char* type) {
        return {"HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
                    "\r\nContent-Length: " + std::to_string(body.size()),
                body};
    }
    HttpAnswer answer(const std::string& target) {
        // Feed requests carry a "?t=" text that changes with each draw, so
        // "/ad2/AdConfig.json?t=0.25" is counted as "/ad2/AdConfig.json". Without a '?', find
        // gives npos and substr keeps the whole target.
        const std::string path = target.substr(0, target.find('?'));
        int fails = 0;
        {
            std::lock_guard lock(mutex);
            fails = failFirst[path];
            // Counted before an outcome is chosen, so requests answered with 500, 302 or 404 show
            // in count() too. The tests rely on this to count failed tries.
            ++hits[path];
            if (hits[path] <= fails) return {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0", ""};
            if (moved.count(path))
                return {"HTTP/1.1 302 Found\r\nLocation: " + moved[path] + "\r\nContent-Length: 0", ""};
        }
        if (path == "/ad2/AdConfig.json") {
            if (feed == "STALL") return {"", "", true};
            if (feed == "404") return {"HTTP/1.1 404 Not Found\r\nContent-Length: 0", ""};
            return ok(feed, "application/json");
        }
        if (path == "/adtop/AdTopConfig.json") return ok(top, "application/json");
        if (path.rfind("/ad2/Texture/button_", 0) == 0) return ok(button, "image/png");
        if (path.rfind("/ad2/Texture/icon_", 0) == 0) return ok(icon, "image/png");
        if (path.rfind("/ad2/Texture/poster_", 0) == 0) return ok(poster, "image/jpeg");
        if (path.rfind("/adtop/Texture/top_", 0) == 0) return ok(icon, "image/png");
        return {"HTTP/1.1 404 Not Found\r\nContent-Length: 0", ""};
    }
};

// Null until the object and its component exist, so predicates that poll from the start test
// button() before they use it.
game::AdButton* button() {
    engine::GameObject* o = engine::Find("AdButton");
    return o ? o->getComponent<game::AdButton>() : nullptr;
}

adtest::WorldOptions local(AdServer& s) { return {.host = s.host(), .realDownloads = true}; }

TEST(AdHttp, GoodFeedShowsButtonPanelAndStrip) {
    AdServer s;
    adtest::World w(local(s));
    ASSERT_TRUE(w.runUntilReal([] { return button() && button()->IsShown(); }, 20));
    EXPECT_EQ(button()->ChosenApp(), 7);
    auto* strip = engine::Find("AiAdPanel")->getComponent<game::AiAdPanel>();
    // Three units alone are not enough: the tween must also have reached its end before the test
    // goes on to tap.
    ASSERT_TRUE(w.runUntilReal(
        [&] { return strip->UnitList.size() == 3 && strip->TweenPosition->tweenFactor() >= 1; }, 20));
    ASSERT_TRUE(w.h().tap("Button"));
    game::AdView* view = nullptr;
    ASSERT_TRUE(w.runUntilReal(
        [&] {
            auto views = engine::Runtime::current().findObjectsOfType<game::AdView>();
            view = views.empty() ? nullptr : views.front();
            // Without the minimum of eight, the loop below would pass on an empty or half-filled
            // list. The view is looked up again on every poll and stays set for the check after
            // the wait.
            if (!view || view->MoveView->children().size() < 8) return false;
            for (auto& c : view->MoveView->children())
                if (!c->getComponent<game::AdItem>()->IsTappable()) return false;
            return true;
        },
        20));
    EXPECT_EQ(view->posterMove->PosterLists.size(), 3u);
}

TEST(AdHttp, MissingStalledGarbageAndOversizedFeedsShowNothing) {
    struct Case {
        std::string what;
        std::string feed;
    };
    const std::vector<Case> cases = {
        {"404", "404"},
        {"stalled", "STALL"},
        {"garbage", "<html>not json</html>"},
        {"over the limit", std::string(game::AdNet::kFeedMaxBytes + 10, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server and World for each case, so counts start at zero and no advert state of the
        // previous feed is carried in by the server.
        AdServer s;
        s.feed = c.feed;
        adtest::World w(local(s));
        // The feed is asked for once; the stalled one ends by the 1 s timeout of the test settings.
        ASSERT_TRUE(w.runUntilReal([&] { return s.count("/ad2/AdConfig.json") == 1; }, 20));
        // The predicate cannot succeed, so this simply lets 2.5 s pass: enough for the 1 s timeout
        // to end the stalled request and for any wrong reaction to show.
        w.runUntilReal([] { return false; }, 2.5);
        EXPECT_FALSE(game::AdView::Message);
        ASSERT_TRUE(button());
        EXPECT_FALSE(button()->IsShown());
        // Tells a refused feed from a feed that was taken but whose picture failed: in the second
        // case the picture would have been requested.
        EXPECT_EQ(s.count("/ad2/Texture/button_en_7.png"), 0);
    }
}

TEST(AdHttp, PicturesThatFailFourTimesOrArriveOnTheThirdTry) {
    AdServer s;
    s.failFirst["/ad2/Texture/icon_9.png"] = 100;  // never
    s.failFirst["/ad2/Texture/icon_4.png"] = 2;    // the third try works
    adtest::World w(local(s));
    ASSERT_TRUE(w.runUntilReal([] { return button() && button()->IsShown(); }, 20));
    ASSERT_TRUE(w.h().tap("Button"));
    game::AdItem* failed = nullptr;
    game::AdItem* third = nullptr;
    ASSERT_TRUE(w.runUntilReal(
        [&] {
            auto views = engine::Runtime::current().findObjectsOfType<game::AdView>();
            // The items at positions 1 and 2 are read below, so at least three must have been
            // placed. Position 1 is expected to show icon_9 and position 2 icon_4.
            if (views.empty() || views.front()->MoveView->children().size() < 3) return false;
            failed = views.front()->MoveView->children()[1]->getComponent<game::AdItem>();
            third = views.front()->MoveView->children()[2]->getComponent<game::AdItem>();
            return s.count("/ad2/Texture/icon_9.png") == 4 && third->IsTappable();
        },
        20));
    // Leaves time for a fifth request to turn up; the count checked next must still be 4.
    w.h().step(0.5);
    EXPECT_EQ(s.count("/ad2/Texture/icon_9.png"), 4);
    EXPECT_FALSE(failed->IsTappable());
    EXPECT_TRUE(failed->Empty);
    EXPECT_EQ(s.count("/ad2/Texture/icon_4.png"), 3);
    EXPECT_FALSE(third->Empty);
}

TEST(AdHttp, PlainHttpElsewhereIsNeverFetched) {
    AdServer s;
    adtest::WorldOptions o = local(s);
    // The port is that of the running server, so a fetch that got through would be counted. A zero
    // count therefore speaks for a refusal by the client.
    o.host = "http://localhost:" + std::to_string(s.server->port());  // not 127.0.0.1
    adtest::World w(o);
    w.runUntilReal([] { return false; }, 1.0);
    EXPECT_EQ(s.count("/ad2/AdConfig.json"), 0);
    EXPECT_FALSE(game::AdView::Message);
}

// The same server under another name: a followed redirect would show as a TLS hello.
TEST(AdHttp, RedirectsOfFeedsAndPicturesToAnotherHostAreNotFollowed) {
    AdServer s;
    const std::string elsewhere = "https://localhost:" + std::to_string(s.server->port());
    s.moved["/adtop/AdTopConfig.json"] = elsewhere + "/adtop/AdTopConfig.json";
    s.moved["/ad2/Texture/button_en_7.png"] = elsewhere + "/ad2/Texture/button_en_7.png";
    adtest::World w(local(s));
    // Both redirects must have been handed out first; otherwise zero strangers could just mean
    // that nothing had been asked for yet.
    ASSERT_TRUE(w.runUntilReal(
        [&] {
            return s.count("/adtop/AdTopConfig.json") == 1 && s.count("/ad2/Texture/button_en_7.png") == 1;
        },
        20));
    w.runUntilReal([] { return false; }, 1.0);
    EXPECT_EQ(s.strangers(), 0);
    EXPECT_TRUE(game::AdView::Message);  // the button's own feed came straight
    ASSERT_TRUE(button());
    EXPECT_FALSE(button()->IsShown());
    EXPECT_TRUE(engine::Find("AiAdPanel")->getComponent<game::AiAdPanel>()->UnitList.empty());
}

}  // namespace
