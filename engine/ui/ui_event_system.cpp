/*
 * Turns finger input into OnPress, OnDrag and OnClick calls on the object under each finger.
 * input() first ends presses whose object can no longer be pressed, then takes changed fingers
 * through begin, move and end, with the state of each kept in touches_. raycast finds the target,
 * widgets before world objects, and deliver calls its handlers. Handlers may destroy or disable
 * things, so touches_ is updated before a press or release is delivered, objects are held by
 * handles, and the destruction and activation callbacks end presses through release.
 */
#include "engine/ui/ui_event_system.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/input/gestures/finger_table.h"
#include "engine/input/gestures/pick.h"
#include "engine/input/gestures/reference_pixels.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_handler.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"

namespace engine {

namespace {

// Not switched off: active, not being destroyed, no disabled button or widget on it.
bool hittable(const GameObject& o) {
    if (!o.activeInHierarchy() || o.isPendingDestroy()) return false;
    // Only a button on the object itself counts here; one on a parent is not consulted.
    if (const UIButton* b = o.getComponent<UIButton>(); b && !b->isEnabled) return false;
    if (const UIWidget* w = o.getComponent<UIWidget>(); w && !w->enabled()) return false;
    return true;
}

bool hasHitArea(const GameObject& o) {
    for (const Collider2D* c : o.getComponents<Collider2D>())
        if (c->enabled()) return true;
    for (const Collider* c : o.getComponents<Collider>())
        if (c->enabled()) return true;
    return false;
}

bool insidePanels(const GameObject& o, Vec3 p, const GameObject& root) {
    // Each active panel from the object up to and including the root must contain the point, so a
    // widget scrolled out of its panel cannot be hit there.
    for (const GameObject* g = &o; g; g = g->parent()) {
        if (const UIPanel* pn = g->getComponent<UIPanel>();
            pn && pn->isActiveAndEnabled() && !pn->contains(p))
            return false;
        if (g == &root) break;
    }
    return true;
}

// Depth and creation of what an object shows: its own widget, else the frontmost one under it.
std::pair<int, uint64_t> widgetOrder(const GameObject& o) {
    if (const UIWidget* w = o.getComponent<UIWidget>()) return {w->depth, w->serial()};
    std::pair<int, uint64_t> best{0, 0};
    // Without this flag the initial {0, 0} would beat widgets of negative depth: a lone child at
    // depth -3 must still win.
    bool any = false;
    for (const UIWidget* w : o.getComponentsInChildren<UIWidget>()) {
        std::pair<int, uint64_t> k{w->depth, w->serial()};
        if (!any || k > best) best = k;
        any = true;
    }
    return best;
}

// Handlers are collected as handles before the first call, because a call may add or destroy
// components; each is looked up again just before its turn. Releases pass onlyEnabled as false, so
// a handler disabled during the press still hears that it ended.
template <class F>
void deliver(GameObject& obj, bool onlyEnabled, F fn) {
    std::vector<Handle<Component>> handlers;
    for (auto& c : obj.components())
        if (dynamic_cast<UIInputHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const Handle<Component>& h : handlers) {
        Component* c = h.get();
        if (!c || (onlyEnabled && (!c->isActiveAndEnabled() || c->isPendingDestroy()))) continue;
        fn(*dynamic_cast<UIInputHandler*>(c));
    }
}

}  // namespace

UIEventSystem* UIEventSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<UIEventSystem>() : nullptr;
}

Camera* UIEventSystem::currentCamera() const { return currentCamera_.get(); }

GameObject* UIEventSystem::pressedObject(int finger) const {
    if (finger < 0 || finger >= InputSystem::kMaxFingers) return nullptr;
    return touches_[static_cast<size_t>(finger)].pressed.get();
}

bool UIEventSystem::isDragging(int finger) const {
    if (finger < 0 || finger >= InputSystem::kMaxFingers) return false;
    return touches_[static_cast<size_t>(finger)].dragging;
}

// ---- raycasts ----

UIEventSystem::Hit UIEventSystem::raycastWidgets(Vec2 screen) const {
    Hit best;
    // Keys compare root depth, then panel depth, widget depth and serial. {0, 5, 1, 10} beats {0,
    // 2, 9, 40}, since the panel decides before the widget's own depth is looked at.
    std::tuple<int, int, int, uint64_t> bestKey{};
    if (!Runtime::exists() || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return best;
    for (UIRoot* root : UIRoot::active()) {
        const Vec3 p = root->screenToWorld(screen);
        const GameObject& rootObj = root->gameObject();
        for (BoxCollider2D* c : rootObj.getComponentsInChildren<BoxCollider2D>()) {
            if (!c->isActiveAndEnabled() || c->isPendingDestroy()) continue;
            GameObject& o = c->gameObject();
            if (!hittable(o)) continue;
            // The test runs in the object's local space, so its rotation and scale are accounted
            // for; the collider's size is halved because its offset marks the centre.
            const Vec3 l = o.transform().inverseTransformPoint(p);
            if (std::fabs(l.x - c->offset.x) > std::fabs(c->size.x) * 0.5f ||
                std::fabs(l.y - c->offset.y) > std::fabs(c->size.y) * 0.5f)
                continue;
            if (!insidePanels(o, p, rootObj)) continue;
            const UIPanel* pn = o.getComponentInParent<UIPanel>();
            const auto [wd, serial] = widgetOrder(o);
            std::tuple<int, int, int, uint64_t> key{root->depth, pn ? pn->depth : 0, wd, serial};
            if (!best || key > bestKey) {
                best = Hit{Handle<GameObject>(&o), Handle<Camera>(root->camera()), p, true};
                bestKey = key;
            }
        }
    }
    return best;
}

UIEventSystem::Hit UIEventSystem::raycast(Vec2 screen) const {
    Hit h = raycastWidgets(screen);
    // A widget hit ends the search, so the interface blocks world objects behind it. With
    // worldEvents off, the empty widget result is returned as it is.
    if (h || !worldEvents) return h;
    Camera* cam = Camera::main();
    if (!cam) return {};
    for (const PickHit& ph : pickAll(screen, {PickVolumes::Both, worldEventMask, true}, cam))
        if (GameObject* o = ph.get(); o && hittable(*o))
            return Hit{ph.object, Handle<Camera>(cam), ph.point, false};
    return {};
}

// ---- touches ----

void UIEventSystem::setCurrent(int finger, Vec2 pos, const Handle<Camera>& cam) {
    currentTouch_ = finger;
    currentPos_ = pos;
    // An empty camera handle, as from a touch that hit nothing, leaves the previous camera in
    // place.
    if (cam) currentCamera_ = cam;
}

void UIEventSystem::begin(const Finger& f) {
    Touch t;
    t.active = true;
    t.mouse = f.mouse;
    t.start = t.last = f.startPosition;
    const Hit h = raycast(f.startPosition);
    setCurrent(f.index, f.startPosition, h.camera);
    if (h) {
        lastHitPoint_ = h.point;
        lastHit_ = h.object;
    }
    GameObject* o = h.get();
    // A touch that finds nothing pressable is still stored as active, with `pressed` empty;
    // sliding onto an object later does not press it.
    if (o && UI::pressable(*o)) {
        t.pressed = h.object;
        t.camera = h.camera;
    }
    // Stored before OnPress is delivered, so that a handler asking for the pressed object gets
    // this one, and one that destroys it lets release find and end the press.
    touches_[static_cast<size_t>(f.index)] = t;
    if (t.pressed) deliver(*o, true, [](UIInputHandler& x) { x.OnPress(true); });
}

void UIEventSystem::move(const Finger& f) {
    Touch& t = touches_[static_cast<size_t>(f.index)];
    if (!t.active) return;
    const Vec2 d = f.position - t.last;
    if (d == Vec2{}) return;
    t.last = f.position;
    // The distance is measured from the start, and once a drag has begun it stays one even if the
    // finger returns. OnDrag gets just the latest step: with a threshold of 10 reference pixels
    // and two steps worth 6 each, the second starts the drag and delivers only its own movement.
    if (!t.dragging && toReferencePixels(Vec2::distance(f.position, t.start)) > threshold(t))
        t.dragging = true;
    GameObject* o = t.pressed.get();
    if (!t.dragging || !o) return;
    setCurrent(f.index, f.position, t.camera);
    Handle<GameObject> keep(o);
    deliver(*o, true, [d](UIInputHandler& x) { x.OnDrag(d); });
    // OnDrag may have destroyed the object, and the scroll view lookup below needs it alive.
    if (!keep) return;
    if (UIScrollView* sv = o->getComponentInParent<UIScrollView>(); sv && sv->isActiveAndEnabled()) {
        const UIRoot* r = o->getComponentInParent<UIRoot>();
        sv->drag(d * (r ? r->pixelSizeAdjustment() : 1.0f));
    }
}

void UIEventSystem::end(const Finger& f) {
    const size_t i = static_cast<size_t>(f.index);
    const Touch t = touches_[i];
    touches_[i] = {};  // a handler that destroys the object must not end the press twice
    GameObject* o = t.pressed.get();
    if (!t.active || !o) return;
    setCurrent(f.index, f.position, t.camera);
    Handle<GameObject> keep(o);
    deliver(*o, false, [](UIInputHandler& x) { x.OnPress(false); });
    // A click needs the object to have survived OnPress(false), a finger that was neither
    // cancelled nor dragging, and an object that is still pressable; the raycast below then
    // requires the finger to lift over that same object.
    if (!keep || f.phase == TouchPhase::Canceled || t.dragging || !UI::pressable(*o)) return;
    const Hit h = raycast(f.position);
    if (h.get() != o) return;
    lastHitPoint_ = h.point;
    lastHit_ = h.object;
    deliver(*o, true, [](UIInputHandler& x) { x.OnClick(); });
}

// Ends a press early. `pressed` is cleared before the handlers run, so a handler that destroys or
// deactivates the object does not get here again for the same press. The touch id is put back
// afterwards because release can run inside another finger's handler.
void UIEventSystem::release(size_t i) {
    Touch& t = touches_[i];
    GameObject* o = t.pressed.get();
    if (!o) return;
    t.pressed.reset();  // the touch goes on, pressing nothing
    const int prev = currentTouch_;
    setCurrent(static_cast<int>(i), t.last, t.camera);
    deliver(*o, false, [](UIInputHandler& x) { x.OnPress(false); });
    currentTouch_ = prev;
}

void UIEventSystem::input() {
    // Runs before the check for changed fingers, so disabling a button ends its press even while
    // the finger is held still.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (GameObject* o = touches_[i].pressed.get(); o && !UI::pressable(*o)) release(i);
    InputSystem* in = InputSystem::current();
    if (!in) return;
    if (!in->anyFingerChanged()) {  // fingers held still send nothing
        currentTouch_ = -1;
        return;
    }
    const std::vector<Finger> fingers = in->fingers();  // handlers may inject input
    for (const Finger& f : fingers) {
        if (f.index < 0 || f.index >= InputSystem::kMaxFingers) continue;
        switch (f.phase) {
            case TouchPhase::Began:
                // A slot can begin again without an end having been seen; the old press must get
                // its OnPress(false) before begin overwrites the entry.
                if (touches_[static_cast<size_t>(f.index)].active) release(static_cast<size_t>(f.index));
                begin(f);
                // begin works from the start position, so any movement made since then is handled
                // here.
                move(f);
                break;
            case TouchPhase::Moved:
                move(f);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is applied before end, as it may turn the touch into a drag
                // and so rule out a click.
                move(f);
                end(f);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    currentTouch_ = -1;
}

void UIEventSystem::onObjectDestroyed(GameObject& obj) {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].pressed.get() == &obj) release(i);
}

void UIEventSystem::onComponentDestroyed(Component& c) {
    // Losing a handler, collider or widget of the pressed object ends the press at once, even if
    // others of its kind remain on it.
    const bool matters = dynamic_cast<UIInputHandler*>(&c) || dynamic_cast<Collider2D*>(&c) ||
                         dynamic_cast<Collider*>(&c) || dynamic_cast<UIWidget*>(&c);
    if (!matters) return;
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].pressed.get() == &c.gameObject()) release(i);
}

void UIEventSystem::onActiveChanged(GameObject&) {
    // Every touch is checked and the argument ignored, because the object that changed may be an
    // ancestor of the pressed one.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (GameObject* o = touches_[i].pressed.get(); o && !o->activeInHierarchy()) release(i);
}

// ---- free functions ----

namespace UI {

bool pressable(const GameObject& obj) { return hittable(obj) && hasHitArea(obj); }

bool isOverWidget(Vec2 screen) {
    const UIEventSystem* s = UIEventSystem::current();
    return s && s->isOverWidget(screen);
}

bool isFingerOverWidget(int finger) {
    const std::optional<Vec2> p = Fingers::position(finger);
    // A finger without a position counts as not over a widget.
    return p && isOverWidget(*p);
}

bool isPointerOverWidget() {
    const InputSystem* in = InputSystem::current();
    return in && isOverWidget(in->pointerPosition());
}

int currentTouchId() {
    const UIEventSystem* s = UIEventSystem::current();
    // Without an event system the answer is -1, the same value input() leaves behind when it has
    // finished with the fingers.
    return s ? s->currentTouchId() : -1;
}

Vec2 currentTouchPosition() {
    const UIEventSystem* s = UIEventSystem::current();
    return s ? s->currentTouchPosition() : Vec2{};
}

Camera* currentCamera() {
    const UIEventSystem* s = UIEventSystem::current();
    return s ? s->currentCamera() : nullptr;
}

Vec3 lastWorldHitPosition() {
    const UIEventSystem* s = UIEventSystem::current();
    return s ? s->lastWorldHitPosition() : Vec3{};
}

}  // namespace UI

}  // namespace engine
