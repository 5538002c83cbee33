/*
 * Turns bundle names into files or URLs and keeps the results in two maps: open bundles by name,
 * and raw file bytes by name and version. The loading calls that hold their result look at the
 * held bundles first, and the versioned ones then try the cached bytes before the disk or a
 * download. New bundles are registered through hold, which settles which copy of a name is used.
 * The maps sit in a shared State so that a download finishing late can tell whether it still
 * exists.
 */
#include "engine/platform/bundles.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/downloads.h"
#include "engine/platform/url_text.h"

namespace engine {

std::string bundleNameForPath(std::string_view path) {
    std::string name = urlEscape(path);
    std::erase(name, '%');
    return name;
}

std::string defaultStreamingAssetsFolder() {
    std::string base = "./";
    // SDL may return null, which leaves "./"; otherwise the string is the caller's to release with
    // SDL_free.
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    if (base.back() != '/') base += '/';
    return base + "streaming/";
}

// done_ is set by fetch or its completion callback; a cancelled download counts as done even if
// that callback has not run.
bool BundleRequest::isDone() const { return done_ || (download_ && download_->cancelled()); }

const std::string& BundleRequest::error() const {
    if (!done_ && download_ && download_->cancelled()) return download_->error();
    return error_;
}

float BundleRequest::progress() const {
    // This test comes first because a finished request may have no download left, and would
    // otherwise report 0.
    if (isDone()) return 1.0f;
    return download_ ? download_->progress() : 0.0f;
}

void Bundles::State::storeCache(const std::string& name, uint32_t version,
                                std::shared_ptr<const Bytes> bytes) {
    // A newer version of a bundle replaces the older ones.
    std::erase_if(cache, [&](const auto& kv) { return kv.first.first == name; });
    // One version per name remains: storing version 2 drops version 1, and storing 1 again later
    // drops 2.
    cache[{name, version}] = std::move(bytes);
}

std::shared_ptr<Bundle> Bundles::State::hold(const std::shared_ptr<Bundle>& b) {
    // emplace leaves an existing entry alone, so callers must go on with the returned bundle. If
    // two fetches of one name overlap, the second to finish gets the first one's bundle and its
    // own copy is dropped.
    auto [it, inserted] = held.emplace(b->name(), b);
    return it->second;
}

Bundles::Bundles(std::string folder) { setFolder(std::move(folder)); }

// The path is made absolute so that a later change of working directory does not move it. Held
// bundles and cached bytes are kept, so a name already held still gives the bundle from the former
// folder.
void Bundles::setFolder(std::string folder) {
    if (folder.empty()) folder = defaultStreamingAssetsFolder();
    std::error_code ec;
    auto abs = std::filesystem::absolute(folder, ec);
    folder_ = ec ? folder : abs.string();
    if (folder_.back() != '/') folder_ += '/';
}

std::string Bundles::filePath(std::string_view name) const {
    return folder_ + std::string(name) + std::string(kBundleSuffix);
}

std::string Bundles::fileUrl(std::string_view name) const {
    std::string path = filePath(name), url = "file://";
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        url += urlEscape(std::string_view(path).substr(start, slash - start));
        if (slash < path.size()) url += '/';
        start = slash + 1;
    }
    return url;
}

std::string Bundles::nameError(std::string_view name) const {
    // The name must be a single path component: a separator or ".." would point to another folder,
    // and an embedded zero would cut the path short as a C string.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return "bad bundle name \"" + std::string(name) + "\"";
    }
    return {};
}

std::shared_ptr<Bundle> Bundles::open(std::string_view name) const {
    std::string error = nameError(name);
    std::shared_ptr<Bundle> b;
    if (error.empty()) b = Bundle::fromFile(std::string(name), filePath(name), &error);
    if (!b) Log::error(error);
    return b;
}

std::shared_ptr<Bundle> Bundles::load(std::string_view name) {
    if (auto b = get(name)) return b;
    auto b = open(name);
    return b ? state_->hold(b) : nullptr;
}

std::shared_ptr<Bundle> Bundles::loadCached(std::string_view name, uint32_t version) {
    // A held bundle is returned whatever `version` asks for; the version selects cached bytes and
    // does not change the file path.
    if (auto b = get(name)) return b;
    std::string key(name), error = nameError(name);
    if (!error.empty()) {
        Log::error(error);
        return nullptr;
    }
    std::shared_ptr<Bundle> b;
    auto it = state_->cache.find({key, version});
    if (it != state_->cache.end()) {
        b = Bundle::fromBytes(key, it->second, &error);
    } else {
        b = Bundle::fromFile(key, filePath(name), &error);
        if (b) state_->storeCache(key, version, b->bytes());  // only what opened is cached
    }
    if (!b && error.empty()) error = "unreadable bundle " + key;
    if (!b) {
        Log::error(error);
        return nullptr;
    }
    return state_->hold(b);
}

std::shared_ptr<BundleRequest> Bundles::fetch(Downloads& downloads, std::string_view name,
                                              std::optional<uint32_t> version) {
    auto req = std::make_shared<BundleRequest>();
    req->name_ = std::string(name);
    auto finish = [](BundleRequest& r, std::shared_ptr<Bundle> b, std::string error) {
        r.bundle_ = std::move(b);
        r.error_ = std::move(error);
        r.done_ = true;
    };
    if (std::string error = nameError(name); !error.empty()) {
        finish(*req, nullptr, error);
        return req;
    }
    if (auto held = get(name)) {
        finish(*req, held, "");
        return req;
    }
    if (version) {
        auto it = state_->cache.find({req->name_, *version});
        if (it != state_->cache.end()) {
            std::string error;
            auto b = Bundle::fromBytes(req->name_, it->second, &error);
            // The bytes were present here, so a failed open marks the request unreadable; a failed
            // download below does not.
            req->unreadable_ = !b;
            finish(*req, b ? state_->hold(b) : nullptr, error);
            return req;
        }
    }
    DownloadOptions options;
    options.url = fileUrl(name);
    options.maxBytes = kMaxBundleBytes;
    req->download_ = downloads.get(std::move(options));
    // The request owns the download, so a strong capture in its callback would tie them in a cycle
    // and keep a dropped request alive.
    std::weak_ptr<BundleRequest> weakReq = req;
    std::weak_ptr<State> weakState = state_;
    req->download_->onComplete([weakReq, weakState, version, finish](DownloadRequest& d) {
        auto r = weakReq.lock();
        auto state = weakState.lock();
        if (!r) return;
        if (!d.ok()) {
            finish(*r, nullptr, d.error());
        } else {
            auto bytes = std::make_shared<const Bytes>(d.bytes());
            std::string error;
            auto b = Bundle::fromBytes(r->name_, bytes, &error);
            // If the Bundles object is gone, the request still gets its bundle, but nothing is
            // cached or held.
            if (b && state && version) state->storeCache(r->name_, *version, bytes);
            if (b && state) b = state->hold(b);
            r->unreadable_ = !b;
            finish(*r, b, error);
        }
        // The reset comes last because it may release `d`, which is read above; from here the
        // request answers from its own fields.
        r->download_.reset();
    });
    return req;
}

std::shared_ptr<Bundle> Bundles::get(std::string_view name) const {
    auto it = state_->held.find(name);
    return it == state_->held.end() ? nullptr : it->second;
}

bool Bundles::isLoaded(std::string_view name) const { return state_->held.count(name) != 0; }

std::vector<std::string> Bundles::loadedNames() const {
    std::vector<std::string> names;
    for (const auto& [n, b] : state_->held) names.push_back(n);
    return names;
}

void Bundles::unload(std::string_view name) {
    auto it = state_->held.find(name);
    // The find accepts a string_view without building a string, and erasing by iterator avoids a
    // second lookup. Other owners of the shared pointer keep the bundle open.
    if (it != state_->held.end()) state_->held.erase(it);
}

// The two maps are cleared independently: after unloadAll, a versioned load can reopen from cached
// bytes, and clearCache leaves held bundles usable.
void Bundles::unloadAll() { state_->held.clear(); }
void Bundles::clearCache() { state_->cache.clear(); }
size_t Bundles::cachedCount() const { return state_->cache.size(); }

}  // namespace engine
