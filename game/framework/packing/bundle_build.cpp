/*
 * Gathers scene files, prefab templates and sound clips into a map keyed by bundle name, then
 * stages each group in a temporary folder and packs it into one file. Gathering finishes before
 * packing starts, because files of different kinds can land in the same bundle. The first packing
 * error ends the run and comes back in the report.
 */
#include "game/framework/packing/bundle_build.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/platform/bundle_packer.h"
#include "engine/platform/bundles.h"
#include "game/framework/managers/mgr_level.h"

namespace game::BundleBuild {

namespace fs = std::filesystem;

namespace {

struct Entry {
    fs::path file;
    std::string name;  // entry name inside the bundle
};

// Packs every entry of one bundle (a scene and a clip may share a bundle name, e.g. "logo").
bool packBundle(const std::vector<Entry>& entries, const std::string& name, const fs::path& out,
                const fs::path& staging, std::string& error) {
    std::error_code ec;
    // The same staging folder serves one bundle after another, so it is emptied first; otherwise
    // the previous bundle's entries would be packed again here.
    fs::remove_all(staging, ec);
    for (const Entry& e : entries) {
        // An entry name may hold folders: "ui/Panel.json" needs "ui" created under the staging
        // folder before the copy.
        fs::path target = staging / e.name;
        fs::create_directories(target.parent_path(), ec);
        if (!fs::copy_file(e.file, target, fs::copy_options::overwrite_existing, ec)) {
            error = "cannot stage " + e.file.string() + ": " + ec.message();
            return false;
        }
    }
    std::string why;
    if (!engine::packBundle(staging.string(), (out / (name + std::string(engine::kBundleSuffix))).string(),
                            &why)) {
        error = why;
        return false;
    }
    return true;
}

// Cuts at the last dot of the forward-slash path, so "ui/Panel.json" gives "ui/Panel". The caller
// has already checked for a .json extension, so that dot is the extension's own.
std::string withoutExtension(const fs::path& relative) {
    std::string s = relative.generic_string();
    size_t dot = s.find_last_of('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

}  // namespace

Report build(const std::string& assetsFolder, const std::vector<std::string>& soundRoots,
             const std::string& outFolder) {
    Report r;
    std::error_code ec;
    const fs::path out = outFolder;
    fs::create_directories(out, ec);
    // The process id keeps two builds running at the same time from emptying each other's staging
    // folder.
    const fs::path staging = fs::temp_directory_path() / ("dd_bundle_stage_" + std::to_string(::getpid()));

    std::map<std::string, std::vector<Entry>> bundles;
    const fs::path scenes = fs::path(assetsFolder) / "scenes";
    for (auto it = fs::directory_iterator(scenes, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string name = it->path().stem().string();
        if (name == MgrLevel::kLoadingScene) continue;
        bundles[name].push_back({it->path(), name + ".json"});
        ++r.scenes;
    }
    const fs::path prefabs = fs::path(assetsFolder) / "templates" / "Prefabs";
    if (r.ok() && fs::is_directory(prefabs, ec)) {
        for (auto it = fs::recursive_directory_iterator(prefabs, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Taken relative to the Prefabs folder, so subfolders stay part of the name used for
            // both the bundle lookup and the entry.
            const std::string path = withoutExtension(fs::relative(it->path(), prefabs));
            bundles[engine::bundleNameForPath(path)].push_back({it->path(), path + ".json"});
            ++r.templates;
        }
    }
    std::set<std::string> done;
    for (const std::string& root : soundRoots) {
        if (!r.ok()) break;
        const fs::path audios = fs::path(root) / "Audios";
        if (!fs::is_directory(audios, ec)) continue;
        for (auto it = fs::directory_iterator(audios, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".wav") continue;
            const std::string name = it->path().stem().string();
            // The set spans the sound roots: a name already taken from an earlier root fails to
            // insert, and the later clip is neither packed nor counted.
            if (!done.insert(name).second) continue;
            bundles[engine::bundleNameForPath(name)].push_back({it->path(), name + ".wav"});
            ++r.sounds;
        }
    }
    // A failed pack fills r.error, which turns ok() false. Bundles written before the failure stay
    // in the output folder, and the counts tell what was gathered, not what was packed.
    for (const auto& [name, entries] : bundles)
        if (r.ok() && !packBundle(entries, name, out, staging, r.error)) break;
    // Reached after a failed pack too, since the loop breaks instead of returning.
    fs::remove_all(staging, ec);
    return r;
}

}  // namespace game::BundleBuild
