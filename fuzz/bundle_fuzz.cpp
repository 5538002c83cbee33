// Fuzz target for asset bundles: any bytes must either be refused as unreadable or open as an
// archive whose every entry the game's asset lookup reads (sounds decoded, templates parsed)
// or refuses with a message.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/bundle.h"
#include "game/framework/managers/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const engine::Bytes>(data, data + size);
    std::shared_ptr<engine::Bundle> bundle = engine::Bundle::fromBytes("fuzz", bytes);
    if (!bundle) return 0;
    for (const std::string& entry : bundle->entries())
        game::LoadBundleAsset(*bundle, entry, game::AssetKind::Any);
    return 0;
}
