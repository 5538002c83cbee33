// What the gesture recognisers report. Positions are screen pixels (origin bottom left, y up);
// deltas are screen pixels too (toReferencePixels converts them for thresholds). Every event
// carries the object picked under its finger at that moment, by the recogniser's own pick set-up.
#pragma once
#include <array>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

enum class GesturePhase { Started, Updated, Ended };
template <>
struct EnumNames<GesturePhase> {
    static constexpr std::array names{"Started", "Updated", "Ended"};
};

// A finger went down or up (a cancelled touch counts as up, with `cancelled` set).
struct FingerEvent {
    int finger = 0;
    Vec2 position{};
    Handle<GameObject> picked;
    bool cancelled = false;
    float duration = 0;  // up: unscaled seconds the finger was down
    GameObject* object() const { return picked.get(); }
};

// A short press that did not wander: raised after the finger-up it completes.
struct TapEvent {
    int finger = 0;
    Vec2 position{};                // where the finger lifted
    Handle<GameObject> picked;      // under the finger when it lifted
    Handle<GameObject> downPicked;  // under the finger when it went down
    float duration = 0;
    GameObject* object() const { return picked.get(); }
};

// One finger moving past the drag threshold, until it lifts.
struct DragEvent {
    int finger = 0;
    GesturePhase phase = GesturePhase::Started;
    Vec2 position{};
    Vec2 delta{};                    // since the previous event of this drag (Started: since the down)
    Vec2 totalMove{};                // since the down
    Handle<GameObject> picked;       // under the finger now
    Handle<GameObject> startPicked;  // under the finger when it went down
    GameObject* object() const { return picked.get(); }
    GameObject* startObject() const { return startPicked.get(); }
};

// Two fingers moving apart or together.
struct PinchEvent {
    GesturePhase phase = GesturePhase::Started;
    std::array<int, 2> fingers{};
    Vec2 center{};
    float gap = 0;    // distance between the fingers, screen pixels
    float delta = 0;  // change of the gap since the previous event (Started: since both were down)
    Handle<GameObject> startPicked;  // under the centre when the second finger went down
};

// Two fingers moving together in one direction.
struct TwoFingerDragEvent {
    GesturePhase phase = GesturePhase::Started;
    std::array<int, 2> fingers{};
    Vec2 position{};  // centre of the two fingers
    Vec2 delta{};
    Handle<GameObject> startPicked;
};

}  // namespace engine
