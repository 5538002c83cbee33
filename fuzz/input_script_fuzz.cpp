// Fuzz target for input scripts (--input): any text must either be refused with a message naming
// the line or play, through the runner's script player, into the interface test scene (a button,
// a drag pad, a tap-picked sprite, gestures) for half a second.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/scene_loader.h"
#include "engine/runner/script_player.h"
#include "fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::parse(text, "fuzz.jsonl", error);
    if (!script) return 0;
    auto session = fuzzsupport::newSession({[&script](engine::Runtime& rt) {
        rt.addSubsystem(std::make_unique<engine::ScriptPlayer>(std::move(*script)));
    }});
    if (!session->runtime().scenes().switchTo("test_ui")) std::abort();  // the scene itself is broken
    fuzzsupport::runFrames(*session, 30);
    return 0;
}
