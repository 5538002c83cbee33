// Fuzz target for the two advert feed readers and the rules that run on what they read: any
// input must either be refused or give records the rules handle without a crash or a long loop.
// Inputs up to the download's limit for a feed (fuzz/run_fuzz.sh gives libFuzzer that -max_len).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ads/ad_net.h"
#include "game/ads/ad_records.h"
#include "game/ads/ad_rules.h"

namespace {

// A small deterministic generator: the fuzzer's input decides everything.
struct Lcg {
    uint32_t s;
    int operator()(int min, int max) {
        s = s * 1664525u + 1013904223u;
        return max <= min ? min : min + static_cast<int>(s % static_cast<uint32_t>(max - min));
    }
};

void exercise(const game::AdMessage& m, uint32_t seed) {
    using namespace game;
    for (int t = 0; t <= 6; ++t) {
        const auto type = static_cast<ExportType>(t);
        Lcg lcg{seed + static_cast<uint32_t>(t)};
        AdRules::RandomInt random = [&lcg](int a, int b) { return lcg(a, b); };
        const AppID own = m.ADItemMessages.empty() ? 0 : m.ADItemMessages.front().AppID;
        AdRules::RandomLists l = AdRules::BuildRandomLists(m, type, own, random);
        AdRules::RecordsFor(m, AdRules::PanelPosters(l.posters, own, m.PosterNum), own);
        AdRules::RecordsFor(m, l.icons, own);
        AdRules::FixedButtonApp(m, own);
        AdRules::RecordsFor(m, AdRules::PanelPosters(m.PosterList, own, m.PosterNum), own);
        AdRules::RecordsFor(m, AdRules::StoreList(m, type), own);
    }
    for (const AdItemMessage& item : m.ADItemMessages) {
        AdRules::PictureAddress("https://h/ad2/", item.IconAdTexName, ".png");
        AdRules::PictureAddress("https://h/ad2/", item.BigAdTexName, ".jpg");
        AdRules::PictureAddress("https://h/ad2/", item.TitleButtonTexNameEn, ".png");
    }
}

void exercise(const game::AiAdMessage& m, uint32_t seed) {
    using namespace game;
    for (int t = 0; t <= 6; ++t) {
        Lcg lcg{seed ^ static_cast<uint32_t>(t)};
        AdRules::RandomInt random = [&lcg](int a, int b) { return lcg(a, b); };
        const AppID own = m.ADUnitMessages.empty() ? 0 : m.ADUnitMessages.back().AppID;
        AdRules::TopSelection s = AdRules::SelectTopStrip(m, static_cast<ExportType>(t), own, random);
        for (const AdUnitMessage& u : s.units)
            AdRules::PictureAddress("https://h/adtop/", u.iconName, ".png");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > game::AdNet::kFeedMaxBytes) return 0;  // refused by the download, never read
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const uint32_t seed = size > 0 ? data[0] : 0;
    if (auto m = game::ReadAdMessage(text)) exercise(*m, seed);
    if (auto m = game::ReadAiAdMessage(text)) exercise(*m, seed);
    return 0;
}
