// A front-end screen in the harness with the platform around it under the test's control: a fresh
// preference folder, a recording URL launcher, the device language and the store build.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/platform_test_support.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/seams/services.h"
#include "support/harness.h"

namespace fronttest {

struct FrontOptions {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::optional<game::ExportType> exportType{};
    int width = 1334, height = 750;
};

class FrontWorld {
  public:
    explicit FrontWorld(FrontOptions o = {}) {
        game::Services::reset();
        game::BuildOverrides::clear();
        game::Services::setPrefs(std::make_unique<engine::Preferences>(temp_.path() + "/prefs"));
        auto launcher = std::make_unique<engine::RecordingUrlLauncher>();
        urls_ = launcher.get();
        game::Services::setUrls(std::make_unique<engine::UrlOpener>(std::move(launcher)));
        game::Services::system().setLanguage(o.language);
        game::BuildOverrides::values().exportType = o.exportType;
        testsupport::HarnessOptions ho;
        ho.width = o.width;
        ho.height = o.height;
        harness_ = std::make_unique<testsupport::Harness>(ho);
    }
    ~FrontWorld() {
        harness_.reset();
        game::Services::reset();
        game::BuildOverrides::clear();
    }

    testsupport::Harness& h() { return *harness_; }
    const std::vector<std::string>& opened() const { return urls_->urls; }
    const std::string& folder() const { return temp_.path(); }
    size_t mark() { return harness_->trace().size(); }
    // Sounds started since `since`, by clip name.
    int plays(const std::string& clip, size_t since) {
        int n = 0;
        for (const auto& e : harness_->events("sound_play", since))
            if (e.value("clip", "") == clip) ++n;
        return n;
    }

  private:
    engine::test::TempFolder temp_;
    engine::RecordingUrlLauncher* urls_ = nullptr;
    std::unique_ptr<testsupport::Harness> harness_;
};

// The first live component of a type, or null.
template <class T>
T* first() {
    return engine::FindObjectOfType<T>();
}

}  // namespace fronttest
