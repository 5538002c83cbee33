/*
 * Plays a server from a map of prepared results. start() only records the URL and queues the
 * request; poll() splits the queue into held requests, which stay, and due ones, which finish with
 * their answer or a 404.
 */
#include "engine/platform/fake_download_backend.h"

namespace engine {

FakeDownloadBackend::~FakeDownloadBackend() {
    for (auto& weak : pending_) {
        if (auto r = weak.lock()) r->cancel();
    }
}

void FakeDownloadBackend::serve(const std::string& url, std::string body, long status) {
    DownloadResult r;
    r.status = status;
    r.bytes.assign(body.begin(), body.end());
    // The error text matches the libcurl backend's, and the body is kept beside it.
    if (status < 200 || status > 299) r.error = "HTTP error " + std::to_string(status);
    answers_[url] = std::move(r);
}

void FakeDownloadBackend::fail(const std::string& url, std::string error) {
    DownloadResult r;
    r.error = std::move(error);
    answers_[url] = std::move(r);
}

void FakeDownloadBackend::hold(const std::string& url) { held_.insert(url); }
void FakeDownloadBackend::release(const std::string& url) { held_.erase(url); }

void FakeDownloadBackend::start(const std::shared_ptr<DownloadRequest>& request) {
    requested_.push_back(request->url());
    pending_.push_back(request);
}

void FakeDownloadBackend::poll() {
    // Strong references keep due requests alive until their turn, even if an earlier callback
    // releases them.
    std::vector<std::shared_ptr<DownloadRequest>> due;
    std::vector<std::weak_ptr<DownloadRequest>> still;
    for (auto& weak : pending_) {
        auto r = weak.lock();
        if (!r || r->isDone()) continue;
        if (held_.count(r->url())) {
            still.push_back(weak);
        } else {
            due.push_back(std::move(r));
        }
    }
    // Replaced before any callback runs, so requests started by callbacks join the new list.
    pending_ = std::move(still);
    // Callbacks may start new requests: those wait for the next poll.
    for (auto& r : due) {
        auto it = answers_.find(r->url());
        if (it != answers_.end()) {
            // Passes a copy, so the same URL can be answered again.
            r->finish(it->second);
        } else {
            DownloadResult missing;
            missing.status = 404;
            missing.error = "HTTP error 404";
            r->finish(std::move(missing));
        }
    }
}

}  // namespace engine
