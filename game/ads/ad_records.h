// The records of the two advert feeds ("AdConfig.json" for the advert button and panel,
// "AdTopConfig.json" for the top strip) and their readers. Keys are the field names exactly;
// a missing key keeps the construction value; any parse error or a value of the wrong JSON type
// makes the whole feed unreadable (no record), so a stored record is never half replaced.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using AppID = int32_t;
using AppIDList = std::vector<AppID>;

// Four 8-bit channels; values outside 0..255 in a feed are clamped when read.
struct BGColor {
    int r = 0, g = 0, b = 0, a = 0;
};

// One promoted app of "AdConfig.json".
struct AdItemMessage {
    int32_t AppID = 0;
    int32_t SortID = 0;
    bool RandomAd = false;
    bool RandomAdPoster = false;
    std::string IconChineseName, IconEnglishName;
    std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd, OthersAdd;
    std::string TitleButtonTexNameEn, TitleButtonTexNameCn, BigAdTexName, IconAdTexName;
    int32_t BigAdTexHeightEn = 0, BigAdTexHeightCn = 0, IconAdTexHeightEn = 0, IconAdTexHeightCn = 0;
};

// "AdConfig.json".
struct AdMessage {
    int32_t Type = 0;  // 0: fixed mode; anything else: random mode
    game::BGColor BGColor;
    int32_t PosterNum = 0;
    int32_t AppMaxNum = 0, GoogleMaxNum = 0, AmazonMaxNum = 0, HuaWeiMaxNum = 0, OthersMaxNum = 0;
    AppIDList PosterList, GoogleList, AppleList, AmazonList, HuaWeiList, OthersList;
    std::vector<AdItemMessage> ADItemMessages;
};

// One app of "AdTopConfig.json".
struct AdUnitMessage {
    int32_t AppID = 0;
    int32_t SortID = 0;
    std::string ChineseName, EnglishName;
    std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd;
    std::string iconName;
    AppIDList GoogleSmartAdList, GoogleFixedAdList, AmazonSmartAdList, AmazonFixedAdList, HuaWeiSmartAdList,
        HuaWeiFixedAdList, AppleSmartAdList, AppleFixedAdList;
};

// "AdTopConfig.json".
struct AiAdMessage {
    int32_t Type = 0;  // per-app mode: 0 shuffles the smart list, else the fixed list in order
    game::BGColor BGColor;
    int32_t MaxNum = 0;
    bool GeneralMode = false;
    int32_t GeneralAdType = 0;  // general mode: 0 shuffles the smart list, else the fixed list
    AppIDList GeneralFixedAdList, GeneralSmartAdList;
    std::vector<AdUnitMessage> ADUnitMessages;
};

// The record of a feed text, or nothing when it is unreadable; `error` says why.
std::optional<AdMessage> ReadAdMessage(std::string_view text, std::string* error = nullptr);
std::optional<AiAdMessage> ReadAiAdMessage(std::string_view text, std::string* error = nullptr);

}  // namespace game
