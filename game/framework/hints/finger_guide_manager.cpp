/*
 * Keeps two pieces of state: the list of live hint copies and one handle for a delayed show. Calls
 * that show or hide a single hint check the index first, then find the copy by its object name,
 * which is the index as text. That name is the only link from a copy back to its template. A
 * delayed show ends in the same ShowGuide as a direct call, so it too keeps to one live copy per
 * index.
 */
#include "game/framework/hints/finger_guide_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"

namespace game {

void FingerGuideManager::Start() {
    // Templates serve as sources for copies, so they are switched off; empty slots are skipped.
    for (auto& g : fingerGuides)
        if (g) g->setActive(false);
}

bool FingerGuideManager::ValidIndex(int index, const char* op) const {
    // The sign test must come before the cast, since -1 as size_t is a huge index. An empty slot
    // inside the range is refused as well, so callers may dereference the template.
    if (index >= 0 && index < static_cast<int>(fingerGuides.size()) &&
        fingerGuides[static_cast<size_t>(index)])
        return true;
    engine::Log::warning(std::string("FingerGuideManager.") + op + ": no hint template at index " +
                         std::to_string(index) + "; ignored");
    return false;
}

void FingerGuideManager::DropDeadGuides() {
    // A copy marked for destruction counts as gone; otherwise it would still be found by name and
    // block a new show of its index.
    std::erase_if(liveGuides,
                  [](const engine::Handle<engine::GameObject>& h) { return !h || h->isPendingDestroy(); });
}

engine::GameObject* FingerGuideManager::LiveGuide(int index) {
    DropDeadGuides();
    const std::string name = std::to_string(index);
    for (auto& h : liveGuides)
        if (h->name() == name) return h.get();
    return nullptr;
}

void FingerGuideManager::ShowGuide(int index) {
    if (!ValidIndex(index, "ShowGuide")) return;
    if (LiveGuide(index)) return;
    engine::GameObject& tmpl = *fingerGuides[static_cast<size_t>(index)];
    engine::GameObject* copy = engine::Instantiate(tmpl, tmpl.parent(), false);
    if (!copy) return;
    // Local values give the template's exact place because the copy was made under the same
    // parent.
    copy->transform().setLocalPosition(tmpl.transform().localPosition());
    copy->transform().setLocalRotation(tmpl.transform().localRotation());
    copy->transform().setLocalScale(tmpl.transform().localScale());
    copy->setName(std::to_string(index));
    copy->setActive(true);
    liveGuides.emplace_back(copy);
}

void FingerGuideManager::CancelPendingShow() {
    if (pendingShow.running()) StopRoutine(pendingShow);
    pendingShow = {};
}

engine::Routine FingerGuideManager::IE_ShowAfter(int index, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The wait is over, so the routine gives up its handle and a later CancelPendingShow finds
    // nothing to stop.
    pendingShow = {};
    ShowGuide(index);
}

void FingerGuideManager::ShowGuideAfter(int index, float seconds) {
    if (!ValidIndex(index, "ShowGuideAfter")) return;
    // A new request replaces the waiting one: ShowGuideAfter(0, 3) and, one second later,
    // ShowGuideAfter(1, 3) show only guide 1, four seconds after the first call.
    CancelPendingShow();
    pendingShow = StartRoutine(IE_ShowAfter(index, seconds));
}

void FingerGuideManager::HideGuide(int index) {
    if (!ValidIndex(index, "HideGuide")) return;
    // Cancels the pending show whatever its index, so hiding 0 also drops a waiting show of 1.
    CancelPendingShow();
    DropDeadGuides();
    const std::string name = std::to_string(index);
    for (size_t i = 0; i < liveGuides.size(); ++i) {
        if (liveGuides[i]->name() != name) continue;
        engine::GameObject* copy = liveGuides[i].get();
        // The erase shifts later entries down, so the loop must end here; one match is enough
        // because ShowGuide never adds a second copy of a live index.
        liveGuides.erase(liveGuides.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Destroy(copy);
        return;
    }
}

void FingerGuideManager::HideAllGuides() {
    // A pending delayed show stays pending.
    for (auto& h : liveGuides)
        if (h) engine::Destroy(h.get());
    liveGuides.clear();
}

namespace {
const engine::Registrar<FingerGuideManager> reg("FingerGuideManager", [](auto& t) {
    t.field("fingerGuides", &FingerGuideManager::fingerGuides);
    t.method("HideAllGuides", &FingerGuideManager::HideAllGuides);
});
}

}  // namespace game
