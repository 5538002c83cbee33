#include "engine/input/gestures/gesture_input.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

namespace {
// The on/off answer is cached and recomputed after any root changes state.
bool g_dirty = true;
bool g_on = true;

// Every gesture-input root alive: the on/off answer is asked every frame.
std::vector<GestureInput*>& roots() {
    static std::vector<GestureInput*> list;
    return list;
}
}  // namespace

GestureInput::GestureInput() { roots().push_back(this); }

GestureInput::~GestureInput() {
    auto& list = roots();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    g_dirty = true;
}

GestureInput* GestureInput::find() {
    return Runtime::exists() ? Runtime::current().findObjectOfType<GestureInput>(true) : nullptr;
}

bool GestureInput::gesturesOn() {
    if (!Runtime::exists()) return true;
    if (g_dirty) {
        bool any = false, on = false;
        for (GestureInput* g : roots()) {
            if (g->isPendingDestroy()) continue;
            any = true;
            on = on || g->isActiveAndEnabled();
        }
        g_on = on || !any;
        g_dirty = false;
    }
    return g_on;
}

void GestureInput::invalidate() { g_dirty = true; }

void GestureInput::Awake() {
    g_dirty = true;
    if (!keepAcrossScenes) return;
    if (gameObject().parent())
        Log::warning("GestureInput on '" + gameObject().name() +
                     "' is not on a root object: it is not kept across scenes");
    else
        DontDestroyOnLoad(&gameObject());
}

void GestureInput::OnEnable() { g_dirty = true; }

void GestureInput::OnDisable() {
    g_dirty = true;
    // Off, even briefly between two input phases: recognisers must not finish held touches.
    for (GestureRecognizer* r : GestureRecognizer::all()) {
        r->resetFingers();
        r->live_ = false;
    }
}

void GestureInput::OnDestroy() { g_dirty = true; }

namespace {
const Registrar<GestureInput> reg("GestureInput", [](auto& t) {
    t.field("keepAcrossScenes", &GestureInput::keepAcrossScenes);
});
}  // namespace

}  // namespace engine
