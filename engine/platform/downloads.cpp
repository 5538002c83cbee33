/*
 * Checks URLs and passes accepted requests to a backend, while refused ones wait in refused_ with
 * their reason. poll() finishes the refused ones first and then advances the backend.
 * checkRedirect applies the stricter rule for later hops, and the backend calls it for each one.
 */
#include "engine/platform/downloads.h"

#include "engine/platform/curl_download_backend.h"
#include "engine/platform/url_text.h"

namespace engine {

std::string checkDownloadUrl(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Rejects spaces and control characters; bytes from 0x80 up pass.
        if (u <= 0x20 || u == 0x7f) return "malformed URL";
    }
    std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        return "unsupported URL scheme" + (scheme.empty() ? std::string() : ": " + scheme);
    }
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return "malformed URL";
    if (scheme != "file" && (rest.size() == 2 || rest[2] == '/')) return "malformed URL: no host";
    return {};
}

std::string checkRedirect(std::string_view from, std::string_view to, bool stayOnHost) {
    const std::optional<UrlAuthority> target = urlAuthority(to);
    if (!target || target->scheme != "https" || !checkDownloadUrl(to).empty())
        return "only https is followed";
    if (stayOnHost) {
        const std::optional<UrlAuthority> origin = urlAuthority(from);
        if (!origin || !sameHost(origin->host, target->host)) return "another host (" + target->host + ")";
    }
    return {};
}

Downloads::Downloads() : backend_(std::make_unique<CurlDownloadBackend>()) {}

Downloads::Downloads(std::unique_ptr<DownloadBackend> backend) : backend_(std::move(backend)) {}

Downloads::~Downloads() {
    // Covers only refused requests still waiting for a poll; started ones are the backend's to
    // cancel.
    for (auto& [weak, reason] : refused_) {
        if (auto r = weak.lock()) r->cancel();
    }
}

void Downloads::setBackend(std::unique_ptr<DownloadBackend> backend) { backend_ = std::move(backend); }

std::shared_ptr<DownloadRequest> Downloads::get(DownloadOptions options) {
    auto request = std::make_shared<DownloadRequest>(std::move(options));
    std::string refusal = checkDownloadUrl(request->url());
    if (refusal.empty()) {
        backend_->start(request);
    } else {
        // Not finished here, so the caller can set onComplete on the returned request first.
        refused_.emplace_back(request, std::move(refusal));
    }
    return request;
}

std::shared_ptr<DownloadRequest> Downloads::get(std::string url) {
    DownloadOptions options;
    options.url = std::move(url);
    return get(std::move(options));
}

void Downloads::poll() {
    // Callbacks may call get() and append to refused_; working on a moved list keeps the loop
    // valid and leaves new refusals for the next poll.
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [weak, reason] : refused) {
        if (auto r = weak.lock()) {
            DownloadResult result;
            result.error = reason;
            r->finish(std::move(result));
        }
    }
    backend_->poll();
}

size_t Downloads::active() const { return backend_->active(); }

}  // namespace engine
