// The advert rules as plain functions: roots, addresses, the lists shown, links; and the feed
// readers against hostile input.
#include "game/ads/ad_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include "game/ads/ad_net.h"
#include "game/ads/ad_record_index.h"
#include "game/ads/ad_records.h"

namespace game {
namespace {

using AdRules::RandomInt;

// A seeded uniform integer in [min, max), as the game's random source would give.
RandomInt seeded(uint32_t seed) {
    // The generator is held by shared_ptr so that copies of the returned function go on with one
    // common sequence instead of each replaying it from the start.
    auto rng = std::make_shared<std::mt19937>(seed);
    return [rng](int min, int max) {
        // uniform_int_distribution needs its lower bound not above its upper one, so an empty
        // range gives min. The upper bound is inclusive there, hence max - 1 below.
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(*rng);
    };
}

// By default an app qualifies both as poster and as icon and has a link for every store. Pass an
// empty google text to make it fail the link test of the Google builds.
AdItemMessage item(AppID id, bool poster = true, bool icon = true,
                   std::string google = "https://g.test/app") {
    AdItemMessage m;
    m.AppID = id;
    m.RandomAdPoster = poster;
    m.RandomAd = icon;
    m.GoogleAdd = google;
    m.AmazonAdd = "https://a.test/" + std::to_string(id);
    m.HuaWeiAdd = "https://h.test/" + std::to_string(id);
    m.AppleAdd = "https://apple.test/" + std::to_string(id);
    return m;
}

// Carries a Google link alone, so a test that needs another store's link has to set it itself.
AdUnitMessage unit(AppID id) {
    AdUnitMessage u;
    u.AppID = id;
    u.GoogleAdd = "https://g.test/" + std::to_string(id);
    return u;
}

// Keeps order and repeats, so comparing the result checks the order of the strip as well as its
// members.
AppIDList ids(const std::vector<AdUnitMessage>& units) {
    AppIDList out;
    for (const auto& u : units) out.push_back(u.AppID);
    return out;
}

// Filled by position: Google, Amazon, Huawei, Apple for China, Apple elsewhere, and last the
// default host. Each name is different, so a mixed-up field shows in the root tests.
const AdRules::Hosts kHosts{"https://google.test",   "https://amazon.test", "https://huawei.test",
                            "https://apple-cn.test", "https://apple.test",  "https://www.maker.test"};

TEST(AdRules, RootsByExportTypeAndCountry) {
    struct Case {
        ExportType type;
        std::string country;
        std::string host;
    };
    // The country matters for the Apple build alone, and its match is case-sensitive: "CN" gives
    // the China host while "cn", "US" and an empty country give the general one. GooglePaid with
    // "CN" keeps the Google host.
    const std::vector<Case> cases = {
        {ExportType::GoogleFree, "", "https://google.test"},
        {ExportType::GooglePaid, "CN", "https://google.test"},
        {ExportType::AmazonFree, "", "https://amazon.test"},
        {ExportType::AmazonPaid, "", "https://amazon.test"},
        {ExportType::HuaWeiFree, "CN", "https://huawei.test"},
        {ExportType::HuaWeiPaid, "", "https://huawei.test"},
        {ExportType::ApplePay, "CN", "https://apple-cn.test"},
        {ExportType::ApplePay, "cn", "https://apple.test"},
        {ExportType::ApplePay, "", "https://apple.test"},
        {ExportType::ApplePay, "US", "https://apple.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + c.country);
        auto host = AdRules::HostFor(c.type, c.country, kHosts);
        ASSERT_TRUE(host);
        EXPECT_EQ(*host, c.host);
        EXPECT_EQ(AdRules::AdRootOf(*host), c.host + "/ad2/");
        EXPECT_EQ(AdRules::TopRootOf(*host), c.host + "/adtop/");
        EXPECT_EQ(AdRules::AdRootOf(*host).rfind("https://", 0), 0u);  // every build over HTTPS
    }
    // A value that matches no build gives no host at all, whatever the country, instead of falling
    // back to one of the others.
    EXPECT_FALSE(AdRules::HostFor(static_cast<ExportType>(7), "", kHosts));
    EXPECT_FALSE(AdRules::HostFor(static_cast<ExportType>(-1), "CN", kHosts));
    EXPECT_EQ(AdRules::DefaultRootOf(kHosts.defaultHost), "https://www.maker.test/AD/");
    EXPECT_EQ(AdRules::AdRootOf(""), "");  // no host configured: no root
}

TEST(AdRules, RequestAndPictureAddresses) {
    // The number is written without padding zeros: 0.25 gives "?t=0.25" and 1.0 gives "?t=1".
    EXPECT_EQ(AdRules::RequestAddress("https://h.test/ad2/", "AdConfig.json", 0.25f),
              "https://h.test/ad2/AdConfig.json?t=0.25");
    EXPECT_EQ(AdRules::RequestAddress("https://h.test/adtop/", "AdTopConfig.json", 1.0f),
              "https://h.test/adtop/AdTopConfig.json?t=1");
    EXPECT_EQ(AdRules::CacheBusterText(0.00001f).find('e'), std::string::npos);  // plain decimal
    // Every request draws anew: two requests differ in their "?t=" text.
    EXPECT_NE(AdRules::RequestAddress("r/", "AdConfig.json", 0.123f),
              AdRules::RequestAddress("r/", "AdConfig.json", 0.456f));

    struct Case {
        std::string name;
        std::string address;  // "" = refused
    };
    // Accepted names are escaped byte by byte in UTF-8, so the two Chinese characters become six
    // escapes. A '%' is escaped as well: "a%2Fb" turns into "a%252Fb" and cannot decode to a
    // slash. Names with separators, '?', '#' or a line break, and empty or 300-byte names, are
    // refused rather than repaired.
    const std::vector<Case> cases = {
        {"truck_icon", "https://h.test/ad2/Texture/truck_icon.png"},
        {"big truck", "https://h.test/ad2/Texture/big%20truck.png"},
        {"恐龙", "https://h.test/ad2/Texture/%E6%81%90%E9%BE%99.png"},
        {"a%2Fb", "https://h.test/ad2/Texture/a%252Fb.png"},
        {"../secret", ""},
        {"..", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"x?y=1", ""},
        {"x#frag", ""},
        {"", ""},
        {"line\nbreak", ""},
        {std::string(300, 'a'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // A refusal has two signs that must agree: no address, and a reason in error.
        auto a = AdRules::PictureAddress("https://h.test/ad2/", c.name, ".png", &error);
        if (c.address.empty()) {
            EXPECT_FALSE(a);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(a) << error;
            EXPECT_EQ(*a, c.address);
        }
    }
}

TEST(AdRules, RandomModeLists) {
    const AppID own = 7;
    AdMessage m;
    m.Type = 1;
    for (AppID id : {1, 2, 3, 7, 4, 5, 6, 8}) m.ADItemMessages.push_back(item(id));  // eight flagged, one own
    m.ADItemMessages.push_back(item(9, false, true, ""));  // icon without a Google link
    m.ADItemMessages.push_back(item(10, false, false));
    m.GoogleMaxNum = 4;

    // PosterNum 3: nothing built, the button's app is 0.
    m.PosterNum = 3;
    // The threshold lies between 3 and 4: this count builds nothing, while the next test gets its
    // lists with a PosterNum of 4.
    auto none = AdRules::BuildRandomLists(m, ExportType::GoogleFree, own, seeded(1));
    EXPECT_FALSE(none.built);
    EXPECT_EQ(none.buttonApp, 0);
    EXPECT_TRUE(none.posters.empty());

    m.PosterNum = 5;
    std::set<AppIDList> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        auto l = AdRules::BuildRandomLists(m, ExportType::GoogleFree, own, seeded(seed));
        ASSERT_TRUE(l.built);
        EXPECT_EQ(l.posterMaxNum, 5);
        ASSERT_EQ(l.posters.size(), 5u);
        // The set drops repeats, so a size of 5 proves that no app was picked twice.
        EXPECT_EQ(std::set<AppID>(l.posters.begin(), l.posters.end()).size(), 5u);
        for (AppID id : l.posters) EXPECT_NE(id, own);
        EXPECT_EQ(l.buttonApp, l.posters.front());
        // Icons: flagged with a Google link, the own app removed, trimmed to GoogleMaxNum.
        EXPECT_EQ(l.maxNum, 4);
        // Eight records are flagged as icons and have a Google link; without the own app seven are
        // left, which GoogleMaxNum cuts to four.
        ASSERT_EQ(l.icons.size(), 4u);
        for (AppID id : l.icons) {
            EXPECT_NE(id, own);
            EXPECT_NE(id, 9);
            EXPECT_NE(id, 10);
        }
        seen.insert(l.posters);
    }
    // Five ordered picks from seven candidates allow 7*6*5*4*3 = 2520 lists, so twenty seeds
    // giving five or fewer would mean the order hardly varies.
    EXPECT_GT(seen.size(), 5u);  // shuffled
    // Same seed, same lists.
    EXPECT_EQ(AdRules::BuildRandomLists(m, ExportType::GoogleFree, own, seeded(3)).posters,
              AdRules::BuildRandomLists(m, ExportType::GoogleFree, own, seeded(3)).posters);
}

TEST(AdRules, RandomModeIconsFollowTheBuildsLinkAndCount) {
    AdMessage m;
    m.Type = 2;
    m.PosterNum = 4;
    // Each store gets a different count, so the number of icons tells which field was used.
    m.GoogleMaxNum = 1, m.AmazonMaxNum = 2, m.HuaWeiMaxNum = 3, m.AppMaxNum = 9;
    for (AppID id : {1, 2, 3, 4}) m.ADItemMessages.push_back(item(id));
    m.ADItemMessages[0].AmazonAdd.clear();
    m.ADItemMessages[1].AppleAdd.clear();
    struct Case {
        ExportType type;
        size_t icons;
        AppID excluded;
    };
    // The own app, 99, is not in the feed. Amazon has candidates 2, 3 and 4 and is cut to two;
    // Apple allows nine but has just 1, 3 and 4, so three are shown. An excluded value of 0
    // matches no record and checks nothing.
    for (Case c : {Case{ExportType::GoogleFree, 1, 0}, Case{ExportType::AmazonPaid, 2, 1},
                   Case{ExportType::HuaWeiFree, 3, 0}, Case{ExportType::ApplePay, 3, 2}}) {
        auto l = AdRules::BuildRandomLists(m, c.type, 99, seeded(5));
        EXPECT_EQ(l.icons.size(), c.icons);
        for (AppID id : l.icons) EXPECT_NE(id, c.excluded);
    }
    // Only the first occurrence of the own app leaves the icon candidates.
    AdMessage dup;
    dup.Type = 1;
    dup.PosterNum = 4;
    // More than the three candidates, so nothing is trimmed at random: 5, 7, 7 loses its first 7,
    // and exactly one 7 must be left.
    dup.GoogleMaxNum = 10;
    for (AppID id : {5, 7, 7}) dup.ADItemMessages.push_back(item(id));
    auto l = AdRules::BuildRandomLists(dup, ExportType::GoogleFree, 7, seeded(1));
    EXPECT_EQ(std::count(l.icons.begin(), l.icons.end(), 7), 1);
}

TEST(AdRules, RandomModeHostileCounts) {
    AdMessage m;
    m.Type = 1;
    m.PosterNum = 2147483647;
    m.GoogleMaxNum = 2147483647;
    // More records than kMaxCount, so the clamp on the counts decides the sizes below and not the
    // length of the feed. The own app, 0, is none of them.
    for (AppID id = 1; id <= 200; ++id) m.ADItemMessages.push_back(item(id));
    const auto start = std::chrono::steady_clock::now();
    auto l = AdRules::BuildRandomLists(m, ExportType::GoogleFree, 0, seeded(1));
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(5));  // a guard, not a speed goal
    EXPECT_EQ(l.posterMaxNum, AdRules::kMaxCount);
    EXPECT_EQ(l.posters.size(), static_cast<size_t>(AdRules::kMaxCount));
    EXPECT_EQ(l.icons.size(), static_cast<size_t>(AdRules::kMaxCount));

    // No qualifying app: empty lists, no button, no shuffle of an empty list.
    AdMessage empty;
    empty.Type = 1;
    empty.PosterNum = 5;
    empty.GoogleMaxNum = 5;
    empty.ADItemMessages.push_back(item(3, false, false));
    auto e = AdRules::BuildRandomLists(empty, ExportType::GoogleFree, 3, seeded(1));
    // Built but empty differs from not built: here built is true and buttonApp holds no value,
    // while a PosterNum that is too small gives built false and a buttonApp of 0.
    EXPECT_TRUE(e.built);
    EXPECT_TRUE(e.posters.empty());
    EXPECT_TRUE(e.icons.empty());
    EXPECT_FALSE(e.buttonApp);

    m.PosterNum = -5;
    EXPECT_FALSE(AdRules::BuildRandomLists(m, ExportType::GoogleFree, 0, seeded(1)).built);
}

TEST(AdRules, FixedModeButtonAndPosters) {
    const AppID own = 1;
    struct Case {
        AppIDList posters;
        int posterNum;
        std::optional<AppID> button;
        AppIDList shown;
    };
    // The button takes the first entry that is not the own app. The panel removes every own entry,
    // then drops one entry from the end if more than PosterNum are left: {own, 7, 9, 4} with 2
    // becomes {7, 9, 4} and then {7, 9}.
    const std::vector<Case> cases = {
        {{own, 7, 9, 4}, 3, 7, {7, 9, 4}},
        {{own, 7, 9, 4}, 2, 7, {7, 9}},
        {{5, 7, 9, 4}, 3, 5, {5, 7, 9}},
        {{5, 7, 9, 4, 2}, 3, 5, {5, 7, 9, 4}},  // one entry dropped, not down to three
        {{5, own, 7, own}, 5, 5, {5, 7}},
        {{own}, 3, std::nullopt, {}},
        {{}, 3, std::nullopt, {}},
        {{own, 7}, -5, 7, {}},                 // a negative count from the feed: the last one goes
        {{own}, -14364789, std::nullopt, {}},  // and nothing is dropped from an empty list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.posters) + " PosterNum " + std::to_string(c.posterNum));
        AdMessage m;
        m.PosterList = c.posters;
        EXPECT_EQ(AdRules::FixedButtonApp(m, own), c.button);
        const AppIDList before = m.PosterList;
        EXPECT_EQ(AdRules::PanelPosters(m.PosterList, own, c.posterNum), c.shown);
        EXPECT_EQ(m.PosterList, before);  // the record keeps its list
    }
}

TEST(AdRules, PanelRecordsAndStoreLists) {
    AdMessage m;
    m.GoogleList = {1};
    m.AmazonList = {2};
    m.HuaWeiList = {3};
    m.AppleList = {4};
    // Free and paid builds of a store share one list; the four lists hold different identifiers,
    // so a wrong choice cannot pass.
    EXPECT_EQ(AdRules::StoreList(m, ExportType::GooglePaid), AppIDList{1});
    EXPECT_EQ(AdRules::StoreList(m, ExportType::AmazonFree), AppIDList{2});
    EXPECT_EQ(AdRules::StoreList(m, ExportType::HuaWeiPaid), AppIDList{3});
    EXPECT_EQ(AdRules::StoreList(m, ExportType::ApplePay), AppIDList{4});

    // An identifier shows once per record carrying it, in list order; unknown ones show nothing.
    m.ADItemMessages = {item(5), item(6), item(5)};
    // The own app is 9 and is skipped, 42 has no record, and 5 has two, so the result is the
    // record of 6 followed by both records of 5.
    auto r = AdRules::RecordsFor(m, {6, 42, 5, 9}, 9);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->AppID, 6);
    // The results are pointers into m's own vector and not copies, so m must outlive them and its
    // records must not be added to or moved meanwhile.
    EXPECT_EQ(r[1], &m.ADItemMessages[0]);
    EXPECT_EQ(r[2], &m.ADItemMessages[2]);
    AppIDList many(1000, 5);
    // Every 5 in the list matches two records, which would give 2000 results without the cap.
    EXPECT_EQ(AdRules::RecordsFor(m, many, 0).size(), static_cast<size_t>(AdRules::kMaxCount));
}

// The records a list shows, by scanning every record for every identifier: what the index must
// give, in the same order, for any feed.
std::vector<AdRules::PosterSlot> scanned(const AdMessage& m, const AppIDList& list, AppID own, size_t cap) {
    std::vector<AdRules::PosterSlot> out;
    int slot = -1;
    for (AppID id : list) {
        if (id == own) continue;
        // Counted before the search for records, so an identifier without any still uses up a
        // slot. The own app is skipped earlier and uses none.
        ++slot;
        for (const AdItemMessage& r : m.ADItemMessages)
            if (r.AppID == id) {
                // Checked before adding, so a cap of 0 gives an empty result, and the cap may fall
                // between two records of the same identifier.
                if (out.size() >= cap) return out;
                out.push_back({&r, slot});
            }
    }
    return out;
}

TEST(AdRules, IndexedRecordsMatchAFullScan) {
    // Small identifiers, so lists repeat identifiers, records share them and some have none.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomInt random = seeded(seed);
        AdMessage m;
        // Records get identifiers from -2 to 11 and the list below from -2 to 13, so 12 and 13
        // cannot have a record. Either side may also be empty.
        for (int i = random(0, 30); i > 0; --i) m.ADItemMessages.push_back(item(random(-2, 12)));
        AppIDList list;
        for (int i = random(0, 30); i > 0; --i) list.push_back(random(-2, 14));
        const AppID own = random(-2, 12);
        // Made once the records are complete, because the results are compared by address with the
        // elements of this vector.
        const AdRecordIndex index(m.ADItemMessages);
        for (size_t cap : {size_t{0}, size_t{1}, size_t{5}, size_t{AdRules::kMaxCount}}) {
            const auto want = scanned(m, list, own, cap);
            const auto slots = AdRules::PosterSlots(index, list, own, cap);
            const auto records = AdRules::RecordsFor(index, list, own, cap);
            // Sizes are asserted first, since the loop below indexes all three results by the
            // length of the expected one.
            ASSERT_EQ(slots.size(), want.size()) << cap;
            ASSERT_EQ(records.size(), want.size()) << cap;
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(slots[i].record, want[i].record) << cap << " " << i;
                EXPECT_EQ(slots[i].slot, want[i].slot) << cap << " " << i;
                EXPECT_EQ(records[i], want[i].record) << cap << " " << i;
            }
        }
    }
    // An identifier without a record still takes a carousel slot; duplicates share one.
    AdMessage m;
    m.ADItemMessages = {item(9), item(7), item(9)};
    // The own app 1 is skipped; 7 takes slot 0, 42 takes slot 1 without a record, and both records
    // of 9 share slot 2. The index is a temporary that is gone after this line; the slots remain
    // usable because they point into m.
    const auto slots = AdRules::PosterSlots(AdRecordIndex(m.ADItemMessages), {7, 1, 42, 9}, 1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].record, &m.ADItemMessages[1]);
    EXPECT_EQ(slots[0].slot, 0);
    EXPECT_EQ(slots[1].record, &m.ADItemMessages[0]);
    EXPECT_EQ(slots[2].record, &m.ADItemMessages[2]);
    EXPECT_EQ(slots[1].slot, 2);
    EXPECT_EQ(slots[2].slot, 2);
}

TEST(AdRules, AFeedAtItsLimitsIsMatchedWhole) {
    // 20,000 records and 100,000 identifiers, nearly all without a record: the few that have one
    // come last, and the records of the last identifier lie at both ends of the feed.
    AdMessage m;
    m.ADItemMessages.push_back(item(5));
    for (AppID id = 100; id < 20099; ++id) m.ADItemMessages.push_back(item(id));
    m.ADItemMessages.push_back(item(5));
    AppIDList list;
    // These identifiers start at 30000, above the highest record identifier 20098, and fill slots
    // 0 to 99996. Then 20098 gets slot 99997, the own app 1 gets none, and 5 gets slot 99998.
    for (AppID id = 0; id < 99997; ++id) list.push_back(30000 + id);
    list.insert(list.end(), {20098, 1, 5});
    const auto slots = AdRules::PosterSlots(AdRecordIndex(m.ADItemMessages), list, 1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].record, &m.ADItemMessages[19999]);
    EXPECT_EQ(slots[0].slot, 99997);
    EXPECT_EQ(slots[1].record, &m.ADItemMessages.front());
    EXPECT_EQ(slots[2].record, &m.ADItemMessages.back());
    EXPECT_EQ(slots[2].slot, 99998);
}

TEST(AdRules, RandomRemovalsAndFrontMovesAsOnAPlainList) {
    // The plain forms: erase at a random index; erase at a random index and insert at the front.
    auto pick = [](const RandomInt& random, size_t size) {
        // Needs a size of at least 1, as the upper bound would otherwise be -1. Both callers keep
        // to that: trimming stops at the latest when the list is empty, and an empty list gets no
        // moves.
        return std::clamp(random(0, static_cast<int>(size)), 0, static_cast<int>(size) - 1);
    };
    auto plainTrim = [&](AppIDList l, int count, const RandomInt& random) {
        // One draw for each removal, over the size left at that moment. TrimRandomly has to use
        // the random source in the same way to give equal lists for equal seeds.
        while (l.size() > static_cast<size_t>(std::max(count, 0)))
            l.erase(l.begin() + pick(random, l.size()));
        return l;
    };
    auto plainMoves = [&](AppIDList l, int count, const RandomInt& random) {
        // Moves are limited to the length of the list, so a count of 50 on eight entries makes
        // eight moves and a negative count none. A move with index 2 turns {1, 2, 3, 4} into {3,
        // 1, 2, 4}.
        const int moves = std::min(std::max(count, 0), static_cast<int>(l.size()));
        for (int i = 0; i < moves; ++i) {
            const int k = pick(random, l.size());
            const AppID id = l[static_cast<size_t>(k)];
            l.erase(l.begin() + k);
            l.insert(l.begin(), id);
        }
        return l;
    };
    struct Case {
        size_t size;
        int count;
    };
    for (Case c : {Case{0, 3}, Case{1, 1}, Case{5, 0}, Case{5, -2}, Case{8, 3}, Case{8, 8}, Case{8, 50},
                   Case{200, 64}, Case{1000, 999}}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.count) + " " + std::to_string(seed));
            AppIDList l;
            // Positions 0, 7, 14 and so on repeat the value 3, so the lists contain duplicates and
            // handling entries by value instead of by position would show.
            for (size_t i = 0; i < c.size; ++i) l.push_back(static_cast<AppID>(i % 7 == 0 ? 3 : i));
            AppIDList trimmed = l, moved = l;
            // Each call gets a fresh source with the same seed; sharing one would let the second
            // call continue where the first stopped.
            AdRules::TrimRandomly(trimmed, c.count, seeded(seed));
            EXPECT_EQ(trimmed, plainTrim(l, c.count, seeded(seed)));
            AdRules::FrontMoveShuffle(moved, c.count, seeded(seed));
            EXPECT_EQ(moved, plainMoves(l, c.count, seeded(seed)));
        }
    }
    // A random source out of range is held to the list, as before.
    AppIDList l = {1, 2, 3, 4};
    // 99 is held to the last index, so each move brings the last entry to the front: {4, 1, 2, 3},
    // {3, 4, 1, 2}, {2, 3, 4, 1}, and the fourth move restores the order. Below, -5 is held to
    // index 0 and the first entry goes twice.
    AdRules::FrontMoveShuffle(l, 4, [](int, int) { return 99; });
    EXPECT_EQ(l, (AppIDList{1, 2, 3, 4}));
    AdRules::TrimRandomly(l, 2, [](int, int) { return -5; });
    EXPECT_EQ(l, (AppIDList{3, 4}));
}

TEST(AdRules, TopStripSelection) {
    const AppID own = 2;
    auto general = [&](AppIDList fixed, int maxNum, std::vector<AdUnitMessage> units) {
        AiAdMessage m;
        m.GeneralMode = true;
        // Type 1 selects the fixed list, 0 the smart one; the smart test further down switches
        // this back to 0.
        m.GeneralAdType = 1;
        m.GeneralFixedAdList = std::move(fixed);
        m.MaxNum = maxNum;
        m.ADUnitMessages = std::move(units);
        return m;
    };
    struct Case {
        std::string what;
        AiAdMessage m;
        AppIDList shown;  // empty = hidden
    };
    // The strip shows in these cases when exactly three units result, taken in list order and not
    // in record order. In "duplicated record" MaxNum 2 takes 3 and 8, and the two records of 3
    // bring the units to three. A list shorter than MaxNum hides the strip.
    std::vector<Case> cases = {
        {"general fixed", general({3, own, 8, 12}, 3, {unit(3), unit(8), unit(12), unit(own)}), {3, 8, 12}},
        {"first three of five",
         general({3, 8, 12, 14, 15}, 3, {unit(15), unit(14), unit(12), unit(8), unit(3)}),
         {3, 8, 12}},
        {"MaxNum 2", general({3, 8, 12}, 2, {unit(3), unit(8), unit(12)}), {}},
        {"MaxNum 4", general({3, 8, 12, 14}, 4, {unit(3), unit(8), unit(12), unit(14)}), {}},
        {"first without a record", general({99, 8, 12}, 3, {unit(8), unit(12)}), {}},
        {"duplicated record", general({3, 8}, 2, {unit(3), unit(3), unit(8)}), {3, 3, 8}},
        {"too few identifiers", general({3, 8}, 3, {unit(3), unit(8)}), {}},
        {"huge MaxNum", general({3, 8, 12}, 2147483647, {unit(3), unit(8), unit(12)}), {}},
    };
    AiAdMessage perApp;
    perApp.GeneralMode = false;
    perApp.Type = 1;
    perApp.MaxNum = 3;
    AdUnitMessage mine = unit(own);
    mine.GoogleFixedAdList = {5, 6, 7};
    AdUnitMessage older = unit(own);
    older.GoogleFixedAdList = {6, 6, 6};
    // The older record's {6, 6, 6} would give a visibly different strip if the first match were
    // used.
    perApp.ADUnitMessages = {older, unit(5), unit(6), unit(7), mine};  // the last matching record counts
    cases.push_back({"per app fixed", perApp, {5, 6, 7}});
    AiAdMessage keepsOwn = perApp;
    // Changing mine here leaves the previous case as it was, because perApp already holds its own
    // copy.
    mine.GoogleFixedAdList = {5, own, 6};  // the own identifier is kept in per-app mode
    keepsOwn.ADUnitMessages = {unit(5), unit(6), mine};
    cases.push_back({"per app keeps own", keepsOwn, {5, own, 6}});
    AiAdMessage noOwn = perApp;
    noOwn.ADUnitMessages = {unit(5), unit(6), unit(7)};
    cases.push_back({"per app without own record", noOwn, {}});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = AdRules::SelectTopStrip(c.m, ExportType::GoogleFree, own, seeded(1));
        EXPECT_EQ(s.shown(), !c.shown.empty());
        if (!c.shown.empty()) EXPECT_EQ(ids(s.units), c.shown);
    }

    // Smart lists are shuffled (own removed in general mode) and keep their entries.
    AiAdMessage smart = general({}, 3, {unit(3), unit(8), unit(12)});
    smart.GeneralAdType = 0;
    smart.GeneralSmartAdList = {3, own, 8, 12};
    std::set<AppIDList> orders;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        auto s = AdRules::SelectTopStrip(smart, ExportType::GoogleFree, own, seeded(seed));
        ASSERT_TRUE(s.shown());
        AppIDList sorted = ids(s.units);
        std::sort(sorted.begin(), sorted.end());
        // Sorted before comparing, since the shuffle may change the order but not the members. The
        // unsorted order goes into orders, which must end up with more than one.
        EXPECT_EQ(sorted, (AppIDList{3, 8, 12}));
        orders.insert(ids(s.units));
    }
    EXPECT_GT(orders.size(), 1u);

    // Per-app lists follow the build.
    AiAdMessage builds = perApp;
    AdUnitMessage all = unit(own);
    all.AmazonFixedAdList = {5, 6, 7};
    all.AppleSmartAdList = {5, 6, 7};
    // The own record has an Amazon fixed list and an Apple smart list, nothing else. With Type 1
    // Amazon shows and Huawei finds an empty list; Apple shows once Type is 0.
    builds.ADUnitMessages = {all, unit(5), unit(6), unit(7)};
    EXPECT_TRUE(AdRules::SelectTopStrip(builds, ExportType::AmazonPaid, own, seeded(1)).shown());
    EXPECT_FALSE(AdRules::SelectTopStrip(builds, ExportType::HuaWeiFree, own, seeded(1)).shown());
    builds.Type = 0;  // smart lists
    EXPECT_TRUE(AdRules::SelectTopStrip(builds, ExportType::ApplePay, own, seeded(1)).shown());
}

TEST(AdRules, StoreLinksByBuild) {
    AdItemMessage i = item(5);
    AdUnitMessage u = unit(5);
    u.AmazonAdd = "https://a.test/u";
    u.HuaWeiAdd = "https://h.test/u";
    EXPECT_EQ(AdRules::ItemStoreLink(i, ExportType::GoogleFree), i.GoogleAdd);
    EXPECT_EQ(AdRules::ItemStoreLink(i, ExportType::AmazonPaid), i.AmazonAdd);
    EXPECT_EQ(AdRules::ItemStoreLink(i, ExportType::HuaWeiFree), i.HuaWeiAdd);
    // item() does fill AppleAdd, yet the Apple build gets an empty link here.
    EXPECT_EQ(AdRules::ItemStoreLink(i, ExportType::ApplePay), "");
    EXPECT_EQ(AdRules::UnitStoreLink(u, ExportType::GooglePaid), u.GoogleAdd);
    EXPECT_EQ(AdRules::UnitStoreLink(u, ExportType::AmazonFree), "https://a.test/u");
    EXPECT_EQ(AdRules::UnitStoreLink(u, ExportType::HuaWeiPaid), "https://h.test/u");
    EXPECT_EQ(AdRules::UnitStoreLink(u, ExportType::ApplePay), "");
}

TEST(AdNet, OnlyHttpsIsFetched) {
    struct Case {
        std::string url;
        bool allowLocal;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"https://ads.test/ad2/AdConfig.json?t=0.5", false, true},
        {"http://ads.test/ad2/AdConfig.json", false, false},
        {"http://ads.test/ad2/AdConfig.json", true, false},  // the test switch covers 127.0.0.1 only
        {"http://127.0.0.1:8080/ad2/AdConfig.json", false, false},
        {"http://127.0.0.1:8080/ad2/AdConfig.json", true, true},
        {"http://127.0.0.1.evil.test/ad2/", true, false},
        {"file:///etc/passwd", true, false},
        {"ftp://ads.test/x", false, false},
        {"", false, false},
        {"/ad2/AdConfig.json", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // CheckFetchUrl returns an empty text for an accepted address and otherwise the reason,
        // which is printed if the check fails.
        EXPECT_EQ(AdNet::CheckFetchUrl(c.url, c.allowLocal).empty(), c.ok)
            << AdNet::CheckFetchUrl(c.url, c.allowLocal);
    }
}

TEST(AdFeeds, ReadsRecordsWithDefaultsForMissingKeys) {
    // Colour parts are clamped to 0..255, so 300 becomes 255 and -4 becomes 0, and the missing "a"
    // reads as 0. Unknown keys are passed over whatever their value, even null.
    auto m = ReadAdMessage(R"({"Type": 1, "PosterNum": 5, "BGColor": {"r": 300, "g": -4, "b": 7},
        "PosterList": [1, 2], "ADItemMessages": [{"AppID": 3, "RandomAd": true, "GoogleAdd": "https://g/3",
        "IconAdTexName": "i3", "Unknown": [1]}], "Extra": null})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Type, 1);
    EXPECT_EQ(m->PosterNum, 5);
    EXPECT_EQ(m->BGColor.r, 255);
    EXPECT_EQ(m->BGColor.g, 0);
    EXPECT_EQ(m->BGColor.b, 7);
    EXPECT_EQ(m->BGColor.a, 0);
    EXPECT_EQ(m->PosterList, (AppIDList{1, 2}));
    EXPECT_TRUE(m->GoogleList.empty());
    ASSERT_EQ(m->ADItemMessages.size(), 1u);
    EXPECT_EQ(m->ADItemMessages[0].AppID, 3);
    EXPECT_TRUE(m->ADItemMessages[0].RandomAd);
    EXPECT_FALSE(m->ADItemMessages[0].RandomAdPoster);
    EXPECT_EQ(m->ADItemMessages[0].IconAdTexName, "i3");

    // The general mode keys begin with an underscore in the feed, unlike MaxNum and the fields
    // they are read into.
    auto t = ReadAiAdMessage(R"({"MaxNum": 3, "_GeneralMode": true, "_GeneralFixedAdList": [3, 8],
        "ADUnitMessages": [{"AppID": 3, "iconName": "x", "GoogleFixedAdList": [1]}]})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->MaxNum, 3);
    EXPECT_TRUE(t->GeneralMode);
    EXPECT_EQ(t->GeneralFixedAdList, (AppIDList{3, 8}));
    EXPECT_TRUE(t->GeneralSmartAdList.empty());
    ASSERT_EQ(t->ADUnitMessages.size(), 1u);
    EXPECT_EQ(t->ADUnitMessages[0].GoogleFixedAdList, AppIDList{1});
    // Keys are case-sensitive: "type" is not "Type".
    EXPECT_EQ(ReadAdMessage(R"({"type": 4})")->Type, 0);
}

TEST(AdFeeds, UnreadableFeedsGiveNoRecord) {
    // One wrong value anywhere refuses the whole feed; nothing is converted or skipped. 1.5 and
    // true are not taken as integers, 4294967296 does not fit 32 bits, and null is no empty list,
    // although a missing list is. The deeply nested last text must end in an error as well.
    const std::vector<std::string> bad = {
        "",
        "garbage",
        "{",
        "[]",
        "42",
        "null",
        R"("text")",
        R"({"Type": "1"})",
        R"({"Type": 1.5})",
        R"({"Type": true})",
        R"({"PosterNum": 4294967296})",
        R"({"PosterList": [1, "2"]})",
        R"({"PosterList": {"a": 1}})",
        R"({"PosterList": null})",
        R"({"ADItemMessages": [1]})",
        R"({"ADItemMessages": [{"AppID": "x"}]})",
        R"({"ADItemMessages": [{"RandomAd": 1}]})",
        R"({"ADItemMessages": [{"GoogleAdd": 5}]})",
        R"({"BGColor": [1, 2, 3]})",
        R"({"BGColor": {"r": "red"}})",
        std::string(100000, '['),
    };
    for (const auto& text : bad) {
        // Keeps the trace short for the text of 100,000 brackets.
        SCOPED_TRACE(text.substr(0, 60));
        std::string error;
        EXPECT_FALSE(ReadAdMessage(text, &error));
        EXPECT_FALSE(error.empty());
    }
    for (const std::string text :
         {R"({"MaxNum": "3"})", R"({"_GeneralMode": 1})", R"({"_GeneralFixedAdList": [[1]]})",
          R"({"ADUnitMessages": [{"iconName": []}]})", "{\"MaxNum\": 3"}) {
        SCOPED_TRACE(text);
        // The error argument may be left out; the strip's reader is as strict as the one above,
        // also inside nested lists and unit records.
        EXPECT_FALSE(ReadAiAdMessage(text));
    }
}

}  // namespace
}  // namespace game
