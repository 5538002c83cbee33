/*
 * Builds the setting the advert tests run in: pictures encoded on demand, data files from the
 * source tree, scripted downloads and a headless app. World's constructor resets the shared
 * services, puts its own in place and clears the adverts' static state before it makes the
 * harness, and loads the scene last so that its objects meet the replaced services. PathBackend
 * notes a request's address in start and answers it in poll from the queue kept for that address.
 * The destructor drops the harness first, then clears the same shared state for the next test.
 */
#include "ads/ad_test_support.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/downloads.h"
#include "engine/platform/platform_test_support.h"
#include "game/ads/ad_pictures.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ad_view.h"
#include "game/ads/ai_ad_panel.h"
#include "game/framework/managers/app.h"
#include "game/framework/seams/services.h"

namespace adtest {

// The bytes take a round trip through a file in a temporary folder. JPEG is lossy, so its decoded
// colour may differ slightly from the fill colour.
std::string makePicture(int w, int h, bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 184, 239, 255));
    engine::test::TempFolder dir;
    std::string path = dir / (png ? "p.png" : "p.jpg");
    if (png)
        IMG_SavePNG(s, path.c_str());
    else
        IMG_SaveJPG(s, path.c_str(), 90);
    SDL_FreeSurface(s);
    return engine::test::readFile(path);
}

// Without a '?' find gives npos, and substr then returns the whole address; "a.json?t=5" becomes
// "a.json".
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// A file that can't be opened gives an empty string, not an error.
std::string dataFile(const std::string& name) {
    std::ifstream in(std::string(DD_SOURCE_DIR) + "/tests/data/ads/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pass the address without its query: just the recorded side is stripped before comparing.
size_t PathBackend::count(const std::string& url) const {
    size_t n = 0;
    for (const auto& r : requested_)
        if (withoutQuery(r) == url) ++n;
    return n;
}

void PathBackend::start(const std::shared_ptr<engine::DownloadRequest>& request) {
    requested_.push_back(request->url());
    // Held weakly, so a request its owner has dropped expires and poll skips it.
    pending_.push_back(request);
}

void PathBackend::poll() {
    // The list is taken out first because finish may lead to a new start, which would grow
    // pending_ during the loop; such a request waits for the next poll.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& w : pending) {
        auto r = w.lock();
        if (!r || r->isDone()) continue;
        Answer a{404, "", "HTTP error 404"};
        auto it = answers_.find(withoutQuery(r->url()));
        if (it != answers_.end() && !it->second.empty()) {
            a = it->second.front();
            // The last answer stays in the queue: a script of 500 then 200 gives 500 once and 200
            // from then on.
            if (it->second.size() > 1) it->second.pop_front();
        }
        engine::DownloadResult res;
        res.status = a.status;
        res.bytes.assign(a.body.begin(), a.body.end());
        res.error = a.error;
        // A scripted error text wins; a bare status 503 gets "HTTP error 503".
        if (res.error.empty() && a.status >= 400) res.error = "HTTP error " + std::to_string(a.status);
        r->finish(std::move(res));
    }
}

World::World(WorldOptions o) {
    game::Services::reset();
    if (!o.realDownloads) {
        auto backend = std::make_unique<PathBackend>();
        // Downloads takes ownership, so this plain pointer is good while that service lives. With
        // real downloads it stays null and net() must not be used.
        net_ = backend.get();
        game::Services::setDownloads(std::make_unique<engine::Downloads>(std::move(backend)));
    }
    if (!o.decodeOnWorker && !o.realDownloads)
        game::Services::setPictureDecoder(
            std::make_unique<engine::PictureDecoder>(engine::PictureDecoder::Mode::Inline));
    game::AdPictures::Reset();
    auto launcher = std::make_unique<engine::RecordingUrlLauncher>();
    urls_ = launcher.get();
    game::Services::setUrls(std::make_unique<engine::UrlOpener>(std::move(launcher)));
    game::Services::system().setInternetReachable(o.online);
    game::AdView::ResetShared();
    game::AiAdPanel::AdUrl.clear();

    testsupport::HarnessOptions ho;
    ho.width = o.width;
    ho.height = o.height;
    harness_ = std::make_unique<testsupport::Harness>(ho);
    game::App& app = game::App::Instance();
    app.exportType = o.exportType;
    app.AppID = o.appId;
    game::AdSettings* s = game::AdSettings::Find();
    if (s) {
        s->GoogleHost = s->AmazonHost = s->HuaWeiHost = s->AppleChinaHost = s->AppleHost = o.host;
        s->DefaultHost = "";
        s->AllowLocalHttp = o.realDownloads;
        s->ConnectTimeout = 2;
        s->Timeout = 1;
    } else {
        ADD_FAILURE() << "the App template has no AdSettings";
    }
    // Returning nullopt declines the name, for one without the "ads_" prefix as well as for a file
    // that does not parse.
    harness_->runtime().scenes().addSource(
        [](const std::string& name, std::string& file) -> std::optional<engine::Json> {
            if (name.rfind("ads_", 0) != 0) return std::nullopt;
            file = std::string(DD_SOURCE_DIR) + "/tests/data/ads/" + name + ".json";
            engine::Json doc;
            std::string error;
            if (!engine::SceneFile::parseFile(file, doc, error)) return std::nullopt;
            return doc;
        });
    if (!o.scene.empty()) harness_->loadScene(o.scene);
}

World::~World() {
    harness_.reset();
    game::Services::reset();
    game::AdView::ResetShared();
    game::AiAdPanel::AdUrl.clear();
    game::AdPictures::Reset();
}

// The condition is tested before the clock, so one that already holds returns true without running
// a frame. The limit is looked at between frames, so a slow frame can overrun it.
bool World::runUntilReal(const std::function<bool()>& done, double realSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        harness_->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace adtest
