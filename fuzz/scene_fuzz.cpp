// Fuzz target for scene files: any text must either be refused with a message or load through the
// scene loader (the same source, build and checks as a scene on disk) and run a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/bounded_json.h"
#include "engine/data/scene_loader.h"
#include "fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json doc;
    std::string error;
    if (!engine::parseBoundedJson(text, doc, error)) return 0;
    auto session = fuzzsupport::newSession();
    engine::SceneLoader& scenes = session->runtime().scenes();
    scenes.addSource([&doc](const std::string& name, std::string& file) -> std::optional<engine::Json> {
        if (name != "fuzz") return std::nullopt;
        file = "fuzz.json";
        return doc;
    });
    if (scenes.switchTo("fuzz")) fuzzsupport::runFrames(*session);
    return 0;
}
