// Preference store: one JSON object in "prefs.json" inside a folder, read at first use and
// rewritten atomically (temporary file, then rename) on every change, so a crash mid-write loses
// nothing. A corrupt file (not JSON, too large or deep, not a regular file) is read as empty and
// moved aside as "prefs.json.corrupt-<time>"; temporary files of interrupted writes are removed.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    explicit Preferences(std::string folder = {});  // "" = the user's data folder (SDL_GetPrefPath)

    // The resolved folder, ending in "/"; empty when the user has none (neither XDG_DATA_HOME nor
    // HOME is set): the values then live in memory only and nothing is written anywhere.
    const std::string& folder() const;
    std::string filePath() const;  // folder + kFileName ("" without a folder)

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key,
                          std::string_view def = "") const;        // def when absent or not text
    int GetInt(std::string_view key, int def = 0) const;           // def when absent or not an integer
    float GetFloat(std::string_view key, float def = 0) const;     // def when absent or not a number
    void SetString(std::string_view key, std::string_view value);  // saves; traces "pref_set"
    void SetInt(std::string_view key, int value);                  // saves; traces "pref_set"
    void SetFloat(std::string_view key, float value);              // saves; non-finite refused
    void DeleteKey(std::string_view key);                          // saves when the key existed
    bool Save();    // writes unsaved changes now; false (logged) when it cannot write
    void reload();  // forgets the values in memory; the next access reads the file

  private:
    void load() const;
    void set(std::string_view key, nlohmann::json value, const std::string& shown);

    mutable std::string folder_;
    mutable bool folderResolved_ = false;
    mutable nlohmann::json values_ = nlohmann::json::object();
    mutable bool loaded_ = false;
    mutable bool dirty_ = false;  // changed since the last read or write
};

}  // namespace engine
