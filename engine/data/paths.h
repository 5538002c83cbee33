// Where the game's files are: authored assets (scenes, templates, sprites, skeletons) and
// generated ones (sound clips made at build time).
#pragma once
#include <string>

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

}  // namespace engine::Paths
