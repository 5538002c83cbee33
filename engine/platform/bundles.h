// Asset bundles by name: the file of bundle B is <streaming-assets folder>/B + kBundleSuffix.
// Loaded bundles are held by name until unloaded; the version cache keeps a bundle file's bytes
// per (name, version) in memory until clearCache (the game uses version 0).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/platform/bundle.h"

namespace engine {

class Downloads;
class DownloadRequest;

inline constexpr std::string_view kBundleSuffix = ".bundle";  // file suffix of every bundle
inline constexpr size_t kMaxBundleBytes = 512u << 20;         // largest bundle file fetched

// The bundle holding resource `path`: urlEscape(path) with every "%" removed ("Audios/bgm" → "Audios2Fbgm").
std::string bundleNameForPath(std::string_view path);
// The streaming-assets folder: "streaming/" beside the executable (SDL_GetBasePath), ending in "/".
std::string defaultStreamingAssetsFolder();

// A bundle fetched through Downloads; done with bundle() or error().
class BundleRequest : public AsyncOperation {
  public:
    bool isDone() const override;  // also when the download was cancelled
    float progress() const override;
    const std::string& name() const { return name_; }
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }  // null until done and on failure
    const std::string& error() const;                                  // "" on success
    // Failed although the file's bytes were there: the bundle itself cannot be read (corrupt,
    // truncated), so fetching it again cannot help.
    bool unreadable() const { return unreadable_; }

  private:
    friend class Bundles;
    std::string name_;
    std::shared_ptr<DownloadRequest> download_;
    std::shared_ptr<Bundle> bundle_;
    std::string error_;
    bool done_ = false;
    bool unreadable_ = false;
};

class Bundles {
  public:
    explicit Bundles(std::string folder = {});  // "" = defaultStreamingAssetsFolder()

    const std::string& folder() const { return folder_; }  // absolute, ending in "/"
    void setFolder(std::string folder);
    std::string filePath(std::string_view name) const;  // folder + name + kBundleSuffix
    std::string fileUrl(std::string_view name) const;   // the same as a file:// URL (escaped)

    // Reads the bundle file now, not held; null with an error log when missing, broken or badly named.
    std::shared_ptr<Bundle> open(std::string_view name) const;
    // The held bundle of that name, opened now if not yet held; null with an error log on failure.
    std::shared_ptr<Bundle> load(std::string_view name);
    // As load, reading the file only when (name, version) is not cached yet.
    std::shared_ptr<Bundle> loadCached(std::string_view name, uint32_t version = 0);
    // Asynchronous load of fileUrl(name) through `downloads` (cached when `version` is given).
    // Done at once when held or cached. On success the bundle is held unless another load held one
    // first, which is then the result. Failures are reported in error(), not logged. Dropping the
    // request stops the download.
    std::shared_ptr<BundleRequest> fetch(Downloads& downloads, std::string_view name,
                                         std::optional<uint32_t> version = std::nullopt);

    std::shared_ptr<Bundle> get(std::string_view name) const;  // held bundle or null
    bool isLoaded(std::string_view name) const;
    std::vector<std::string> loadedNames() const;  // sorted
    void unload(std::string_view name);            // no-op when not held
    void unloadAll();
    void clearCache();  // drops every cached file
    size_t cachedCount() const;

  private:
    struct State {
        std::map<std::string, std::shared_ptr<Bundle>, std::less<>> held;
        std::map<std::pair<std::string, uint32_t>, std::shared_ptr<const Bytes>> cache;
        void storeCache(const std::string& name, uint32_t version, std::shared_ptr<const Bytes> bytes);
        std::shared_ptr<Bundle> hold(const std::shared_ptr<Bundle>& b);  // first held copy wins
    };
    std::string nameError(std::string_view name) const;  // "" when the name is usable

    std::string folder_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
