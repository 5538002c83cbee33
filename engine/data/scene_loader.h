// Loads scenes by name. A load requested during a frame takes effect at the end of that frame.
// Order of a switch: the old scene's OnDisable/OnDestroy (it is still the active scene), the new
// scene's Awake/OnEnable, it becomes active, scene-loaded listeners, then its Starts.
// A scene that fails to build leaves the current scene untouched.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"

namespace engine {

// An asynchronous scene load: progress rises to 0.9 and, while activation is held, waits there.
class SceneLoadOperation : public AsyncOperation {
  public:
    explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool allowSceneActivation = true;
    const std::string& scene() const { return scene_; }
    bool failed() const { return failed_; }

  private:
    friend class SceneLoader;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int frames_ = 0;
};

class SceneLoader {
  public:
    // A source returns the scene document for a name, or nothing (bundles add one). Its presence
    // check, where it has one, answers whether it holds the name without reading the document.
    using Source = std::function<std::optional<Json>(const std::string& name, std::string& file)>;
    using Presence = std::function<bool(const std::string& name)>;

    SceneLoader();
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return active_; }
    // Whether some source holds the scene (read and parsed only by a source without a presence check).
    bool exists(const std::string& name) const;
    Event<const std::string&>& sceneLoaded() { return sceneLoaded_; }
    void addSource(Source s, Presence has = nullptr) {
        sources_.insert(sources_.begin(), {std::move(s), std::move(has)});
    }
    // Reads a scene ahead of its switch, while another one shows: its document is kept for the
    // switch to it (a load reads and parses it once), and each preparer is handed it to make ahead
    // what the scene's first frame needs. False when no source has the scene.
    using Preparer = std::function<void(const std::string& name, const Json& doc, const std::string& file)>;
    bool prepare(const std::string& name);
    void addPreparer(Preparer p) { preparers_.push_back(std::move(p)); }
    // Switches now (tests and the runner's first scene). False with the error logged on failure.
    bool switchTo(const std::string& name);
    const std::string& lastError() const { return lastError_; }

    // End of frame: advances async loads and applies a pending switch.
    void endOfFrame();

  private:
    bool fetch(const std::string& name, Json& doc, std::string& file);
    struct Entry {
        Source fetch;
        Presence has;
    };
    std::vector<Entry> sources_;
    std::vector<Preparer> preparers_;
    struct Prepared {
        std::string name, file;
        Json doc;
    };
    std::optional<Prepared> prepared_;
    std::string active_;
    std::optional<std::string> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> async_;
    Event<const std::string&> sceneLoaded_;
    std::string lastError_;
};

// Active scene name, and a load request for the end of the frame.
std::string ActiveSceneName();
void LoadScene(const std::string& name);
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

}  // namespace engine
