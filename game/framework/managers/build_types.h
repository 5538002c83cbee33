// The build's configuration types, set on the application root's template: which store build this
// is, where scenes and templates come from, and the game mode the level managers read.
#pragma once
#include <array>
#include <cstdint>

#include "engine/data/field_codec.h"

namespace game {

enum class ExportType : int32_t {
    GoogleFree,
    GooglePaid,
    AmazonFree,
    AmazonPaid,
    HuaWeiFree,
    HuaWeiPaid,
    ApplePay
};
enum class AssetType : int32_t { Resource, Bundle };
enum class GameMode : int32_t { TestMode, NormalMode };

}  // namespace game

template <>
struct engine::EnumNames<game::ExportType> {
    static constexpr std::array names{"GoogleFree", "GooglePaid", "AmazonFree", "AmazonPaid",
                                      "HuaWeiFree", "HuaWeiPaid", "ApplePay"};
};
template <>
struct engine::EnumNames<game::AssetType> {
    static constexpr std::array names{"Resource", "Bundle"};
};
template <>
struct engine::EnumNames<game::GameMode> {
    static constexpr std::array names{"TestMode", "NormalMode"};
};
