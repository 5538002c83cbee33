// Fuzz target for the preferences file: whatever "prefs.json" holds, the store reads it (or sets it
// aside as corrupt), answers the game's reads, saves a change and reads back what it saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/paths.h"
#include "engine/platform/preferences.h"

namespace {

// A folder of its own for the run, removed when the run ends (libFuzzer leaves through exit()).
const std::string& folder() {
    static const std::string* f = [] {
        // In memory where there is such a folder: every save is flushed to disk, slowly elsewhere.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string templ = (base / "ddfuzz-prefs-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        auto* made = new std::string(templ + "/");  // kept for the handler below
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return made;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::string error;
    if (!engine::Paths::writeFile(folder() + engine::Preferences::kFileName,
                                  std::string_view(reinterpret_cast<const char*>(data), size), error))
        std::abort();
    engine::Preferences prefs(folder());
    // The reads and the write of a start of the game: the first-run mark, the rating counters.
    prefs.HasKey("FirstRun");
    prefs.GetString("FirstRun");
    prefs.GetInt("RateInterval", 0);
    prefs.GetFloat("AppleRateInApp", 0);
    const int counter = prefs.GetInt("CenterRateInterval", 0);
    const int next = counter < INT32_MAX ? counter + 1 : counter;
    prefs.SetInt("CenterRateInterval", next);
    prefs.reload();
    if (prefs.GetInt("CenterRateInterval", 0) != next) std::abort();  // the saved change was lost
    return 0;
}
