/*
 * Keeps settings in a JSON object in memory and mirrors each change to disk. Every getter and
 * setter goes through load(), which reads the file once. A change then goes from set() or
 * DeleteKey() to saveSoon(), which hands the whole text to the background writer. Save() waits for
 * that writer and writes in place whatever it failed to store. dirty_ links the two paths: it is
 * cleared when text is handed over and set again when a write turns out to have failed.
 */
#include "engine/platform/preferences.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/data/bounded_json.h"
#include "engine/platform/write_behind.h"

namespace engine {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string defaultFolder() {
    char* path = SDL_GetPrefPath("dinodrive", "dinodrive");
    if (!path) {  // not the current folder: that may be anywhere, and shared
        Log::warning(std::string("preferences: no user data folder (") + SDL_GetError() +
                     "); settings are kept only while the game runs");
        return "";
    }
    std::string folder = path;
    SDL_free(path);
    return withSlash(folder);
}

// Gives the shortest text that reads back as the same float, so 0.1f is traced as 0.1 and not as
// 0.10000000149.
std::string floatText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Removes "prefs.json.tmp<pid>" files left by writes that were interrupted (the process is gone).
void removeStaleTemporaries(const std::string& folder) {
    const std::string prefix = std::string(Preferences::kFileName) + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        int pid = 0;
        auto [end, err] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pid);
        // The rest of the name must be a whole positive number, so "prefs.json.tmp12x" is left
        // alone. Zero and negative values must not reach kill(), which would take them as process
        // groups.
        if (err != std::errc() || end != name.data() + name.size() || pid <= 0) continue;
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it exists
        // but belongs to another user.
        if (pid != getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) continue;  // a running game writes it
        std::filesystem::remove(entry.path(), ec);
    }
}

// Moves a file that cannot be read aside, so the settings in it can still be recovered by hand.
void keepCorruptFile(const std::string& path) {
    const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        Log::error("preferences: the unreadable file is kept as " + aside);
    else
        Log::error("preferences: cannot keep the unreadable file as " + aside + ": " + std::strerror(errno));
}

}  // namespace

Preferences::Preferences(std::string folder) : folder_(withSlash(std::move(folder))) {}

Preferences::~Preferences() {
    if (loaded_) Save();
}

const std::string& Preferences::folder() const {
    // A separate flag is needed because an empty folder is a valid answer; without it the lookup
    // and its warning would repeat on every call.
    if (!folderResolved_) {
        if (folder_.empty()) folder_ = defaultFolder();
        folderResolved_ = true;
    }
    return folder_;
}

std::string Preferences::filePath() const { return folder().empty() ? "" : folder() + kFileName; }

void Preferences::load() const {
    if (loaded_) return;
    // Set before reading, so each early return below leaves a loaded, empty store and the file is
    // not tried again until reload().
    loaded_ = true;
    dirty_ = false;
    values_ = nlohmann::json::object();
    if (folder().empty()) return;
    std::string path = filePath();
    removeStaleTemporaries(folder());
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link goes on to the reader instead of
    // passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return;  // no file yet: empty store
    nlohmann::json parsed;
    std::string error;
    if (!readBoundedJsonFile(path, parsed, error) || !parsed.is_object()) {
        Log::error("preferences: corrupt file " + (error.empty() ? path + ": not a JSON object" : error) +
                   "; read as empty");
        keepCorruptFile(path);
        return;
    }
    values_ = std::move(parsed);
}

void Preferences::reload() {
    // Waiting first keeps the next load() from reading a file that a pending write is about to
    // replace.
    noteFailedWrites(true);
    loaded_ = false;
}

bool Preferences::HasKey(std::string_view key) const {
    load();
    return values_.contains(key);
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
    load();
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int def) const {
    load();
    auto it = values_.find(key);
    // A stored 3.0 is not an integer and gives def here, while GetFloat accepts a stored 3.
    if (it == values_.end() || !it->is_number_integer()) return def;
    auto v = it->get<int64_t>();
    // Read as 64 bits first, so a stored 3000000000 gives def and not a wrapped negative number.
    if (v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

float Preferences::GetFloat(std::string_view key, float def) const {
    load();
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return def;
    return it->get<float>();
}

void Preferences::set(std::string_view key, nlohmann::json value, const std::string& shown) {
    // Must come before the change: a later first load would replace values_ and lose it.
    load();
    values_[std::string(key)] = std::move(value);
    dirty_ = true;
    Trace::emit("pref_set", {{"key", std::string(key)}, {"value", shown}});
    saveSoon();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value), std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) { set(key, value, std::to_string(value)); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity; the library would write null, which GetFloat reads
    // back as absent.
    if (!std::isfinite(value)) {
        Log::warning("preferences: refused non-finite value for " + std::string(key));
        return;
    }
    set(key, value, floatText(value));
}

void Preferences::DeleteKey(std::string_view key) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    saveSoon();
}

std::string Preferences::text() const {
    // Invalid UTF-8 in a value is written as the replacement character; the default handler would
    // throw.
    return values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Preferences::noteFailedWrites(bool wait) {
    if (!writer_) return;
    const std::string errors = writer_->takeErrors(wait);
    if (errors.empty()) return;
    Log::error("preferences: cannot write " + errors);
    // The failed text is still in values_, so marking the store unsaved is enough for Save() to
    // write it again.
    dirty_ = true;
}

void Preferences::saveSoon() {
    if (folder().empty()) return;  // in memory only (said once)
    if (!writer_) writer_ = std::make_unique<WriteBehind>();
    // Asked before dirty_ is cleared below, since it may set it. The new text holds all the
    // values, so it also covers an earlier write that failed.
    noteFailedWrites(false);
    writer_->write(filePath(), text());
    dirty_ = false;
}

bool Preferences::Save() {
    load();
    // Must precede the dirty_ test, because a failed write sets the flag. The wait also keeps an
    // older queued text from landing on top of the one written here.
    noteFailedWrites(true);
    if (!dirty_) return true;            // nothing changed: a corrupt file stays as it is
    if (folder().empty()) return false;  // no folder to write into (said once)
    std::string error;
    if (!writeFileAtomically(filePath(), text(), error)) {
        Log::error("preferences: cannot write " + filePath() + ": " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
