/*
 * Forwards visibility callbacks as events, or uses them to switch a target object on and off. A
 * range component ignores those callbacks until Setup has chosen its target, moved it under a
 * shared root and applied the starting state.
 */
#include "game/framework/scenery/visible_relays.h"

#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/render/renderer.h"

namespace game {

VisibleEvent& VisibleEvent::Get(engine::GameObject& obj) {
    if (auto* v = obj.getComponent<VisibleEvent>()) return *v;
    return *obj.addComponent<VisibleEvent>();
}

void VisibleEvent::OnBecameVisible() {
    if (!Event_BecameVisible.empty()) Event_BecameVisible();
}

void VisibleEvent::OnBecameInvisible() {
    if (!Event_BecameInvisible.empty()) Event_BecameInvisible();
}

// Each class has its own root handle, so the two kinds of range are grouped under separate
// objects.
engine::Handle<engine::GameObject> VisibleRange::VisibleRoot;
engine::Handle<engine::GameObject> CustomVisibleRange::VisibleRoot;

void VisibleRangeBase::Setup(engine::Handle<engine::GameObject>& root) {
    baseName = gameObject().name();
    // A root of an earlier scene is gone by now: the handle reads as none and a new one is made.
    if (!root) root = engine::Runtime::current().createObject(kRootName);
    // The default target is the current parent, so it must be read before setParent below replaces
    // that parent.
    if (!Target) Target = gameObject().parent();
    transform().setParent(root.get(), true);
    auto* r = getComponent<engine::Renderer>();
    const bool visible = r && r->isVisible();
    // Without a renderer the range counts as hidden. A visible one leaves its target's active
    // state alone.
    if (!visible && Target) Target->setActive(false);
    m_SetUp = true;
    Rename(visible);
}

void VisibleRangeBase::OnBecameVisible() {
    if (!m_SetUp) return;
    if (Target) Target->setActive(true);
    Rename(true);
}

void VisibleRangeBase::OnBecameInvisible() {
    if (!m_SetUp) return;
    if (Target) Target->setActive(false);
    Rename(false);
}

// Builds from the name saved in Setup, so prefixes don't pile up as visibility changes.
void VisibleRangeBase::Rename(bool visible) {
    gameObject().setName(std::string(visible ? kVisiblePrefix : kHiddenPrefix) + baseName);
}

namespace {
const engine::Registrar<VisibleEvent> regEvent("VisibleEvent");
const engine::Registrar<VisibleRangeBase> regBase("VisibleRangeBase", [](auto& t) {
    t.field("_Target", &VisibleRangeBase::Target);
});
const engine::Registrar<VisibleRange> regRange("VisibleRange",
                                               [](auto& t) { t.template base<VisibleRangeBase>(); });
const engine::Registrar<CustomVisibleRange> regCustom("CustomVisibleRange",
                                                      [](auto& t) { t.template base<VisibleRangeBase>(); });
}  // namespace

}  // namespace game
