// One asynchronous download: what to fetch, its limits and, once done, its result. Routines
// `co_await WaitFor(request)`. Completion (and the callback) happens only inside Downloads::poll.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

struct DownloadOptions {
    std::string url;                   // http://, https:// or file:// location
    double connectTimeout = 10;        // seconds to establish the connection; <= 0 uses 10
    double timeout = 30;               // seconds for the whole transfer, connect included; <= 0 uses 30
    size_t maxBytes = 16u << 20;       // a larger body fails the request; 0 uses 16 MiB
    int priority = 0;                  // hint, accepted and ignored
    bool redirectsStayOnHost = false;  // follow a redirect only to the first location's host
};

struct DownloadResult {
    long status = 0;             // HTTP status; 0 without an HTTP response (file://, failure)
    std::vector<uint8_t> bytes;  // body as received (also kept for an HTTP error status)
    std::string error;           // "" on success, else a readable reason
};

class DownloadRequest : public AsyncOperation {
  public:
    explicit DownloadRequest(DownloadOptions options);

    const DownloadOptions& options() const { return options_; }
    const std::string& url() const { return options_.url; }
    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1.0f : progress_; }  // 0..1; 0 while size is unknown
    bool ok() const { return done_ && result_.error.empty(); }
    long status() const { return result_.status; }
    const std::vector<uint8_t>& bytes() const { return result_.bytes; }
    std::string text() const { return std::string(result_.bytes.begin(), result_.bytes.end()); }
    const std::string& error() const { return result_.error; }  // "" until done, and on success
    bool cancelled() const { return cancelled_; }

    // Runs once on completion, on the polling thread; at once if already completed (not if cancelled).
    void onComplete(std::function<void(DownloadRequest&)> fn);
    // Stops the transfer: done at once with error "cancelled"; the callback never runs.
    void cancel();

    // For backends: progress while running, then exactly one finish (later calls are ignored).
    // finish enforces maxBytes whatever the backend delivered, then runs the callback.
    void setProgress(float p) { progress_ = p; }
    void finish(DownloadResult result);

  private:
    DownloadOptions options_;
    DownloadResult result_;
    std::function<void(DownloadRequest&)> onComplete_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
