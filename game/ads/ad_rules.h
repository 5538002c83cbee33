// The advert rules as plain functions: server roots by build and country, request and picture
// addresses, the lists the button, panel and top strip show, and the store link of a build.
// Counts from a feed are clamped (0..kMaxCount) and never drive a loop past the list they index.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ad_record_index.h"
#include "game/ads/ad_records.h"
#include "game/framework/managers/build_types.h"

namespace game::AdRules {

inline constexpr int kMaxCount = 64;  // largest count taken from a feed, and most items placed

// Uniform integer in [min, max) (max excluded); min when max <= min.
using RandomInt = std::function<int(int min, int max)>;

int ClampCount(int n);

// The advert hosts of the builds (scheme and host, no trailing slash); "" = none configured.
struct Hosts {
    std::string google, amazon, huawei, appleChina, apple;
    std::string defaultHost;  // the root before the first choice
};

// The host of a build: Google builds, Amazon builds, HuaWei builds, and on ApplePay the China
// host exactly when the country code is "CN", else the international one. Nothing for an export
// type outside the table (the roots stay as they are).
std::optional<std::string> HostFor(ExportType type, std::string_view countryCode, const Hosts& hosts);
// host + "/ad2/" (button and panel feed), host + "/adtop/" (top strip), host + "/AD/" (default);
// "" for an empty host.
std::string AdRootOf(const std::string& host);
std::string TopRootOf(const std::string& host);
std::string DefaultRootOf(const std::string& host);

// The decimal text of a cache-buster number in [0, 1], and root + file + "?t=" + that text.
std::string CacheBusterText(float t);
std::string RequestAddress(const std::string& root, std::string_view file, float t);

// "" when a feed's picture name can be one path segment, else the reason it is refused.
std::string CheckPictureName(std::string_view name);
// root + "Texture/" + the percent-encoded name + extension (".png" or ".jpg"); nothing (and the
// reason in `error`) for a refused name.
std::optional<std::string> PictureAddress(const std::string& root, std::string_view name,
                                          std::string_view extension, std::string* error = nullptr);

// Random mode ("AdConfig.json" with a Type other than 0).
struct RandomLists {
    int posterMaxNum = 0;            // the feed's PosterNum, clamped
    bool built = false;              // false: PosterNum was 3 or less; no list is built or replaced
    AppIDList posters;               // the stored poster list
    int maxNum = 0;                  // the build's icon count, clamped
    AppIDList icons;                 // the stored icon list
    std::optional<AppID> buttonApp;  // the button's app; none when no app qualifies
};
RandomLists BuildRandomLists(const AdMessage& m, ExportType type, AppID own, const RandomInt& random);
// Fixed mode: PosterList[0], or [1] when [0] is the own app; none when the list cannot say.
std::optional<AppID> FixedButtonApp(const AdMessage& m, AppID own);
// The fixed-mode icon list of the build (GoogleList, AmazonList, HuaWeiList or AppleList).
const AppIDList& StoreList(const AdMessage& m, ExportType type);
// The panel's posters from a copy of `list`: the own app removed, then one last entry dropped
// when it is still longer than PosterNum.
AppIDList PanelPosters(AppIDList list, AppID own, int posterNum);
// The records shown for a list, in list order, every record carrying an identifier once per
// occurrence; the own app skipped; at most `cap` records.
std::vector<const AdItemMessage*> RecordsFor(const AdRecordIndex& records, const AppIDList& list, AppID own,
                                             size_t cap = kMaxCount);
std::vector<const AdItemMessage*> RecordsFor(const AdMessage& m, const AppIDList& list, AppID own,
                                             size_t cap = kMaxCount);
// The panel's posters: each record shown for the list (as RecordsFor) with its carousel slot.
// Every identifier other than the own app takes the next slot, also one without a record; the
// records of one identifier share its slot.
struct PosterSlot {
    const AdItemMessage* record;
    int slot;
};
std::vector<PosterSlot> PosterSlots(const AdRecordIndex& records, const AppIDList& list, AppID own,
                                    size_t cap = kMaxCount);

// Moves `count` (clamped to the list's length) random entries to the front, one after another.
void FrontMoveShuffle(AppIDList& list, int count, const RandomInt& random);
// Removes random entries until at most `count` are left.
void TrimRandomly(AppIDList& list, int count, const RandomInt& random);

// The top strip ("AdTopConfig.json").
struct TopSelection {
    int maxNum = 0;
    AppIDList appIds;
    std::vector<AdUnitMessage> units;  // UnitList
    bool shown() const { return units.size() == 3; }
};
TopSelection SelectTopStrip(const AiAdMessage& m, ExportType type, AppID own, const RandomInt& random);

// The store link a tap opens on the build; "" on ApplePay (the number lock is shown instead).
const std::string& ItemStoreLink(const AdItemMessage& m, ExportType type);
const std::string& UnitStoreLink(const AdUnitMessage& m, ExportType type);

}  // namespace game::AdRules
