// A headless game world for the framework tests: a temporary assets folder (scenes, templates,
// sound clips), a temporary streaming-assets folder, preferences in a temporary folder, a fake
// download backend that serves the bundles written with writeBundle(), and the harness stepping
// frames. Every process-wide setting it touches is put back when it ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/fake_download_backend.h"
#include "engine/platform/platform_test_support.h"
#include "game/framework/managers/build_types.h"
#include "support/harness.h"

namespace fwtest {

struct WorldOptions {
    std::optional<game::AssetType> assetType;    // overrides the template's value
    std::optional<game::ExportType> exportType;  // overrides the template's value
    bool realDownloads = false;                  // the libcurl backend (file:// URLs) instead of the fake
    bool render = false;                         // drawing subsystem with an off-screen target
    std::string appTemplate;                     // "" = appTemplateJson()
    std::string firstScene = "Start";            // loaded at once ("" = none)
};

// The root template with the given extra App fields (a JSON object's members, without braces)
// and extra children (JSON objects, comma-separated).
std::string appTemplateJson(const std::string& appFields = "", const std::string& extraChildren = "");
// One object named `name` with `components` (a JSON array's items).
std::string objectJson(const std::string& name, const std::string& components = "");

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    testsupport::Harness& h() { return *harness_; }
    engine::Runtime& rt() { return harness_->runtime(); }
    engine::FakeDownloadBackend& fake() { return *fake_; }  // only without realDownloads
    const std::string& assets() const { return assets_; }
    const std::string& streaming() const { return streaming_; }

    // Files of the assets folder (usable before and after the harness starts).
    void writeScene(const std::string& name, const std::string& objects);  // objects: JSON array items
    void writeTemplate(const std::string& path, const std::string& json);
    void writeClip(const std::string& name, double seconds);  // Audios/<name>.wav
    // A bundle file in the streaming folder, also served by the fake backend: (entry, content) pairs.
    void writeBundle(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& entries);
    std::string bundleUrl(const std::string& name) const;

    // Steps frames until no scene load runs (false after `timeout` seconds).
    bool settle(double timeout = 5);
    // Trace position, and the scene-load steps recorded since then as words:
    // fadeOut fadeIn stayWhite prepare scene:<name> fetch fetchCached held allow idle.
    size_t mark() const { return harness_->trace().size(); }
    std::string steps(size_t since) const;
    // Log texts of one level recorded since a mark.
    std::vector<std::string> logs(const std::string& level, size_t since) const;
    size_t count(const std::string& event, size_t since = 0) const {
        return harness_->trace().count(event, since);
    }

  private:
    engine::test::TempFolder temp_;
    std::string assets_, streaming_;
    std::string oldAssets_, oldGenerated_;
    engine::FakeDownloadBackend* fake_ = nullptr;
    std::unique_ptr<testsupport::Harness> harness_;
};

}  // namespace fwtest
