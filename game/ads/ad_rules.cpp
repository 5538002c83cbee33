/*
 * Turns parsed feed records, the export type and the own app's identifier into the lists to show,
 * and turns hosts and names into addresses. No call leaves state behind, and chance comes in only
 * through the caller's RandomInt, so a scripted source gives repeatable lists. BuildRandomLists
 * filters, trims and shuffles for random mode, while FixedButtonApp and StoreList read the feed's
 * own lists for fixed mode. RecordsFor and PosterSlots then turn identifiers into records;
 * SelectTopStrip does the whole path for the strip in one call.
 */
#include "game/ads/ad_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/url_text.h"
#include "game/ads/ranked_slots.h"

namespace game::AdRules {
namespace {

// An index into `size` entries. The clamp holds the result in 0..size-1 even if the source returns
// its upper bound, so callers can index without a check; size 0 gives 0 without a draw.
int pick(const RandomInt& random, size_t size) {
    if (size == 0) return 0;
    const int n = static_cast<int>(size);
    return std::clamp(random(0, n), 0, n - 1);
}

bool isGoogle(ExportType t) { return t == ExportType::GoogleFree || t == ExportType::GooglePaid; }
bool isAmazon(ExportType t) { return t == ExportType::AmazonFree || t == ExportType::AmazonPaid; }
bool isHuaWei(ExportType t) { return t == ExportType::HuaWeiFree || t == ExportType::HuaWeiPaid; }

// An empty host must stay empty: adding the path would give "/ad2/", which no longer reads as "no
// server".
std::string withPath(const std::string& host, const char* path) {
    return host.empty() ? std::string() : host + path;
}

}  // namespace

int ClampCount(int n) { return std::clamp(n, 0, kMaxCount); }

// A known build without a configured host returns an empty string, which is a result; only nullopt
// means "leave the roots alone".
std::optional<std::string> HostFor(ExportType type, std::string_view countryCode, const Hosts& hosts) {
    if (isGoogle(type)) return hosts.google;
    if (isAmazon(type)) return hosts.amazon;
    if (isHuaWei(type)) return hosts.huawei;
    if (type == ExportType::ApplePay) return countryCode == "CN" ? hosts.appleChina : hosts.apple;
    return std::nullopt;
}

std::string AdRootOf(const std::string& host) { return withPath(host, "/ad2/"); }
std::string TopRootOf(const std::string& host) { return withPath(host, "/adtop/"); }
std::string DefaultRootOf(const std::string& host) { return withPath(host, "/AD/"); }

// to_chars ignores the locale, so the separator is always a point. The clamp also bounds the
// length: in fixed notation even the smallest positive float takes fewer than 50 characters, which
// fits the buffer.
std::string CacheBusterText(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string RequestAddress(const std::string& root, std::string_view file, float t) {
    return root + std::string(file) + "?t=" + CacheBusterText(t);
}

// The length is counted in bytes, before escaping. ".." is refused anywhere, so "a..b" fails as
// well as "..".
std::string CheckPictureName(std::string_view name) {
    if (name.empty()) return "empty picture name";
    if (name.size() > 256) return "picture name too long";
    for (std::string_view bad : {"/", "\\", "..", "?", "#"})
        if (name.find(bad) != std::string_view::npos) return "picture name has \"" + std::string(bad) + "\"";
    // The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would
    // otherwise be negative and count as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "picture name has a control character";
    return {};
}

// `error` is written only on refusal, so after a success it still holds whatever the caller had in
// it. The extension is appended as given, without escaping.
std::optional<std::string> PictureAddress(const std::string& root, std::string_view name,
                                          std::string_view extension, std::string* error) {
    std::string why = CheckPictureName(name);
    if (!why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    return root + "Texture/" + engine::urlEscape(name) + std::string(extension);
}

// Example: {A,B,C} with count 2 and draws 2, 1 moves C to the front, giving {C,A,B}, then the
// entry now at index 1, giving {A,C,B}.
void FrontMoveShuffle(AppIDList& list, int count, const RandomInt& random) {
    const size_t n = list.size();
    const size_t moves = std::min(static_cast<size_t>(std::max(count, 0)), n);
    if (moves == 0) return;
    // The list sits behind `moves` front slots; each move fills the next front slot leftwards, so
    // the moved entry comes first, as if erased and inserted at the front. The front slots not
    // filled yet all lie before the list and count as taken, so the k-th entry of the list is the
    // taken slot k + (those slots). Each slot is filled once, so those still taken at the end
    // hold the list. The moves are drawn first (the draws do not depend on the list) so that the
    // searches run back to back, and the moved entries are read after all of them.
    std::vector<AppID> slots(moves + n);
    std::copy(list.begin(), list.end(), slots.begin() + static_cast<std::ptrdiff_t>(moves));
    std::vector<size_t> from(moves);  // per front slot, the slot its entry came from
    // For the example the slots are {_,_,A,B,C}: draw 2 at front 1 becomes rank 4 and draw 1 at
    // front 0 becomes rank 2.
    for (size_t front = moves; front-- > 0;) from[front] = static_cast<size_t>(pick(random, n)) + front + 1;
    RankedSlots taken(slots.size());
    for (size_t front = moves; front-- > 0;) from[front] = taken.freeKth(from[front]);
    // Must run from right to left like the moves: a later move may take an entry that an earlier
    // one put into a front slot, so that slot has to be filled before it is read.
    for (size_t front = moves; front-- > 0;) slots[front] = slots[from[front]];
    list.clear();
    taken.forEachTaken([&](size_t slot) { list.push_back(slots[slot]); });
}

// The remaining entries keep their order. Each draw is over the entries still left, so none is
// removed twice; a negative count empties the list.
void TrimRandomly(AppIDList& list, int count, const RandomInt& random) {
    const size_t keep = static_cast<size_t>(std::max(count, 0));
    if (list.size() <= keep) return;
    RankedSlots left(list.size());
    for (size_t size = list.size(); size > keep; --size)
        left.freeKth(static_cast<size_t>(pick(random, size)));
    size_t out = 0;
    // Compacts in place. This relies on the slots being visited in ascending order, so that `out`
    // never passes the slot being read.
    left.forEachTaken([&](size_t slot) { list[out++] = list[slot]; });
    list.resize(out);
}

// The poster count decides everything: at 3 or less the icon list is not built either, and maxNum
// stays 0. Trimming comes before shuffling, so the shuffle only orders the entries that were kept.
RandomLists BuildRandomLists(const AdMessage& m, ExportType type, AppID own, const RandomInt& random) {
    RandomLists out;
    out.posterMaxNum = ClampCount(m.PosterNum);
    AppIDList posters;
    for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
    if (out.posterMaxNum <= 3) {
        out.buttonApp = 0;  // no list: the button only shows a record carrying the identifier 0
        return out;
    }
    out.built = true;
    TrimRandomly(posters, out.posterMaxNum, random);
    FrontMoveShuffle(posters, out.posterMaxNum, random);
    out.posters = posters;
    if (!out.posters.empty()) out.buttonApp = out.posters.front();

    // The Apple link and count are the default for every type that the three tests below do not
    // match. An app without a link for the build's store cannot become an icon.
    const std::string AdItemMessage::*link = &AdItemMessage::AppleAdd;
    int maxNum = m.AppMaxNum;
    if (isGoogle(type))
        link = &AdItemMessage::GoogleAdd, maxNum = m.GoogleMaxNum;
    else if (isAmazon(type))
        link = &AdItemMessage::AmazonAdd, maxNum = m.AmazonMaxNum;
    else if (isHuaWei(type))
        link = &AdItemMessage::HuaWeiAdd, maxNum = m.HuaWeiMaxNum;
    out.maxNum = ClampCount(maxNum);
    AppIDList icons;
    for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAd && !(item.*link).empty()) icons.push_back(item.AppID);
    if (auto it = std::find(icons.begin(), icons.end(), own); it != icons.end()) icons.erase(it);
    TrimRandomly(icons, out.maxNum, random);
    FrontMoveShuffle(icons, out.maxNum, random);
    out.icons = icons;
    return out;
}

// With own app 7, {7,9} gives 9, {9,7} gives 9 and {7} gives none.
std::optional<AppID> FixedButtonApp(const AdMessage& m, AppID own) {
    const AppIDList& p = m.PosterList;
    if (p.empty()) return std::nullopt;
    if (p[0] != own) return p[0];
    if (p.size() > 1) return p[1];
    return std::nullopt;
}

// The reference points into `m` and is valid only as long as that record is.
const AppIDList& StoreList(const AdMessage& m, ExportType type) {
    if (isGoogle(type)) return m.GoogleList;
    if (isAmazon(type)) return m.AmazonList;
    if (isHuaWei(type)) return m.HuaWeiList;
    return m.AppleList;
}

// At most one entry is dropped: five entries against a posterNum of 2 leave four. The comparison
// is signed, since a negative posterNum converted to size_t would become huge.
AppIDList PanelPosters(AppIDList list, AppID own, int posterNum) {
    list.erase(std::remove(list.begin(), list.end(), own), list.end());
    // A negative count from the feed must not drop from an empty list.
    if (!list.empty() && static_cast<long long>(list.size()) > posterNum) list.pop_back();
    return list;
}

// The cap is tested before each push, so a cap of 0 gives an empty result.
std::vector<const AdItemMessage*> RecordsFor(const AdRecordIndex& records, const AppIDList& list, AppID own,
                                             size_t cap) {
    std::vector<const AdItemMessage*> out;
    for (AppID id : list) {
        if (id == own) continue;
        for (const AdItemMessage* item : records.Of(id)) {
            if (out.size() >= cap) return out;
            out.push_back(item);
        }
    }
    return out;
}

std::vector<const AdItemMessage*> RecordsFor(const AdMessage& m, const AppIDList& list, AppID own,
                                             size_t cap) {
    return RecordsFor(AdRecordIndex(m.ADItemMessages), list, own, cap);
}

// Example: with own app 7, the list {7,9,5}, no record for 9 and two for 5, both records of 5 get
// slot 1, and slot 0 stays empty.
std::vector<PosterSlot> PosterSlots(const AdRecordIndex& records, const AppIDList& list, AppID own,
                                    size_t cap) {
    std::vector<PosterSlot> out;
    int slot = -1;
    for (AppID id : list) {
        if (id == own) continue;
        ++slot;
        for (const AdItemMessage* item : records.Of(id)) {
            if (out.size() >= cap) return out;
            out.push_back({item, slot});
        }
    }
    return out;
}

// The own app is removed in general mode only; in per-app mode its record supplies the list, and
// without such a record the selection stays empty. A smart list is shuffled over its full length.
TopSelection SelectTopStrip(const AiAdMessage& m, ExportType type, AppID own, const RandomInt& random) {
    TopSelection out;
    out.maxNum = ClampCount(m.MaxNum);
    if (m.GeneralMode) {
        const bool smart = m.GeneralAdType == 0;
        out.appIds = smart ? m.GeneralSmartAdList : m.GeneralFixedAdList;
        out.appIds.erase(std::remove(out.appIds.begin(), out.appIds.end(), own), out.appIds.end());
        if (smart) FrontMoveShuffle(out.appIds, static_cast<int>(out.appIds.size()), random);
    } else {
        const AdUnitMessage* mine = nullptr;
        for (const AdUnitMessage& u : m.ADUnitMessages)
            if (u.AppID == own) mine = &u;  // the last match counts
        if (mine) {
            const bool smart = m.Type == 0;
            const AppIDList* list = nullptr;
            if (isGoogle(type))
                list = smart ? &mine->GoogleSmartAdList : &mine->GoogleFixedAdList;
            else if (isAmazon(type))
                list = smart ? &mine->AmazonSmartAdList : &mine->AmazonFixedAdList;
            else if (isHuaWei(type))
                list = smart ? &mine->HuaWeiSmartAdList : &mine->HuaWeiFixedAdList;
            else
                list = smart ? &mine->AppleSmartAdList : &mine->AppleFixedAdList;
            out.appIds = *list;
            if (smart) FrontMoveShuffle(out.appIds, static_cast<int>(out.appIds.size()), random);
        }
    }
    // Units are filled only when the list has at least maxNum entries, which also keeps the index
    // below in range. With MaxNum 3 and {4,5,6}, one record each gives three units; if 5 has no
    // record there are two, and shown() is false.
    if (out.maxNum > 0 && out.appIds.size() >= static_cast<size_t>(out.maxNum)) {
        for (int i = 0; i < out.maxNum; ++i)
            for (const AdUnitMessage& u : m.ADUnitMessages)
                if (u.AppID == out.appIds[static_cast<size_t>(i)]) out.units.push_back(u);
    }
    return out;
}

// `none` is static so that the returned reference stays valid after the call; the other results
// live as long as the record.
const std::string& ItemStoreLink(const AdItemMessage& m, ExportType type) {
    static const std::string none;
    if (isGoogle(type)) return m.GoogleAdd;
    if (isAmazon(type)) return m.AmazonAdd;
    if (isHuaWei(type)) return m.HuaWeiAdd;
    return none;
}

const std::string& UnitStoreLink(const AdUnitMessage& m, ExportType type) {
    static const std::string none;
    if (isGoogle(type)) return m.GoogleAdd;
    if (isAmazon(type)) return m.AmazonAdd;
    if (isHuaWei(type)) return m.HuaWeiAdd;
    return none;
}

}  // namespace game::AdRules
