// Preference store: one JSON object in "prefs.json" inside a folder, read at first use and
// rewritten atomically (temporary file, then rename) after every change, so a crash mid-write
// loses nothing. A change is written on a worker thread (the frame that makes it does not wait for
// the disk); Save, reload and the store's end wait for those writes, and a failed one is logged
// and written again by the next change or Save. A corrupt file (not JSON, too large or deep, not a
// regular file) is read as empty and moved aside as "prefs.json.corrupt-<time>"; temporary files
// of interrupted writes are removed.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class WriteBehind;

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    explicit Preferences(std::string folder = {});  // "" = the user's data folder (SDL_GetPrefPath)
    ~Preferences();                                 // saves what is not written yet
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The resolved folder, ending in "/"; empty when the user has none (neither XDG_DATA_HOME nor
    // HOME is set): the values then live in memory only and nothing is written anywhere.
    const std::string& folder() const;
    std::string filePath() const;  // folder + kFileName ("" without a folder)

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key,
                          std::string_view def = "") const;        // def when absent or not text
    int GetInt(std::string_view key, int def = 0) const;           // def when absent or not an integer
    float GetFloat(std::string_view key, float def = 0) const;     // def when absent or not a number
    void SetString(std::string_view key, std::string_view value);  // saves soon; traces "pref_set"
    void SetInt(std::string_view key, int value);                  // saves soon; traces "pref_set"
    void SetFloat(std::string_view key, float value);              // saves soon; non-finite refused
    void DeleteKey(std::string_view key);                          // saves soon when the key existed
    // Waits for the writes under way and writes what is still unsaved now; false (logged) when the
    // values are not all in the file.
    bool Save();
    void reload();  // waits for the writes, forgets the values in memory; the next access reads the file

  private:
    void load() const;
    void set(std::string_view key, nlohmann::json value, const std::string& shown);
    void saveSoon();
    // Logs the writes that failed (after waiting for them when `wait`); they leave the store unsaved.
    void noteFailedWrites(bool wait);
    std::string text() const;

    mutable std::string folder_;
    mutable bool folderResolved_ = false;
    mutable nlohmann::json values_ = nlohmann::json::object();
    mutable bool loaded_ = false;
    mutable bool dirty_ = false;  // changed since the last read or write handed over
    std::unique_ptr<WriteBehind> writer_;
};

}  // namespace engine
