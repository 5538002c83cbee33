/*
 * Keeps one list of the living recognisers: the constructor adds each to it and the destructor
 * takes it out. Picking goes through each recogniser's own settings.
 */
#include "engine/input/gestures/gesture_recognizer.h"

#include <algorithm>

#include "engine/data/registry.h"

namespace engine {

namespace {
// Created on first use, so it exists before the first constructor pushes into it.
std::vector<GestureRecognizer*>& registry() {
    static std::vector<GestureRecognizer*> all;
    return all;
}
}  // namespace

GestureRecognizer::GestureRecognizer() { registry().push_back(this); }

GestureRecognizer::~GestureRecognizer() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<GestureRecognizer*>& GestureRecognizer::all() { return registry(); }

Handle<GameObject> GestureRecognizer::pickAt(Vec2 screen) const {
    return pick(screen, pickSettings()).object;
}

// live_ goes down with the fingers, so the gesture system has nothing left to reset for it.
void GestureRecognizer::OnDisable() {
    resetFingers();
    live_ = false;
}

namespace {
const Registrar<GestureRecognizer> reg("GestureRecognizer", [](auto& t) {
    t.field("pickVolumes", &GestureRecognizer::pickVolumes)
        .field("pickLayers", &GestureRecognizer::pickLayers)
        .field("pickTriggers", &GestureRecognizer::pickTriggers);
});
}  // namespace

}  // namespace engine
