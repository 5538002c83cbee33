// Fuzz target for template files: any text must either be refused with a message or become one
// object through the game's template route (build, the one-root check, creation) and run a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/bounded_json.h"
#include "fuzz/fuzz_session.h"
#include "game/framework/managers/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::TemplateAsset templ;
    std::string error;
    if (!engine::parseBoundedJson(text, templ.doc, error)) return 0;
    templ.path = "fuzz";
    templ.file = "fuzz.json";
    auto session = fuzzsupport::newSession();
    if (game::InstantiateTemplateAsset(templ)) fuzzsupport::runFrames(*session);
    return 0;
}
