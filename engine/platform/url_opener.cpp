/*
 * Checks a URL against a policy and, if it passes, hands it to a launcher that starts the
 * desktop's opener as a child process. UrlOpener::open() ties the two together: a refusal is
 * logged and ends there, while an accepted URL is traced and then launched. The launcher is
 * replaceable, so the checks work the same whatever does the opening.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/url_text.h"

extern char** environ;

namespace engine {

namespace {

// Characters a URL may carry here: RFC 3986 unreserved and reserved ones, less those that only
// matter to shells or quoting (' ( ) ! $ ; *) which no store or web link needs.
bool allowedChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("-._~:/?#[]@&=+,%").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The URL as it may appear in a log line: printable ASCII only, at most 200 characters.
std::string shown(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        // Replacing control characters keeps a line break in a refused URL from splitting the log
        // line.
        out += (u < 0x20 || u >= 0x7f) ? '?' : c;
    }
    return url.size() > 200 ? out + "..." : out;
}

}  // namespace

// Returns the reason for refusal, or an empty string when the URL may be opened. Characters are
// checked first, so the parsing below sees only the allowed set.
std::string checkOpenableUrl(std::string_view url, const UrlPolicy& policy) {
    if (url.empty()) return "empty URL";
    if (url.size() > 2048) return "URL too long";
    for (size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!allowedChar(c)) return "URL has a character that is not allowed";
        // The length test comes first so the two lookups stay in range: in "a%4" the sign is at 1
        // and 1 + 2 reaches the size 3, so it is refused.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) {
            return "URL has a bad percent escape";
        }
    }
    const std::optional<UrlAuthority> parts = urlAuthority(url);
    // Without an authority the scheme is read on its own, so that the refusal can name it.
    const std::string scheme = parts ? parts->scheme : urlScheme(url);
    if (scheme != "https" && !(scheme == "http" && policy.allowHttp)) {
        return "URL scheme not allowed" + (scheme.empty() ? std::string() : ": " + scheme);
    }
    if (!parts || parts->host.empty()) return "URL has no host";
    if (parts->hasUserInfo) return "URL has user information";
    if (parts->hasPort && !validPort(parts->port)) return "URL has a bad port";
    if (!wellFormedHost(parts->host)) return "URL has a bad host";
    std::string lower;
    for (char c : parts->host) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An empty list allows any host. Otherwise the match is exact, so a subdomain needs its own
    // entry, and entries must be lower case because the host is lowered first.
    if (!policy.allowedHosts.empty() && std::find(policy.allowedHosts.begin(), policy.allowedHosts.end(),
                                                  lower) == policy.allowedHosts.end()) {
        return "URL host not allowed: " + lower;
    }
    return {};
}

SpawnUrlLauncher::~SpawnUrlLauncher() { reap(); }

void SpawnUrlLauncher::reap() {
    // With WNOHANG, waitpid returns 0 only while the child still runs; its pid or -1 means there
    // is nothing left to wait for, and the entry is dropped.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnUrlLauncher::launch(const std::string& url) {
    // Collecting ended children at each launch keeps them from piling up as zombies, without
    // blocking.
    reap();
    std::string program = "xdg-open";
    std::string arg = url;
    // argv needs writable strings, hence the local copies. The URL is passed as one argument and
    // no shell parses it.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("open URL: cannot start xdg-open");
        return false;
    }
    children_.push_back(pid);
    // True means the opener was started, not that it showed the page; its exit status is not kept.
    return true;
}

UrlOpener::UrlOpener() : launcher_(std::make_unique<SpawnUrlLauncher>()) {}

UrlOpener::UrlOpener(std::unique_ptr<UrlLauncher> launcher) : launcher_(std::move(launcher)) {}

void UrlOpener::setLauncher(std::unique_ptr<UrlLauncher> launcher) { launcher_ = std::move(launcher); }

bool UrlOpener::open(const std::string& url) {
    std::string refusal = checkOpenableUrl(url, policy_);
    if (!refusal.empty()) {
        Log::warning("open URL refused (" + refusal + "): " + shown(url));
        return false;
    }
    Trace::emit("url_open", {{"url", url}});
    return launcher_->launch(url);
}

}  // namespace engine
