/*
 * Checks how locale strings turn into a language and a region, and how SystemInfo answers before
 * and after its values are set. The locale functions are tested through a table, the setters on
 * one SystemInfo object whose steps build on each other.
 */
#include "engine/platform/system_info.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemInfo, LocaleTable) {
    using L = SystemLanguage;
    struct Case {
        std::string locale;
        L language;
        std::string region;
    };
    // A four-letter script such as Hans is not a region, so "zh-Hans" gives an empty one. The
    // script outranks the region: HK alone means Traditional, but "zh-Hans-HK" is Simplified and
    // still reports HK. Encoding and "@" suffixes are dropped, and "C" and "POSIX" name no
    // language.
    for (const auto& c : std::vector<Case>{
             {"zh", L::Chinese, ""},
             {"zh_CN.UTF-8", L::ChineseSimplified, "CN"},
             {"zh_SG", L::ChineseSimplified, "SG"},
             {"zh-Hans", L::ChineseSimplified, ""},
             {"zh-Hans-HK", L::ChineseSimplified, "HK"},  // the script decides
             {"zh_TW.UTF-8", L::ChineseTraditional, "TW"},
             {"zh_HK", L::ChineseTraditional, "HK"},
             {"zh_MO", L::ChineseTraditional, "MO"},
             {"zh-Hant", L::ChineseTraditional, ""},
             {"en_US.UTF-8", L::English, "US"},
             {"en", L::English, ""},
             {"de_DE@euro", L::German, "DE"},
             {"ja_JP", L::Japanese, "JP"},
             {"C", L::Unknown, ""},
             {"POSIX", L::Unknown, ""},
             {"", L::Unknown, ""},
         }) {
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(regionFromLocale(c.locale), c.region) << c.locale;
    }
}

TEST(SystemInfo, OverridesWinAndNamesRoundTrip) {
    SystemInfo info;
    info.setLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(info.language(), SystemLanguage::ChineseTraditional);
    // Passing nullopt removes the override, and the language comes from the locale again. The
    // expected value is computed from info.locale(), so the test holds on a machine with any
    // locale.
    info.setLanguage(std::nullopt);
    EXPECT_EQ(info.language(), languageFromLocale(info.locale()));

    EXPECT_EQ(info.country(), "");  // international host until set
    info.setCountry("CN");
    EXPECT_EQ(info.country(), "CN");
    EXPECT_FALSE(info.internetReachable());
    info.setInternetReachable(true);
    EXPECT_TRUE(info.internetReachable());
    EXPECT_STREQ(runtimePlatformName(info.platform()), "other");

    for (auto l : {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::English,
                   SystemLanguage::Unknown}) {
        EXPECT_EQ(systemLanguageFromName(systemLanguageName(l)), l);
    }
    // Names are matched without regard to case; an unknown name gives nullopt, not Unknown, which
    // is a language value with its own name.
    EXPECT_EQ(systemLanguageFromName("chinesesimplified"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(systemLanguageFromName("Klingon"), std::nullopt);
}

}  // namespace
}  // namespace engine
