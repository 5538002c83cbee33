// The advert pictures as loaded for the button, the panel and the strip: one request per picture
// however many items show it, requests bounded per read of a feed and at a time, pictures larger
// than an advert needs refused from their header, the pixels held bounded, and pictures that go
// with their panel, also while the worker still decodes them.
#include "game/ads/ad_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "ads/ad_test_support.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_item.h"
#include "game/ads/ad_poster.h"
#include "game/ads/ad_rules.h"
#include "game/ads/ad_view.h"
#include "game/ads/poster_move.h"

namespace {

using adtest::World;
using game::AppID;

constexpr const char* kAd = "https://ads.test/ad2/";

std::string texture(const std::string& name, const char* ext) {
    return kAd + std::string("Texture/") + name + ext;
}

// A fixed-mode feed: the button's app is the first poster; every record's pictures named as given
// (and no store links, to keep many records within the feed's size limit).
struct Record {
    AppID id;
    std::string button, poster, icon;
};
std::string feedOf(const std::vector<Record>& records, const game::AppIDList& posters,
                   const game::AppIDList& icons) {
    engine::Json items = engine::Json::array();
    for (const Record& r : records)
        items.push_back({{"AppID", r.id},
                         {"TitleButtonTexNameEn", r.button},
                         {"BigAdTexName", r.poster},
                         {"IconAdTexName", r.icon}});
    engine::Json feed = {{"Type", 0},
                         {"PosterNum", 64},
                         {"PosterList", posters},
                         {"GoogleList", icons},
                         {"ADItemMessages", items}};
    return feed.dump();
}

game::AdButton* button() {
    engine::GameObject* o = engine::Find("AdButton");
    return o ? o->getComponent<game::AdButton>() : nullptr;
}
game::AdView* panel() {
    auto views = engine::Runtime::current().findObjectsOfType<game::AdView>();
    return views.empty() ? nullptr : views.front();
}
size_t pictureRequests(World& w) {
    size_t n = 0;
    for (const auto& url : w.net().requested()) n += url.find("/Texture/") != std::string::npos;
    return n;
}
bool logged(World& w, const std::string& part) {
    for (const auto& e : w.h().events("log"))
        if (e.value("text", "").find(part) != std::string::npos) return true;
    return false;
}
void closePanel(World& w) {
    auto point = w.h().screenPointOf("Close");
    ASSERT_TRUE(point);
    w.h().down(*point);
    w.h().frames(2);
    w.h().up();
}

TEST(AdPictureLoads, OnePictureIsFetchedOnceHoweverManyRecordsShowIt) {
    World w;
    // 10,000 records of the button's app (within the feed's size limit), all naming the same
    // three pictures.
    std::vector<Record> records(10000, Record{7, "b", "p", "i"});
    w.net().serve(std::string(kAd) + "AdConfig.json", feedOf(records, {7}, {7}));
    w.net().serve(texture("b", ".png"), adtest::makePicture(400, 251));
    w.net().serve(texture("p", ".jpg"), adtest::makePicture(556, 268, false));
    w.net().serve(texture("i", ".png"), adtest::makePicture(100, 100));
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(10);  // 64 posters and icons placed, 0.1 s and 0.06 s apart
    game::AdView* view = panel();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->posterMove->PosterLists.size(), static_cast<size_t>(game::AdRules::kMaxCount));
    ASSERT_EQ(view->MoveView->children().size(), static_cast<size_t>(game::AdRules::kMaxCount));
    std::set<const engine::Texture*> shown;
    for (auto& c : view->MoveView->children()) {
        auto* icon = c->getComponent<game::AdItem>();
        EXPECT_TRUE(icon->IsTappable());
        shown.insert(c->getComponent<engine::UITexture>()->texture());
    }
    EXPECT_EQ(shown.size(), 1u);  // one texture for every icon
    EXPECT_EQ(w.net().count(texture("b", ".png")), 1u);
    EXPECT_EQ(w.net().count(texture("p", ".jpg")), 1u);
    EXPECT_EQ(w.net().count(texture("i", ".png")), 1u);
    EXPECT_EQ(game::AdPictures::HeldBytes(), (400u * 251 + 556 * 268 + 100 * 100) * 4);
}

TEST(AdPictureLoads, RequestsAreBoundedAtATimeAndPerReadOfTheFeed) {
    World w;
    // The button's app has 8,000 records, each naming its own pictures; only the first button
    // picture exists, so every other picture fails and is tried again by its item.
    std::vector<Record> records;
    for (int i = 0; i < 8000; ++i) {
        const std::string n = std::to_string(i);
        records.push_back({7, "b" + n, "p" + n, "i" + n});
    }
    w.net().serve(std::string(kAd) + "AdConfig.json", feedOf(records, {7}, {7}));
    w.net().serve(texture("b0", ".png"), adtest::makePicture(400, 251));
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    w.h().step(3);
    // The button looks at as many of its app's records as the panel would place.
    EXPECT_EQ(pictureRequests(w), static_cast<size_t>(game::AdRules::kMaxCount));

    ASSERT_TRUE(w.h().tap("Button"));
    int most = 0;
    for (int f = 0; f < 60 * 15; ++f) {
        w.h().frames(1);
        most = std::max(most, game::AdPictures::Downloading());
    }
    EXPECT_LE(most, game::AdPictures::kMaxDownloads);
    EXPECT_GT(most, 1);
    // 64 posters and 64 icons would try four times each; the read's requests end at the bound.
    EXPECT_EQ(pictureRequests(w), static_cast<size_t>(game::AdPictures::kMaxRequestsPerRead));
    EXPECT_TRUE(logged(w, "advert pictures asked for in one read of the feed"));

    // Closing the panel reads the feed again, and its pictures may be asked for again.
    const size_t before = pictureRequests(w);
    closePanel(w);
    ASSERT_TRUE(w.h().runUntil([] { return button()->IsShown(); }, 3));
    w.h().step(3);
    // (The first button picture is still shown, so it is not fetched again.)
    EXPECT_EQ(pictureRequests(w), before + game::AdRules::kMaxCount - 1);
}

// A PNG whose header states w x h (the pixels are those of a small picture).
std::string claiming(int w, int h) {
    std::string png = adtest::makePicture(4, 4);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

TEST(AdPictureLoads, PicturesLargerThanAnAdvertNeedsAreRefusedFromTheirHeader) {
    struct Case {
        std::string what, picture, error;
    };
    for (const Case& c :
         {Case{"4096 x 4096", claiming(4096, 4096), "4096x4096 outside the limit 2048x2048"},
          Case{"too wide", claiming(2049, 16), "2049x16 outside the limit"},
          Case{"too many pixels", claiming(2048, 1025), "2048x1025 over the limit of 2097152"}}) {
        SCOPED_TRACE(c.what);
        World w;
        w.net().serve(std::string(kAd) + "AdConfig.json", feedOf({{7, "b", "p", "i"}}, {7}, {7}));
        w.net().serve(texture("b", ".png"), c.picture);
        w.h().step(2);
        ASSERT_TRUE(button());
        EXPECT_FALSE(button()->IsShown());
        EXPECT_TRUE(logged(w, c.error));
        EXPECT_EQ(game::AdPictures::HeldBytes(), 0u);
    }
    // The largest picture taken.
    World w;
    w.net().serve(std::string(kAd) + "AdConfig.json", feedOf({{7, "b", "p", "i"}}, {7}, {7}));
    w.net().serve(texture("b", ".png"), adtest::makePicture(2048, 1024));
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    EXPECT_EQ(button()->Button->getComponent<engine::UITexture>()->width, 1024);
}

TEST(AdPictureLoads, ThePixelsHeldStayBoundedAndGoWithTheirPanel) {
    World w;
    // Five posters of 2048 x 1024 (8 MiB each once decoded): three fit beside the button's picture.
    std::vector<Record> records;
    for (AppID id : {7, 9, 4, 5, 6}) records.push_back({id, "b", "p" + std::to_string(id), "i"});
    w.net().serve(std::string(kAd) + "AdConfig.json", feedOf(records, {7, 9, 4, 5, 6}, {}));
    w.net().serve(texture("b", ".png"), adtest::makePicture(400, 251));
    const std::string big = adtest::makePicture(2048, 1024, false);
    for (AppID id : {7, 9, 4, 5, 6}) w.net().serve(texture("p" + std::to_string(id), ".jpg"), big);
    ASSERT_TRUE(w.h().runUntil([] { return button() && button()->IsShown(); }, 3));
    const size_t buttonBytes = 400u * 251 * 4;
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(3);
    game::AdView* view = panel();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->posterMove->PosterLists.size(), 5u);
    int shown = 0;
    for (auto& p : view->posterMove->PosterLists) {
        auto* poster = p->getComponent<game::AdPoster>();
        shown += poster->IsTappable();
        if (!poster->IsTappable()) EXPECT_TRUE(poster->Empty);  // the placeholder stays
    }
    EXPECT_EQ(shown, 3);
    EXPECT_LE(game::AdPictures::HeldBytes(), game::AdPictures::kMaxHeldBytes);
    EXPECT_EQ(game::AdPictures::HeldBytes(), buttonBytes + 3 * (2048u * 1024 * 4));
    EXPECT_TRUE(logged(w, "advert pictures would hold more than 32 MiB"));
    closePanel(w);
    w.h().frames(2);
    EXPECT_EQ(game::AdPictures::HeldBytes(), buttonBytes);  // the posters went with the panel
}

TEST(AdPictureLoads, OnTheWorkerPicturesArriveAndThoseOfAClosedPanelAreDropped) {
    World w({.decodeOnWorker = true});
    std::vector<Record> records;
    for (AppID id : {7, 9, 4, 5})
        records.push_back({id, "b", "p" + std::to_string(id), "i" + std::to_string(id)});
    w.net().serve(std::string(kAd) + "AdConfig.json", feedOf(records, {7, 9, 4, 5}, {7, 9, 4, 5}));
    w.net().serve(texture("b", ".png"), adtest::makePicture(400, 251));
    const std::string poster = adtest::makePicture(1112, 536, false), icon = adtest::makePicture(200, 200);
    for (AppID id : {7, 9, 4, 5}) {
        w.net().serve(texture("p" + std::to_string(id), ".jpg"), poster);
        w.net().serve(texture("i" + std::to_string(id), ".png"), icon);
    }
    ASSERT_TRUE(w.runUntilReal([] { return button() && button()->IsShown(); }, 10));
    const size_t buttonBytes = 400u * 251 * 4;
    // Opened and closed while its pictures download and decode: nothing of them is kept.
    ASSERT_TRUE(w.h().tap("Button"));
    w.h().step(0.3);
    closePanel(w);
    ASSERT_TRUE(w.runUntilReal([] { return button()->IsShown(); }, 10));
    w.runUntilReal([] { return false; }, 0.3);  // decodes still running end meanwhile
    EXPECT_EQ(game::AdPictures::HeldBytes(), buttonBytes);
    // Opened again and left open: every picture arrives from the worker.
    ASSERT_TRUE(w.h().tap("Button"));
    ASSERT_TRUE(w.runUntilReal(
        [] {
            game::AdView* view = panel();
            if (!view || view->MoveView->children().size() < 4 || view->posterMove->PosterLists.size() < 4)
                return false;
            for (auto& c : view->MoveView->children())
                if (!c->getComponent<game::AdItem>()->IsTappable()) return false;
            for (auto& p : view->posterMove->PosterLists)
                if (!p->getComponent<game::AdPoster>()->IsTappable()) return false;
            return true;
        },
        10));
    EXPECT_EQ(game::AdPictures::HeldBytes(), buttonBytes + (1112u * 536 + 200 * 200) * 4 * 4);
}

}  // namespace
