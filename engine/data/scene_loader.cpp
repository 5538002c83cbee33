/*
 * Finds scene documents by name through a list of sources, builds them into objects and swaps them
 * in for the current scene. Requests made during a frame only leave a name or an operation behind;
 * endOfFrame later turns them into calls of switchTo, which destroys, adopts and notifies in that
 * order. A document read early by prepare is consumed by switchTo in place of a second fetch.
 */
#include "engine/data/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/trace.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"

namespace engine {

namespace {
std::string sceneFile(const std::string& name) { return Paths::assets() + "/scenes/" + name + ".json"; }
}  // namespace

SceneLoader::SceneLoader() {
    // addSource inserts at the front, so this file source, registered first, is asked after all
    // sources added later.
    addSource(
        [](const std::string& name, std::string& file) -> std::optional<Json> {
            file = sceneFile(name);
            // nullopt lets fetch go on to the next source, while a returned Json, even an empty
            // one, ends the search.
            if (!Paths::fileExists(file)) return std::nullopt;
            Json j;
            std::string err;
            if (!SceneFile::parseFile(file, j, err)) {
                Log::error(err);
                return Json();  // present but unreadable: reported as a build error
            }
            return j;
        },
        [](const std::string& name) { return Paths::fileExists(sceneFile(name)); });
}

bool SceneLoader::fetch(const std::string& name, Json& doc, std::string& file) {
    for (auto& s : sources_)
        if (auto j = s.fetch(name, file)) {
            doc = std::move(*j);
            return true;
        }
    return false;
}

bool SceneLoader::exists(const std::string& name) const {
    std::string file;
    for (auto& s : sources_)
        if (s.has ? s.has(name) : s.fetch(name, file).has_value()) return true;
    return false;
}

void SceneLoader::loadScene(const std::string& name) {
    if (pending_) Log::warning("scene '" + *pending_ + "' was requested, now replaced by '" + name + "'");
    pending_ = name;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>(name);
    async_.push_back(op);
    return op;
}

bool SceneLoader::prepare(const std::string& name) {
    // The match is by name alone, so a repeated call neither reads the document nor runs the
    // preparers again.
    if (prepared_ && prepared_->name == name) return true;  // read already for the coming switch
    prepared_.reset();
    Prepared p{name, {}, {}};
    if (!fetch(name, p.doc, p.file)) return false;
    for (const Preparer& f : preparers_) f(p.name, p.doc, p.file);
    prepared_ = std::move(p);
    return true;
}

bool SceneLoader::switchTo(const std::string& name) {
    Json doc;
    std::string file;
    if (prepared_ && prepared_->name == name) {
        doc = std::move(prepared_->doc);
        file = std::move(prepared_->file);
        prepared_.reset();
    } else if (!fetch(name, doc, file)) {
        lastError_ = "scene '" + name + "' not found";
        Log::error(lastError_);
        return false;
    }
    // Building comes before anything is destroyed: on an error the old scene is still whole and
    // the detached roots are simply dropped.
    SceneFile::Built built = SceneFile::build(doc, file);
    if (!built.ok()) {
        lastError_ = built.error;
        Log::error(built.error);
        return false;
    }
    Runtime& rt = Runtime::current();
    rt.destroyAllNonPersistent();  // old scene still active for its OnDestroy
    for (auto& r : built.roots) rt.adopt(std::move(r), nullptr);
    // Set after the adopt loop, so code that runs while the new roots are adopted still reads the
    // old name.
    active_ = name;
    Clock& c = rt.clock();
    c.sceneStartTime = c.time;
    Trace::emit("scene_loaded", {{"scene", name}});
    rt.afterSceneLoad();
    sceneLoaded_(name);
    return true;
}

void SceneLoader::endOfFrame() {
    // Async loads: progress over a few frames, held at 0.9 until activation is allowed.
    for (size_t i = 0; i < async_.size(); ++i) {
        auto op = async_[i];
        if (op->done_) continue;
        if (op->frames_ == 0 && !exists(op->scene_)) {
            Log::error("scene '" + op->scene_ + "' not found");
            op->failed_ = op->done_ = true;
            op->progress_ = 1;
            continue;
        }
        ++op->frames_;
        // Gives 0.3, 0.6 and 0.9 on the first three frames; min pins the value so the test below
        // holds from the third on.
        op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->frames_));
        // A waiting loadScene request goes first; the async load then activates in a later frame.
        if (op->progress_ >= 0.9f && op->allowSceneActivation && !pending_) {
            op->failed_ = !switchTo(op->scene_);
            op->done_ = true;
            op->progress_ = 1;
        }
    }
    std::erase_if(async_, [](auto& op) { return op->done_; });
    if (pending_) {
        std::string name = *pending_;
        // Cleared before the switch, so a loadScene call made during it survives as a request for
        // the next endOfFrame.
        pending_.reset();
        switchTo(name);
    }
}

std::string ActiveSceneName() { return Runtime::current().scenes().activeSceneName(); }
void LoadScene(const std::string& name) { Runtime::current().scenes().loadScene(name); }
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) {
    return Runtime::current().scenes().loadSceneAsync(name);
}

}  // namespace engine
