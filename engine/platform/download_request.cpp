/*
 * Settles a request exactly once: finish() and cancel() both return early when done_ is set, so
 * the first of them decides the result.
 */
#include "engine/platform/download_request.h"

#include "engine/core/trace.h"

namespace engine {

DownloadRequest::DownloadRequest(DownloadOptions options) : options_(std::move(options)) {
    // Zero or negative limits take the defaults declared in DownloadOptions.
    if (options_.connectTimeout <= 0) options_.connectTimeout = DownloadOptions{}.connectTimeout;
    if (options_.timeout <= 0) options_.timeout = DownloadOptions{}.timeout;
    if (options_.maxBytes == 0) options_.maxBytes = DownloadOptions{}.maxBytes;
}

void DownloadRequest::onComplete(std::function<void(DownloadRequest&)> fn) {
    if (done_) {
        if (!cancelled_ && fn) fn(*this);
        return;
    }
    onComplete_ = std::move(fn);
}

void DownloadRequest::cancel() {
    if (done_) return;
    done_ = true;
    cancelled_ = true;
    result_ = DownloadResult{};
    result_.error = "cancelled";
    onComplete_ = nullptr;
}

void DownloadRequest::finish(DownloadResult result) {
    if (done_) return;
    if (result.bytes.size() > options_.maxBytes) {
        result.bytes.clear();
        result.error = "download larger than " + std::to_string(options_.maxBytes) + " bytes";
    }
    result_ = std::move(result);
    // Set before the callback runs, so the callback sees a completed request and a cancel() from
    // inside it changes nothing.
    done_ = true;
    Trace::emit("download", {{"url", options_.url}, {"status", result_.status}, {"error", result_.error}});
    // Moved out first, so the request no longer holds the callback or what it captured.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn(*this);
}

}  // namespace engine
