/*
 * Builds a throwaway game world on disk and points the engine's process-wide state at it. The
 * constructor writes a root template and four small scenes, installs fresh services and overrides,
 * and then starts the harness, which reads all of that. Tests add more files through the write
 * methods, step frames, and take a trace position with mark(). steps() and logs() turn the trace
 * recorded since that position into words and texts to compare. The destructor stops the harness
 * first and then undoes the global settings, so worlds must not overlap in one process.
 */
#include "framework/framework_world.h"

#include <filesystem>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_fixture.h"
#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "engine/platform/bundle_packer.h"
#include "engine/render/texture.h"
#include "engine/runner/exit_request.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/seams/analytics.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"

namespace fwtest {

namespace fs = std::filesystem;

// The optional parts are joined with ", " when they are non-empty, because an empty part would
// leave a stray comma and break the JSON. Ids 1 and 2 are already taken by App and MgrData.
std::string appTemplateJson(const std::string& appFields, const std::string& extraChildren) {
    std::string fields = R"("type": "App", "_Debug": true, "_AppID": 7)";
    if (!appFields.empty()) fields += ", " + appFields;
    std::string children = R"({ "id": 2, "name": "MgrData", "components": [ { "type": "MgrData" } ] })";
    if (!extraChildren.empty()) children += ", " + extraChildren;
    return R"({ "objects": [ { "id": 1, "name": "App", "components": [ {)" + fields +
           R"(} ], "children": [ )" + children + " ] } ] }";
}

// Both strings are pasted in unescaped, so a name must not contain quotes or backslashes. Empty
// components give a valid empty array.
std::string objectJson(const std::string& name, const std::string& components) {
    return R"({ "name": ")" + name + R"(", "components": [ )" + components + " ] }";
}

World::World(WorldOptions o) {
    assets_ = temp_.path() + "/assets";
    streaming_ = temp_.path() + "/streaming";
    fs::create_directories(assets_ + "/scenes");
    fs::create_directories(streaming_);
    // The old paths have to be read before the setters below replace them; the destructor puts
    // them back.
    oldAssets_ = engine::Paths::assets();
    oldGenerated_ = engine::Paths::generated();
    engine::Paths::setAssets(assets_);
    engine::Paths::setGenerated(assets_);
    engine::Templates::clearCache();
    engine::AudioClips::clearCache();

    writeTemplate("App", o.appTemplate.empty() ? appTemplateJson() : o.appTemplate);
    writeScene("Start", objectJson("StartObject"));
    writeScene("Loading", objectJson("LoadingObject"));
    writeScene("title", objectJson("TitleObject"));
    // This object is not named after its scene, so a Target scene loaded from another source can
    // be told from this one by its objects.
    writeScene("Target", objectJson("BuiltIn"));

    game::Services::reset();
    game::Services::setPrefs(std::make_unique<engine::Preferences>(temp_.path() + "/prefs"));
    game::Services::setBundles(std::make_unique<engine::Bundles>(streaming_));
    if (!o.realDownloads) {
        auto fake = std::make_unique<engine::FakeDownloadBackend>();
        // Downloads takes ownership of the backend, and this raw pointer stays usable while that
        // service is installed. With realDownloads it remains null.
        fake_ = fake.get();
        game::Services::setDownloads(std::make_unique<engine::Downloads>(std::move(fake)));
    }
    game::BuildOverrides::clear();
    game::BuildOverrides::values().assetType = o.assetType;
    game::BuildOverrides::values().exportType = o.exportType;
    game::InterfaceHooks::reset();
    game::AnalyticsLogger::SetBackend({});

    testsupport::HarnessOptions ho;
    ho.offscreen = o.render;
    // Started last, so that the files, services and overrides are in place before the first frame
    // runs.
    harness_ = std::make_unique<testsupport::Harness>(ho);
    if (!o.firstScene.empty()) harness_->loadScene(o.firstScene);
}

World::~World() {
    // The harness goes while its services and paths still exist. temp_ is a member, so its folder
    // outlives this whole body.
    harness_.reset();
    game::Services::reset();
    game::BuildOverrides::clear();
    game::InterfaceHooks::reset();
    game::AnalyticsLogger::SetBackend({});
    engine::Run::clearExitRequest();
    engine::Log::setEnabled(true);
    engine::Paths::setAssets(oldAssets_);
    engine::Paths::setGenerated(oldGenerated_);
    engine::Templates::clearCache();
    engine::AudioClips::clearCache();
}

void World::writeScene(const std::string& name, const std::string& objects) {
    engine::test::writeFile(assets_ + "/scenes/" + name + ".json", R"({ "objects": [ )" + objects + " ] }");
}

// The cache is dropped after the write so that a template already loaded is read again with its
// new content.
void World::writeTemplate(const std::string& path, const std::string& json) {
    engine::test::writeFile(assets_ + "/templates/" + path + ".json", json);
    engine::Templates::clearCache();
}

void World::writeClip(const std::string& name, double seconds) {
    fs::create_directories(assets_ + "/Audios");
    ASSERT_TRUE(
        audiotest::writeWav(assets_ + "/Audios/" + name + ".wav", audiotest::sine(seconds), 1, 44100));
}

void World::writeBundle(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string stage = temp_.path() + "/stage_" + name;
    // Clears what an earlier call with the same name staged, or its entries would be packed again.
    fs::remove_all(stage);
    for (const auto& [entry, content] : entries) engine::test::writeFile(stage + "/" + entry, content);
    const std::string file = streaming_ + "/" + name + std::string(engine::kBundleSuffix);
    std::string error;
    // A failed assertion returns from this helper alone: the bundle is not served, but the calling
    // test carries on.
    ASSERT_TRUE(engine::packBundle(stage, file, &error)) << error;
    if (fake_) fake_->serve(bundleUrl(name), engine::test::readFile(file));
}

std::string World::bundleUrl(const std::string& name) const {
    return game::Services::bundles().fileUrl(name);
}

bool World::settle(double timeout) {
    // With no load in progress the condition already holds, so start the load before calling this.
    return harness_->runUntil([] { return !game::App::Level().IsLoading(); }, timeout);
}

std::string World::steps(size_t since) const {
    std::string out;
    auto add = [&](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
    const auto& all = harness_->trace().all();
    for (size_t i = since; i < all.size(); ++i) {
        const testsupport::Json& e = all[i];
        const std::string ev = e.value("event", "");
        if (ev == "fade") {
            // Direction is tested first: -1 gives fadeIn whatever the alpha, 1 with alpha 0.3
            // gives fadeOut, and 1 with alpha 1 gives stayWhite. Events not named in this chain
            // add no word.
            const float dir = e.value("direction", 0.0f), alpha = e.value("alpha", 0.0f);
            add(dir < 0 ? "fadeIn" : alpha >= 1 ? "stayWhite" : "fadeOut");
        } else if (ev == "scene_prepare") {
            add("prepare");
        } else if (ev == "scene_loaded") {
            add("scene:" + e.value("scene", ""));
        } else if (ev == "scene_bundle_fetch") {
            add(e.value("cached", false) ? "fetchCached" : "fetch");
        } else if (ev == "scene_activation_held") {
            add("held");
        } else if (ev == "scene_activation_allowed") {
            add("allow");
        } else if (ev == "scene_load_idle") {
            add("idle");
        }
    }
    return out;
}

// Copies the texts in the order they were recorded; a mark at the end of the trace gives an empty
// list.
std::vector<std::string> World::logs(const std::string& level, size_t since) const {
    std::vector<std::string> out;
    const auto& all = harness_->trace().all();
    for (size_t i = since; i < all.size(); ++i)
        if (all[i].value("event", "") == "log" && all[i].value("level", "") == level)
            out.push_back(all[i].value("text", ""));
    return out;
}

}  // namespace fwtest
