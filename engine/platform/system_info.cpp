/*
 * Works out the user's language and region from locale text and checks the network interfaces.
 * SystemInfo::locale() finds the text, parseLocale() splits it, and languageFromLocale() maps the
 * parts through the language table, with Chinese decided separately by script and region. A
 * language set by the caller bypasses all of this.
 */
#include "engine/platform/system_info.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct LanguageEntry {
    SystemLanguage language;
    const char* name;
    const char* code;  // ISO 639-1
};

// An empty code marks entries that the lookup by code skips: the two Chinese variants need a
// script or region, and Unknown is the fallback.
constexpr std::array<LanguageEntry, 12> kLanguages{{
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Danish, "Danish", "da"},
}};

std::string lower(std::string_view s) {
    std::string out;
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 0x7f can be.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct LocaleParts {
    std::string language, script, region;  // lower, lower, upper
};

// "zh_CN.UTF-8@euro", "zh-Hant-TW", "en_US" → parts.
LocaleParts parseLocale(std::string_view locale) {
    LocaleParts parts;
    // Cuts off encoding and modifier: "zh_CN.UTF-8@euro" becomes "zh_CN". With neither present,
    // find_first_of gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // With <= an empty locale still yields one empty piece. "zh-Hant-TW" gives "zh", "Hant" and
    // "TW"; the last piece sets start to size + 1, which ends the loop.
    while (start <= locale.size()) {
        size_t sep = locale.find_first_of("_-", start);
        if (sep == std::string_view::npos) sep = locale.size();
        pieces.push_back(locale.substr(start, sep - start));
        start = sep + 1;
    }
    if (pieces.empty()) return parts;
    parts.language = lower(pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i) {
        std::string_view p = pieces[i];
        // Later pieces are told apart by length alone, four letters for a script and two for a
        // region, and the first of each wins. The "419" in "es-419" fits neither and is ignored.
        if (p.size() == 4 && parts.script.empty()) {
            parts.script = lower(p);
        } else if (p.size() == 2 && parts.region.empty()) {
            for (char c : p) parts.region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

}  // namespace

const char* systemLanguageName(SystemLanguage language) {
    for (const auto& e : kLanguages) {
        if (e.language == language) return e.name;
    }
    return "Unknown";
}

std::optional<SystemLanguage> systemLanguageFromName(std::string_view name) {
    std::string n = lower(name);
    for (const auto& e : kLanguages) {
        if (lower(e.name) == n) return e.language;
    }
    return std::nullopt;
}

SystemLanguage languageFromLocale(std::string_view locale) {
    LocaleParts p = parseLocale(locale);
    if (p.language == "zh") {
        // Script is tested before region because it states the writing directly: "zh-Hans-HK" is
        // Simplified although HK alone means Traditional.
        if (p.script == "hans") return SystemLanguage::ChineseSimplified;
        if (p.script == "hant") return SystemLanguage::ChineseTraditional;
        if (p.region == "CN" || p.region == "SG") return SystemLanguage::ChineseSimplified;
        if (p.region == "TW" || p.region == "HK" || p.region == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    for (const auto& e : kLanguages) {
        if (e.code[0] && p.language == e.code) return e.language;
    }
    return SystemLanguage::Unknown;
}

std::string regionFromLocale(std::string_view locale) { return parseLocale(locale).region; }

const char* runtimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IPhone:
            return "iphone";
        case RuntimePlatform::Other:
            break;
    }
    return "other";
}

std::string SystemInfo::locale() const {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string found;
        // SDL ends the list with an entry whose language is null, so an empty list is caught here
        // too. The country may be null as well, which leaves just "en" instead of "en_US".
        if (list[0].language) {
            found = list[0].language;
            if (list[0].country) found += std::string("_") + list[0].country;
        }
        // The list is one allocation, strings included, so found must hold copies before this.
        SDL_free(list);
        if (!found.empty()) return found;
    }
    // In POSIX order of precedence; a variable set to empty counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

SystemLanguage SystemInfo::language() const {
    if (languageOverride_) return *languageOverride_;
    return languageFromLocale(locale());
}

bool SystemInfo::anyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
