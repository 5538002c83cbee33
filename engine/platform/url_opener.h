// Opens web pages in the user's browser. Only http and https URLs pass the checks; each accepted
// URL goes to the launcher as one argument, never through a shell, and is traced as "url_open".
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UrlPolicy {
    bool allowHttp = true;                  // false: https only
    std::vector<std::string> allowedHosts;  // exact host names, lower case; empty = any host
};

// "" when `url` may be opened under `policy`, else the reason it is refused.
std::string checkOpenableUrl(std::string_view url, const UrlPolicy& policy = {});

// Hands a checked URL to the system. Tests install a recording one.
class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const std::string& url) = 0;  // false when the system could not take it
};

// Spawns "xdg-open <url>" with posix_spawnp (argument vector, no shell); reaps finished openers.
class SpawnUrlLauncher : public UrlLauncher {
  public:
    ~SpawnUrlLauncher() override;
    bool launch(const std::string& url) override;

  private:
    void reap();
    std::vector<int> children_;
};

// Records URLs instead of opening them.
class RecordingUrlLauncher : public UrlLauncher {
  public:
    bool launch(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

class UrlOpener {
  public:
    UrlOpener();  // SpawnUrlLauncher
    explicit UrlOpener(std::unique_ptr<UrlLauncher> launcher);

    void setLauncher(std::unique_ptr<UrlLauncher> launcher);
    UrlLauncher& launcher() { return *launcher_; }
    void setPolicy(UrlPolicy policy) { policy_ = std::move(policy); }
    const UrlPolicy& policy() const { return policy_; }

    // true when the URL was checked and handed to the launcher; a refusal is logged as a warning.
    bool open(const std::string& url);

  private:
    std::unique_ptr<UrlLauncher> launcher_;
    UrlPolicy policy_;
};

}  // namespace engine
