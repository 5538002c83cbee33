// Download backend on libcurl's multi interface: no threads, advanced by poll(). TLS peers and
// host names are always verified; redirects are followed only as checkRedirect allows (https, the
// first location's host when the request asks, at most kMaxRedirects), within the request's timeout.
#pragma once
#include <memory>
#include <vector>

#include "engine/platform/download_backend.h"

namespace engine {

struct CurlLibrary;

// libcurl is loaded when the first download starts (not at construction).
class CurlDownloadBackend : public DownloadBackend {
  public:
    CurlDownloadBackend();
    ~CurlDownloadBackend() override;
    CurlDownloadBackend(const CurlDownloadBackend&) = delete;
    CurlDownloadBackend& operator=(const CurlDownloadBackend&) = delete;

    void start(const std::shared_ptr<DownloadRequest>& request) override;
    void poll() override;
    size_t active() const override { return transfers_.size(); }

    struct Transfer;

  private:
    bool open();  // loads libcurl and makes the multi handle, once; false when it cannot
    void drop(Transfer& t);

    const CurlLibrary* curl_ = nullptr;
    bool triedOpen_ = false;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
