/*
 * Runs each download as one libcurl easy handle on a shared multi handle, which moves only when
 * poll() is called. start() configures a handle and parks its Transfer in transfers_; poll() drops
 * abandoned transfers, performs I/O, reads finished messages, re-adds handles that follow a
 * redirect, updates progress and finally finishes requests. A null easy pointer marks a Transfer
 * as dropped until the next erase_if removes it. Handles must leave the multi handle before they
 * are cleaned up, and libcurl is loaded by the first start().
 */
#include "engine/platform/curl_download_backend.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/downloads.h"

namespace engine {

// Owned by transfers_ through unique_ptr, so its address stays the same when the vector grows or
// is compacted. libcurl keeps raw pointers to it and to errorText, so it must outlive its easy
// handle.
struct CurlDownloadBackend::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<DownloadRequest> request;
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooBig = false;
    int redirects = 0;                               // followed so far
    std::chrono::steady_clock::time_point deadline;  // of the whole download, redirects included
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* M(void* p) { return static_cast<CURLM*>(p); }

// libcurl calls this for each piece of body. Returning fewer bytes than offered makes libcurl fail
// the transfer with a write error; tooBig lets poll() report the size limit instead. With maxBytes
// 100 and 90 bytes stored, a piece of 10 is kept and a piece of 11 aborts.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlDownloadBackend::Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

std::string sizeError(size_t maxBytes) {
    return "download larger than " + std::to_string(maxBytes) + " bytes";
}

bool redirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Milliseconds left before `deadline`; at least 1 (0 would mean no limit to libcurl).
long msLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A deadline already passed gives a negative count, which becomes 1 ms, so the transfer times
    // out almost at once rather than running without limit.
    return std::max<long>(1, static_cast<long>(left.count()));
}

}  // namespace

CurlDownloadBackend::CurlDownloadBackend() = default;

bool CurlDownloadBackend::open() {
    if (multi_) return true;
    // A failed attempt is remembered: later downloads fail straight away without trying to load
    // the library again.
    if (triedOpen_) return false;
    triedOpen_ = true;
    curl_ = curlLibrary();
    if (curl_) multi_ = curl_->multi_init();
    if (curl_ && !multi_) Log::error("downloads: cannot start libcurl");
    return multi_ != nullptr;
}

CurlDownloadBackend::~CurlDownloadBackend() {
    // The list is emptied first, so active() is already 0 while requests are cancelled. curl_
    // needs no check in the loop, because a Transfer exists only after open() succeeded.
    auto transfers = std::move(transfers_);
    transfers_.clear();
    for (auto& t : transfers) {
        if (auto r = t->request.lock()) r->cancel();
        curl_->multi_remove_handle(M(multi_), t->easy);
        curl_->easy_cleanup(t->easy);
    }
    // The multi handle goes last, after every easy handle has been detached from it.
    if (multi_) curl_->multi_cleanup(M(multi_));
}

void CurlDownloadBackend::start(const std::shared_ptr<DownloadRequest>& request) {
    const DownloadOptions& o = request->options();
    CURL* easy = open() ? curl_->easy_init() : nullptr;
    if (!easy) {
        DownloadResult failed;
        failed.error = "cannot start download";
        request->finish(std::move(failed));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->request = request;
    t->maxBytes = o.maxBytes;

    curl_->easy_setopt(easy, CURLOPT_URL, o.url.c_str());
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Redirects are followed here, not by libcurl, so that each location is checked first.
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout * 1000));
    // Fixed once here and reused for each redirect. With a timeout of 30 s and a redirect arriving
    // after 12 s, the next location gets about 18000 ms.
    t->deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(o.timeout * 1000));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, msLeft(t->deadline));
    // Refuses early when the server announces a larger size; onBody covers bodies whose size is
    // not known beforehand.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "dinodrive");
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets poll() get from a finished easy handle back to its Transfer.
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    if (curl_->multi_add_handle(M(multi_), easy) != CURLM_OK) {
        // The handle never joined the multi handle, so it is only cleaned up, and the Transfer is
        // freed on return.
        curl_->easy_cleanup(easy);
        DownloadResult failed;
        failed.error = "cannot start download";
        request->finish(std::move(failed));
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlDownloadBackend::drop(Transfer& t) {
    curl_->multi_remove_handle(M(multi_), t.easy);
    curl_->easy_cleanup(t.easy);
    // Only marks the entry; the caller erases it afterwards, so drop() can be used while looping
    // over transfers_.
    t.easy = nullptr;
}

void CurlDownloadBackend::poll() {
    if (!multi_) return;
    // Transfers nobody waits for any more stop here.
    for (auto& t : transfers_) {
        auto r = t->request.lock();
        // A request still referenced but already done was cancelled by its owner.
        if (!r || r->isDone()) drop(*t);
    }
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
    if (transfers_.empty()) return;

    int running = 0;
    // Does whatever can be done without waiting and returns, so a frame is not held up by the
    // network.
    curl_->multi_perform(M(multi_), &running);

    std::vector<std::pair<std::shared_ptr<DownloadRequest>, DownloadResult>> finished;
    // Redirects are collected and restarted after the loop, since removing a handle invalidates
    // the message read for it. The location is copied into a string because libcurl owns the
    // original.
    std::vector<std::pair<Transfer*, std::string>> redirected;
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(M(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        CURLcode code = msg->data.result;
        DownloadResult result;
        curl_->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
        char* location = nullptr;
        if (code == CURLE_OK && redirectStatus(result.status))
            curl_->easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
        auto r = t->request.lock();
        if (location && r) {
            // Compares with the request's first URL, not the previous hop, so a chain cannot drift
            // from host to host when it must stay on one.
            std::string refusal = checkRedirect(r->url(), location, r->options().redirectsStayOnHost);
            // With kMaxRedirects at 5, the fifth redirect is followed and the sixth is refused.
            if (refusal.empty() && t->redirects >= kMaxRedirects) refusal = "too many redirects";
            if (refusal.empty()) {
                redirected.emplace_back(t, location);
                continue;
            }
            result.error = "redirect refused: " + refusal;
        } else if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = sizeError(t->maxBytes);
        } else if (code != CURLE_OK) {
            result.error = t->errorText[0] ? t->errorText : curl_->easy_strerror(code);
        } else {
            char* scheme = nullptr;
            curl_->easy_getinfo(t->easy, CURLINFO_SCHEME, &scheme);
            // The status counts only for HTTP: a file transfer reports 0, which must not become an
            // error. A redirect status without a location also ends here, as "HTTP error 302" for
            // example.
            bool http = scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
            if (http && (result.status < 200 || result.status > 299)) {
                result.error = "HTTP error " + std::to_string(result.status);
            }
        }
        result.bytes = std::move(t->body);
        // A 404 keeps its body for the caller to read; a transfer that broke off after status 200,
        // or a refused redirect, loses its partial or irrelevant body.
        if (!result.error.empty() && result.status < 400) result.bytes.clear();
        // With no owner left the result is discarded, but the handle is still released below.
        if (r) finished.emplace_back(std::move(r), std::move(result));
        drop(*t);
    }
    // Frees only dropped entries; the pointers held in redirected stay valid because their easy
    // handles are still set.
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
    // The same transfer again at the new location, within the time left of the first.
    for (auto& [t, location] : redirected) {
        // A finished handle starts again only after being removed and added anew; its other
        // options remain in force.
        curl_->multi_remove_handle(M(multi_), t->easy);
        ++t->redirects;
        // The body of the redirect response must neither precede the real one nor count towards
        // maxBytes.
        t->body.clear();
        t->errorText[0] = 0;
        curl_->easy_setopt(t->easy, CURLOPT_URL, location.c_str());
        curl_->easy_setopt(t->easy, CURLOPT_TIMEOUT_MS, msLeft(t->deadline));
        if (curl_->multi_add_handle(M(multi_), t->easy) != CURLM_OK) {
            DownloadResult failed;
            failed.error = "cannot follow the redirect";
            if (auto r = t->request.lock()) finished.emplace_back(std::move(r), std::move(failed));
            drop(*t);
        }
    }
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });

    for (auto& t : transfers_) {
        auto r = t->request.lock();
        if (!r) continue;
        curl_off_t expected = -1;
        curl_->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // An unknown size is reported as -1 and leaves progress untouched. With 512 of 2048 bytes
        // stored, progress is 0.25.
        if (expected > 0) r->setProgress(std::min(1.0f, static_cast<float>(t->body.size()) / expected));
    }
    // Callbacks last: they may start new downloads.
    for (auto& [request, result] : finished) request->finish(std::move(result));
}

}  // namespace engine
