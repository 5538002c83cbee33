// The scene maker's files: every source under <assets>/scenes/source made into its scene file
// <assets>/scenes/<key>.json, or, when checking, compared with the committed file.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace scenemaker {

struct Report {
    std::vector<std::string> made;       // scene files written
    std::vector<std::string> differing;  // when checking: one message per scene file that differs
};

// The keys of every source, sorted; throws std::runtime_error when the folder cannot be read.
std::vector<std::string> sourceKeys(const std::filesystem::path& assets);
// Makes the scene file of each key, writing only those whose text changes; with `check` writes
// nothing and reports each that is not what its source makes. Throws on a source that cannot be
// read or made (SourceError or std::runtime_error, naming the file).
Report makeScenes(const std::filesystem::path& assets, const std::vector<std::string>& keys, bool check);

}  // namespace scenemaker
