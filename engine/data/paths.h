// Where the game's files are: authored assets (scenes, templates, sprites, skeletons) and
// generated ones (sound clips made at build time).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Paths {

// DD_ASSETS, else <executable dir>/assets, else the source tree's assets/.
const std::string& assets();
// DD_GENERATED, else the build tree's assets/ (where the sound maker writes Audios/).
const std::string& generated();
void setAssets(std::string dir);
void setGenerated(std::string dir);
bool fileExists(const std::string& path);
// Reads a whole file; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);
// Reads a whole outside file that must be a regular file of at most `maxBytes`; false with the
// reason in `error` otherwise (a FIFO or device is never waited on or read without end).
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
// Writes `data` as the whole file (created or truncated); false with the reason in `error` when any
// part of it does not reach the file (a full disk shows only in a write or the close).
bool writeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace engine::Paths
