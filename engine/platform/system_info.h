// What the game asks of the device: language, store country, platform, internet reachability.
// Every answer can be overridden (tests, command-line options).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,             // "zh" with no script or a region not listed below
    ChineseSimplified,   // zh_CN, zh_SG, zh-Hans
    ChineseTraditional,  // zh_TW, zh_HK, zh_MO, zh-Hant
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Russian,
    Danish,
};

const char* systemLanguageName(SystemLanguage language);                      // "ChineseSimplified"
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name);  // case-insensitive name
// A POSIX or BCP 47 locale ("zh_CN.UTF-8", "zh-Hant-TW", "en_US") to its language; Unknown if unparsable.
SystemLanguage languageFromLocale(std::string_view locale);
// The locale's two-letter region in upper case ("zh_CN.UTF-8" → "CN"); "" when it has none.
std::string regionFromLocale(std::string_view locale);

enum class RuntimePlatform { Other, Android, IPhone };
const char* runtimePlatformName(RuntimePlatform platform);  // "other", "android", "iphone"

class SystemInfo {
  public:
    // The user's first preferred locale (SDL_GetPreferredLocales, else LC_ALL, LC_MESSAGES, LANG); "" if
    // none.
    std::string locale() const;
    SystemLanguage language() const;  // the override, else from locale()
    void setLanguage(std::optional<SystemLanguage> language) { languageOverride_ = language; }

    // Store country code, compared exactly by the game ("CN"); "" until set (international host).
    const std::string& country() const { return country_; }
    void setCountry(std::string code) { country_ = std::move(code); }

    RuntimePlatform platform() const { return RuntimePlatform::Other; }  // desktop builds

    bool internetReachable() const { return reachable_; }  // false unless set
    void setInternetReachable(bool reachable) { reachable_ = reachable; }
    // Whether any network interface other than loopback is up with an address (a hint for the runner).
    static bool anyNetworkInterfaceUp();

  private:
    std::optional<SystemLanguage> languageOverride_;
    std::string country_;
    bool reachable_ = false;
};

}  // namespace engine
