// Overrides of the root template's build configuration for test runs: the export type and the
// asset type (applied when the root comes up) and the system language. Set by the command-line
// options --export-type, --asset-type and --language, or directly by tests. --dev turns the
// developer tools on.
#pragma once
#include <optional>
#include <vector>

#include "engine/runner/command_line.h"
#include "game/framework/managers/build_types.h"

namespace game::BuildOverrides {

struct Values {
    std::optional<ExportType> exportType;
    std::optional<AssetType> assetType;
    bool developer = false;  // --dev: the developer tools run whatever the template's _Debug says
};

Values& values();
void clear();

// The options for the runner's table: the three above (names as in the enums: "ApplePay", "Bundle",
// "ChineseSimplified"; an unknown name is a command-line error) and --dev.
std::vector<engine::OptionSpec> options();

}  // namespace game::BuildOverrides
