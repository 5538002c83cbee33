// The seam under Downloads: the libcurl backend in the game, a fake serving canned answers in tests.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/platform/download_request.h"

namespace engine {

class DownloadBackend {
  public:
    // On destruction a backend cancels every request it has not finished.
    virtual ~DownloadBackend() = default;
    // Takes a request whose URL Downloads has accepted. Keeps it weakly: once nobody else holds
    // the request, or it is cancelled, the transfer is dropped at the next poll.
    virtual void start(const std::shared_ptr<DownloadRequest>& request) = 0;
    // Advances transfers and finishes the completed ones (their callbacks run in here).
    virtual void poll() = 0;
    // Transfers still running.
    virtual size_t active() const = 0;
};

}  // namespace engine
