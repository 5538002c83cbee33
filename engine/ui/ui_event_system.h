// The interface event system (the event camera). In the input phase (so also at time scale 0) it
// follows every finger of the input system's table:
//   - down: raycast through each UI root's camera onto widget hit areas (2D box colliders under
//     the root; the frontmost by root depth, panel depth, widget depth, creation), and when no
//     widget is hit, through the main camera onto world colliders (3D pick volumes, then 2D);
//     the object hit is pressed: OnPress(true) to its handlers (UIInputHandler components,
//     UIEventListener among them);
//   - move: once the touch has moved past the drag threshold (reference pixels from where it went
//     down) the pressed object gets OnDrag(delta in screen pixels) on every movement, and a
//     scroll view above it scrolls;
//   - up: OnPress(false), then OnClick when the finger lifts over the same object and never
//     passed the drag threshold; a cancelled touch gets OnPress(false) only.
// OnPress(false) is also delivered at once when the pressed object is deactivated or destroyed,
// or loses its hit area (collider, widget or button switched off), and no click follows.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Camera;

class UIEventSystem : public Subsystem {
  public:
    static UIEventSystem* current();

    float touchDragThreshold = 40;  // reference pixels; past it a touch drags and cannot click
    float mouseDragThreshold = 10;
    bool worldEvents = true;  // world colliders get events too
    uint32_t worldEventMask = kDefaultRaycastLayers;

    struct Hit {
        Handle<GameObject> object;
        Handle<Camera> camera;  // a root's camera for widgets, the main camera for the world
        Vec3 point{};
        bool widget = false;
        GameObject* get() const { return object.get(); }
        explicit operator bool() const { return get() != nullptr; }
    };
    // Widgets first, then world colliders.
    Hit raycast(Vec2 screen) const;
    Hit raycastWidgets(Vec2 screen) const;
    // A widget hit area is under the point (answerable in any phase, fixed steps included).
    bool isOverWidget(Vec2 screen) const { return static_cast<bool>(raycastWidgets(screen)); }

    // The touch whose events are being delivered (finger index; -1 outside delivery), its screen
    // position, and the camera it hit through (these two keep their last values).
    int currentTouchId() const { return currentTouch_; }
    Vec2 currentTouchPosition() const { return currentPos_; }
    Camera* currentCamera() const;
    // The point of the last hit (world space, or interface space for widgets) and its object.
    Vec3 lastWorldHitPosition() const { return lastHitPoint_; }
    GameObject* lastHitObject() const { return lastHit_.get(); }
    // What a finger is pressing now, and whether it has moved past the drag threshold.
    GameObject* pressedObject(int finger) const;
    bool isDragging(int finger) const;

    void input() override;
    void onObjectDestroyed(GameObject& obj) override;
    void onComponentDestroyed(Component& c) override;
    void onActiveChanged(GameObject& obj) override;

  private:
    struct Touch {
        bool active = false;
        bool mouse = false;
        bool dragging = false;
        Handle<GameObject> pressed;
        Handle<Camera> camera;
        Vec2 start{}, last{};
    };
    void begin(const Finger& f);
    void move(const Finger& f);
    void end(const Finger& f);
    void release(size_t i);  // the pressed object ends its press early
    void setCurrent(int finger, Vec2 pos, const Handle<Camera>& cam);
    float threshold(const Touch& t) const { return t.mouse ? mouseDragThreshold : touchDragThreshold; }

    std::array<Touch, InputSystem::kMaxFingers> touches_{};
    int currentTouch_ = -1;
    Vec2 currentPos_{};
    Handle<Camera> currentCamera_;
    Vec3 lastHitPoint_{};
    Handle<GameObject> lastHit_;
};

namespace UI {
// The same questions through the current runtime's event system (false / -1 / null without one).
bool isOverWidget(Vec2 screen);
bool isFingerOverWidget(int finger);  // false when that finger is not down
bool isPointerOverWidget();           // finger 0, or the mouse position
int currentTouchId();
Vec2 currentTouchPosition();
Camera* currentCamera();
Vec3 lastWorldHitPosition();
// An object can take presses now: active, with an enabled hit area, not switched off.
bool pressable(const GameObject& obj);
}  // namespace UI

}  // namespace engine
