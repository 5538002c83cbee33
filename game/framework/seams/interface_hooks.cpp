/*
 * Keeps the replaceable interface functions in one static record: a map of named clean-ups and two
 * finders. The free functions call whatever is installed at that moment, while the toolkit's own
 * clean-up is fixed and runs ahead of the map's.
 */
#include "game/framework/seams/interface_hooks.h"

#include <map>

#include "engine/core/runtime.h"
#include "engine/input/gestures/gesture_input.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"

namespace game::InterfaceHooks {

namespace {

engine::GameObject* defaultRoot() {
    engine::UIRoot* r = engine::UIRoot::first();
    return r ? &r->gameObject() : nullptr;
}

engine::Component* defaultGesture() { return engine::GestureInput::find(); }

template <class T>
void destroySceneComponents() {
    for (T* c : engine::FindObjectsOfType<T>(true))
        if (!c->gameObject().persistent()) engine::Destroy(c);
}

void toolkitCleanup() {
    destroySceneComponents<engine::UISprite>();
    destroySceneComponents<engine::UITexture>();
    destroySceneComponents<engine::UIEventListener>();
}

struct Hooks {
    std::map<std::string, std::function<void()>> cleanups;
    std::function<engine::GameObject*()> interfaceRoot = defaultRoot;
    std::function<engine::Component*()> gesture = defaultGesture;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace

void addSceneChangeCleanup(const std::string& name, std::function<void()> fn) {
    hooks().cleanups[name] = std::move(fn);
}
void removeSceneChangeCleanup(const std::string& name) { hooks().cleanups.erase(name); }

void runSceneChangeCleanups() {
    toolkitCleanup();
    auto copy = hooks().cleanups;  // a clean-up may register or remove others
    // Runs in alphabetical order of the names, not in order of registration. A clean-up removed by
    // an earlier one still runs this time, and one added during the loop waits for the next run.
    for (auto& [name, fn] : copy)
        if (fn) fn();
}

void setInterfaceRootFinder(std::function<engine::GameObject*()> fn) {
    // An empty function brings the default back, so the finder can be called without a check.
    hooks().interfaceRoot = fn ? std::move(fn) : defaultRoot;
}
engine::GameObject* findInterfaceRoot() { return hooks().interfaceRoot(); }

void setGestureFinder(std::function<engine::Component*()> fn) {
    hooks().gesture = fn ? std::move(fn) : defaultGesture;
}
engine::Component* findGestureInput() { return hooks().gesture(); }

// Drops the registered clean-ups as well as both finders.
void reset() { hooks() = Hooks{}; }

}  // namespace game::InterfaceHooks
