/*
 * Maps animation and skeleton names to JSON files under the assets folder and reads them through
 * the bounded reader. The same path functions back the existence checks given to the asset
 * catalog, so checking and loading agree on the file.
 */
#include "engine/anim/anim_assets.h"

#include "engine/data/bounded_json.h"
#include "engine/data/paths.h"

namespace engine {

namespace AnimAssets {

std::string animationFile(const std::string& name) {
    return Paths::assets() + "/animations/" + name + ".json";
}
std::string skeletonFile(const std::string& name) { return Paths::assets() + "/skeletons/" + name + ".json"; }

std::string baseName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool readJson(const std::string& file, Json& out, std::string& error) {
    return readBoundedJsonFile(file, out, error);
}

}  // namespace AnimAssets

namespace {
// Initialising this constant runs the lambda, which registers both kinds without an explicit call.
const bool g_kindsRegistered = [] {
    AssetCatalog::registerKind(AnimationAssetKind::kind, [](const std::string& p) {
        return Paths::fileExists(AnimAssets::animationFile(p));
    });
    AssetCatalog::registerKind(SkeletonAssetKind::kind, [](const std::string& p) {
        return Paths::fileExists(AnimAssets::skeletonFile(p));
    });
    return true;
}();
}  // namespace

}  // namespace engine
