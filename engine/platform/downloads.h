// Downloads: asynchronous GETs of http, https (TLS verified) and file:// locations, polled once per
// frame. The caller owns each request: dropping the last reference, or cancel(), stops the
// transfer and no callback runs. Every accepted or refused request completes, never hangs.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/download_backend.h"
#include "engine/platform/download_request.h"

namespace engine {

// "" when `url` may be fetched (http, https or file), else the reason it is refused.
std::string checkDownloadUrl(std::string_view url);

// Redirects a download follows, one after another.
inline constexpr int kMaxRedirects = 5;
// "" when a download that started at `from` may follow a redirect to `to`: an https location (so
// never down to http), on the same host as `from` when `stayOnHost`; else the reason it is refused.
std::string checkRedirect(std::string_view from, std::string_view to, bool stayOnHost);

class Downloads {
  public:
    Downloads();  // libcurl backend
    explicit Downloads(std::unique_ptr<DownloadBackend> backend);
    ~Downloads();

    // Replaces the backend (tests install a fake); requests of the old one end as "cancelled".
    void setBackend(std::unique_ptr<DownloadBackend> backend);
    DownloadBackend& backend() { return *backend_; }

    // Starts a download; a refused URL completes with its reason at the next poll.
    std::shared_ptr<DownloadRequest> get(DownloadOptions options);
    std::shared_ptr<DownloadRequest> get(std::string url);  // default timeouts and size limit

    // Once per frame on the main thread: advances transfers and runs completion callbacks.
    void poll();
    size_t active() const;  // transfers still running

  private:
    std::unique_ptr<DownloadBackend> backend_;
    std::vector<std::pair<std::weak_ptr<DownloadRequest>, std::string>> refused_;
};

}  // namespace engine
