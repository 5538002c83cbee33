/*
 * Applies queued input events once per frame and answers polling queries from the state they
 * leave. input() clears the previous frame's transitions, applies events in order until one
 * returns false, and then advances the smoothed axes. The refused event stays at the head of the
 * queue, so order is kept across frames. The apply functions share the finger table, key states
 * and last mouse position, and raise the finger events after updating the table.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace engine {

InputSystem* InputSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<InputSystem>() : nullptr;
}

Vec2 InputSystem::flipY(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

void InputSystem::inject(const InputEvent& e) { queue_.push_back(e); }

bool InputSystem::anyFingerChanged() const {
    for (const Finger& f : fingers_)
        if (f.phase != TouchPhase::Stationary) return true;
    return false;
}

const Finger* InputSystem::finger(int index) const {
    for (const Finger& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

bool InputSystem::pointerHeld() const {
    const Finger* f = finger(0);
    return f && f->down();
}
bool InputSystem::pointerPressed() const {
    const Finger* f = finger(0);
    return f && f->phase == TouchPhase::Began;
}
// True only while the ended finger is still in the table, which lasts until the next beginFrame();
// with no finger 0 it is false.
bool InputSystem::pointerReleased() const {
    const Finger* f = finger(0);
    return f && !f->down();
}
Vec2 InputSystem::pointerPosition() const {
    const Finger* f = finger(0);
    return f ? f->position : mouseScreen_;
}

// ---- the input phase ----

void InputSystem::input() {
    // Must come before the loop: an up that waited on Began is accepted now only because this
    // resets the phase to Stationary.
    beginFrame();
    size_t applied = 0;
    // The size is read again on each pass, so events injected by handlers are applied in this same
    // phase unless one ahead of them has to wait.
    while (applied < queue_.size()) {
        // A copy, since push_back in inject() may reallocate the queue and leave a reference
        // dangling.
        InputEvent e = queue_[applied];  // handlers may inject while the queue is applied
        if (!apply(e)) break;
        ++applied;
    }
    // With five events queued and the third refused, applied is 2 and the other three are tried
    // next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    updateAxes();
}

void InputSystem::beginFrame() {
    // Ended fingers go first; after the reset below they would count as down again and never be
    // removed.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down(); });
    for (Finger& f : fingers_) {
        f.phase = TouchPhase::Stationary;
        f.deltaPosition = {};
    }
    for (KeyState& k : keys_) k.pressed = k.released = false;
}

bool InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            return applyDown(false, e.touch, windowToScreen(e.window));
        case K::TouchMove:
            return applyMove(false, e.touch, windowToScreen(e.window));
        case K::TouchUp:
            return applyUp(false, e.touch, windowToScreen(e.window), false, true);
        case K::TouchCancel:
            // A cancel carries no position, so the finger keeps its last one.
            return applyUp(false, e.touch, {}, true, false);
        case K::MouseDown:
            mouseScreen_ = windowToScreen(e.window);
            return applyDown(true, 0, mouseScreen_);
        case K::MouseMove:
            mouseScreen_ = windowToScreen(e.window);
            return applyMove(true, 0, mouseScreen_);
        case K::MouseUp:
            mouseScreen_ = windowToScreen(e.window);
            return applyUp(true, 0, mouseScreen_, false, true);
        case K::KeyDown:
            return applyKey(e.key, true);
        case K::KeyUp:
            return applyKey(e.key, false);
        // Waits as a whole, before changing anything, while a finger or key went down this frame,
        // so that press stays visible for one frame.
        case K::CancelAll: {
            for (const Finger& f : fingers_)
                if (f.phase == TouchPhase::Began) return false;
            for (const KeyState& k : keys_)
                if (k.pressed) return false;
            cancelAll();
            return true;
        }
    }
    return true;
}

Finger* InputSystem::findSource(bool mouse, int64_t touch) {
    for (Finger& f : fingers_)
        if (f.mouse == mouse && (mouse || f.touch == touch)) return &f;
    return nullptr;
}

// A finger that ended this frame still occupies its index. With 0 and 2 taken the result is 1.
int InputSystem::freeIndex() const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (!finger(i)) return i;
    return -1;
}

bool InputSystem::applyDown(bool mouse, int64_t touch, Vec2 screen) {
    if (Finger* f = findSource(mouse, touch)) {
        if (!f->down()) return false;            // ended this frame: a new down waits a frame
        return applyMove(mouse, touch, screen);  // a repeated down reads as a move
    }
    int index;
    if (mouse) {
        for (const Finger& f : fingers_)
            if (!f.mouse && f.down()) return true;  // touches own the table: the mouse is ignored
        if (finger(0)) return false;                // index 0 still held by a touch ending this frame
        index = 0;
    } else {
        index = freeIndex();
        // True consumes the event, so the extra touch does not block the queue; its following
        // moves and up find no finger and are consumed too.
        if (index < 0) return true;
    }
    Finger f;
    f.index = index;
    f.phase = TouchPhase::Began;
    f.position = f.startPosition = screen;
    f.startTime = Time::unscaledTime();
    f.mouse = mouse;
    f.touch = mouse ? 0 : touch;
    // Inserting before the first higher index keeps the table ordered by index.
    auto at =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.index > index; });
    fingers_.insert(at, f);
    fingerDown(index, screen);
    return true;
}

bool InputSystem::applyMove(bool mouse, int64_t touch, Vec2 screen) {
    Finger* f = findSource(mouse, touch);
    if (!f || !f->down()) return true;  // hover, or a touch we never saw go down
    // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
    f->deltaPosition += screen - f->position;
    f->position = screen;
    // Began is left alone, so a press that also moves in its first frame still reads as a press.
    if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
    fingerMove(f->index, screen);
    return true;
}

bool InputSystem::applyUp(bool mouse, int64_t touch, Vec2 screen, bool cancelled, bool usePosition) {
    Finger* f = findSource(mouse, touch);
    if (!f || !f->down()) return true;
    if (f->phase == TouchPhase::Began) return false;  // went down this frame: up next frame
    if (usePosition) {
        f->deltaPosition += screen - f->position;
        f->position = screen;
    }
    f->phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    fingerUp(f->index, f->position);
    return true;
}

void InputSystem::cancelAll() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        // Skips fingers that already ended this frame, which would otherwise raise fingerUp twice.
        if (!f.down()) continue;
        f.phase = TouchPhase::Canceled;
        fingerUp(f.index, f.position);
    }
    for (KeyState& k : keys_)
        if (k.held) {
            k.held = false;
            k.released = true;
        }
}

// Allows one transition per key and frame. For down, up, down queued together, the first down
// applies now, the up next frame and the second down in the frame after that.
bool InputSystem::applyKey(Key k, bool down) {
    // Count would index one past the end of keys_.
    if (k == Key::Count) return true;
    KeyState& s = keys_[idx(k)];
    if (down) {
        if (s.held) return true;
        if (s.released) return false;
        s.held = s.pressed = true;
    } else {
        if (!s.held) return true;
        if (s.pressed) return false;
        s.held = false;
        s.released = true;
    }
    return true;
}

// ---- axes ----

int InputSystem::axisIndex(std::string_view name) const {
    if (name == "Horizontal") return 0;
    if (name == "Vertical") return 1;
    Log::error("unknown input axis '" + std::string(name) + "'");
    return -1;
}

float InputSystem::axisRaw(std::string_view name) const {
    int i = axisIndex(name);
    if (i < 0) return 0;
    auto held = [&](Key a, Key b) { return key(a) || key(b); };
    // Opposite directions cancel to 0, while D and Right together still give 1.
    if (i == 0) return (held(Key::D, Key::Right) ? 1.f : 0.f) - (held(Key::A, Key::Left) ? 1.f : 0.f);
    return (held(Key::W, Key::Up) ? 1.f : 0.f) - (held(Key::S, Key::Down) ? 1.f : 0.f);
}

float InputSystem::axis(std::string_view name) const {
    int i = axisIndex(name);
    return i < 0 ? 0 : axes_[static_cast<size_t>(i)];
}

void InputSystem::updateAxes() {
    const float dt = Time::unscaledDeltaTime();
    const char* names[] = {"Horizontal", "Vertical"};
    for (size_t i = 0; i < axes_.size(); ++i) {
        float raw = axisRaw(names[i]);
        float& v = axes_[i];
        // The product is negative only for opposite signs, so a release (raw 0) eases back
        // instead. From 0.6 with raw -1 and dt 0.1, v becomes 0 and then -0.3.
        if (raw * v < 0) v = 0;  // snap on reversal
        v = raw != 0 ? moveTowards(v, raw, kAxisSensitivity * dt) : moveTowards(v, 0.f, kAxisGravity * dt);
    }
}

}  // namespace engine
