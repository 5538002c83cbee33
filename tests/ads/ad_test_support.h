// Shared pieces of the advert tests: pictures made at run time, a download backend that answers
// by address without its query (the feeds carry a random "?t="), and a headless world with the
// advert test scene, reachable internet and recorded URL opening.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/download_backend.h"
#include "engine/platform/url_opener.h"
#include "game/framework/managers/build_types.h"
#include "support/harness.h"

namespace adtest {

// A PNG (or JPEG) picture of w x h pixels.
std::string makePicture(int w, int h, bool png = true);

// Answers by URL without the query; each path has a queue of answers, the last one repeating.
// Unknown paths answer 404. Answers come at the first poll after the request.
class PathBackend : public engine::DownloadBackend {
  public:
    struct Answer {
        long status = 200;
        std::string body;
        std::string error;  // non-empty: a failed transfer
    };
    void serve(const std::string& url, std::string body) {
        answers_[url] = {Answer{200, std::move(body), ""}};
    }
    void script(const std::string& url, std::vector<Answer> answers) {
        answers_[url] = std::deque<Answer>(answers.begin(), answers.end());
    }
    size_t count(const std::string& url) const;  // requests of that path so far
    const std::vector<std::string>& requested() const { return requested_; }

    void start(const std::shared_ptr<engine::DownloadRequest>& request) override;
    void poll() override;
    size_t active() const override { return pending_.size(); }

  private:
    std::map<std::string, std::deque<Answer>> answers_;
    std::vector<std::weak_ptr<engine::DownloadRequest>> pending_;
    std::vector<std::string> requested_;
};

std::string withoutQuery(const std::string& url);
std::string dataFile(const std::string& name);  // tests/data/ads/<name>

struct WorldOptions {
    game::ExportType exportType = game::ExportType::GoogleFree;
    int appId = 1;
    std::string host = "https://ads.test";  // every build's host
    bool online = true;
    bool realDownloads = false;  // the libcurl backend (local test server) instead of PathBackend
    // Pictures decoded on the worker thread (wait in real time) instead of at once.
    bool decodeOnWorker = false;
    int width = 1334, height = 750;
    std::string scene = "ads_test";  // from tests/data/ads/<scene>.json ("" = none)
};

class World {
  public:
    explicit World(WorldOptions o = {});
    ~World();
    testsupport::Harness& h() { return *harness_; }
    PathBackend& net() { return *net_; }
    engine::RecordingUrlLauncher& opened() { return *urls_; }
    // Steps frames until `done` or `realSeconds` of wall time pass (real downloads).
    bool runUntilReal(const std::function<bool()>& done, double realSeconds);

  private:
    PathBackend* net_ = nullptr;
    engine::RecordingUrlLauncher* urls_ = nullptr;
    std::unique_ptr<testsupport::Harness> harness_;
};

}  // namespace adtest
