// Packs the game's content into bundle files for the Bundle build, with the names the loaders
// look for (file: <out>/<bundle name> + kBundleSuffix):
//   scene S            -> bundle S, entry "S.json" ("Loading" always stays built in)
//   template Prefabs/P -> bundle bundleNameForPath(P), entry "P.json"
//   sound clip N       -> bundle bundleNameForPath(N), entry "N.wav"
#pragma once
#include <string>
#include <vector>

namespace game::BundleBuild {

struct Report {
    int scenes = 0, templates = 0, sounds = 0;
    std::string error;  // "" when every bundle was written
    bool ok() const { return error.empty(); }
};

// Scenes and templates come from `assetsFolder` (scenes/, templates/Prefabs/); clips from the
// "Audios" folder of each of `soundRoots` (the first holding a name wins).
Report build(const std::string& assetsFolder, const std::vector<std::string>& soundRoots,
             const std::string& outFolder);

}  // namespace game::BundleBuild
