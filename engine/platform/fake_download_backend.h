// Download backend for tests: serves canned answers by exact URL at the first poll after start.
// An unknown URL answers HTTP 404. Keep a pointer before handing it to Downloads::setBackend.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/download_backend.h"

namespace engine {

class FakeDownloadBackend : public DownloadBackend {
  public:
    ~FakeDownloadBackend() override;

    void serve(const std::string& url, std::string body, long status = 200);  // answer with a body
    void fail(const std::string& url, std::string error);                     // answer with an error
    void hold(const std::string& url);  // requests for url stay running until release(url)
    void release(const std::string& url);
    const std::vector<std::string>& requested() const { return requested_; }  // every started URL, in order

    void start(const std::shared_ptr<DownloadRequest>& request) override;
    void poll() override;
    size_t active() const override { return pending_.size(); }

  private:
    std::map<std::string, DownloadResult> answers_;
    std::set<std::string> held_;
    std::vector<std::weak_ptr<DownloadRequest>> pending_;
    std::vector<std::string> requested_;
};

}  // namespace engine
