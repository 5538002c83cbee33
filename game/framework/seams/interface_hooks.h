// What the framework needs of the interface toolkit and the gesture input: the interface root,
// the gesture-input component, and the clean-up of the toolkit's sprite, texture and listener
// components before every scene switch. Each goes through a replaceable function (tests and
// tools install their own); by default they use engine/ui and engine/input/gestures.
#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace game::InterfaceHooks {

// Extra clean-ups run before every scene switch, after the toolkit's own. Registering a name
// again replaces its function.
void addSceneChangeCleanup(const std::string& name, std::function<void()> fn);
void removeSceneChangeCleanup(const std::string& name);
// The toolkit's clean-up: every sprite widget, texture widget and event listener on a scene
// object is destroyed (the components, not their objects). Interfaces kept across scene loads
// are left alone: they would be broken for good otherwise.
void runSceneChangeCleanups();

// The first interface-root object of the scene, or null (default: engine::UIRoot::first()).
void setInterfaceRootFinder(std::function<engine::GameObject*()> fn);
engine::GameObject* findInterfaceRoot();

// The gesture-input component, or null (default: engine::GestureInput::find()).
void setGestureFinder(std::function<engine::Component*()> fn);
engine::Component* findGestureInput();

// Back to the defaults (tests).
void reset();

}  // namespace game::InterfaceHooks
