// Touches, mouse, keys and axes, read by game code and by the gesture and interface layers.
//
// Real SDL events (handleSdlEvent) and injected events (inject) go into one queue; the input phase
// of each frame applies it. Screen positions are pixels with the origin at the BOTTOM-LEFT, y up:
// window pixel (x, yDown) becomes screen (x, height - yDown), so the top-left pixel (0, 0) of a
// 640x360 window arrives at (0, 360) and the top edge is y = height, the same mapping as the main
// camera's worldToScreenPoint. That flip happens in one place (flipY) and nowhere else.
//
// Fingers: every touch gets the lowest free finger index when it goes down and keeps it until it
// ends. The mouse's primary button is finger 0 when no touch is down. A finger changes state at
// most once per frame: an up that arrives in the frame of its down (or a down in the frame of its
// up) waits for the next frame, with every event queued after it, so polling code always sees
// Began and Ended. A cancelled touch ends with a release (phase Canceled, fingerUp raised).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Finger {
    int index = 0;  // stable for the life of the touch
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};       // screen pixels, bottom-left origin
    Vec2 deltaPosition{};  // movement since the previous frame
    Vec2 startPosition{};
    double startTime = 0;  // unscaled seconds
    bool mouse = false;    // the mouse standing in as finger 0
    int64_t touch = 0;     // the source's touch id (unused for the mouse)
    bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class InputSystem : public Subsystem {
  public:
    static constexpr int kMaxFingers = 10;        // further touches are ignored
    static constexpr float kAxisSensitivity = 3;  // smoothed axis speed towards the raw value, per second
    static constexpr float kAxisGravity = 3;      // speed back to 0 when released, per second

    // The input system of the current runtime, or null.
    static InputSystem* current();

    // Queue a real SDL event; false when it is not an input event.
    bool handleSdlEvent(const SDL_Event& e);
    // Queue an injected event: same path, same effect as the SDL event it stands for.
    void inject(const InputEvent& e);

    // Window pixels (top-left origin) <-> screen pixels (bottom-left origin). Each is the other's inverse.
    static Vec2 windowToScreen(Vec2 window) { return flipY(window); }
    static Vec2 screenToWindow(Vec2 screen) { return flipY(screen); }

    // Finger table of this frame, ordered by index (ended fingers stay for the frame they end in).
    const std::vector<Finger>& fingers() const { return fingers_; }
    int fingerCount() const { return static_cast<int>(fingers_.size()); }
    const Finger* finger(int index) const;  // by finger index, or null
    // A finger went down, moved, lifted or was cancelled this frame (not only held still).
    bool anyFingerChanged() const;

    // Primary pointer: finger 0 (the mouse button or the first touch).
    bool pointerHeld() const;
    bool pointerPressed() const;   // went down this frame
    bool pointerReleased() const;  // went up (or was cancelled) this frame
    Vec2 pointerPosition() const;  // finger 0, else the last mouse position

    bool key(Key k) const { return keys_[idx(k)].held; }
    bool keyPressed(Key k) const { return keys_[idx(k)].pressed; }
    bool keyReleased(Key k) const { return keys_[idx(k)].released; }
    bool backPressed() const { return keyPressed(Key::Escape) || keyPressed(Key::Back); }

    // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): raw is -1, 0 or 1; smoothed moves
    // towards raw in unscaled time and snaps to 0 on reversal. An unknown name logs an error, reads 0.
    float axisRaw(std::string_view name) const;
    float axis(std::string_view name) const;

    // Raised while the input phase applies the queue (before Update).
    Event<int, Vec2> fingerDown;  // (finger index, screen position)
    Event<int, Vec2> fingerMove;
    Event<int, Vec2> fingerUp;  // also for a cancelled touch

    void input() override;
    size_t queuedCount() const { return queue_.size(); }

  private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static Vec2 flipY(Vec2 p);
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    void beginFrame();
    bool apply(const InputEvent& e);  // false: must wait for the next frame
    bool applyDown(bool mouse, int64_t touch, Vec2 screen);
    bool applyMove(bool mouse, int64_t touch, Vec2 screen);
    bool applyUp(bool mouse, int64_t touch, Vec2 screen, bool cancelled, bool usePosition);
    bool applyKey(Key k, bool down);
    void cancelAll();
    Finger* findSource(bool mouse, int64_t touch);
    int freeIndex() const;
    void updateAxes();
    int axisIndex(std::string_view name) const;

    std::vector<InputEvent> queue_;
    std::vector<Finger> fingers_;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    Vec2 mouseScreen_{};
    std::array<float, 2> axes_{};
};

}  // namespace engine
