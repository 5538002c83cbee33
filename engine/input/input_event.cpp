/*
 * Converts keys to names and back through one table indexed by enumerator value.
 */
#include "engine/input/input_event.h"

#include <array>

namespace engine {

namespace {
// Must follow the order of Key; a missing name would leave a null entry at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kNames{
    "Space", "R", "Z", "Escape", "Back", "A", "D", "W", "S", "Left", "Right", "Up", "Down"};
}

const char* keyName(Key k) { return k < Key::Count ? kNames[static_cast<size_t>(k)] : "?"; }

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
