// One raw input event, as it enters the input queue. Real SDL events and injected ones (tests,
// scripted input) are both turned into these, so the finger table cannot tell them apart.
// Positions are window pixels with the origin at the TOP-LEFT corner (y down), as SDL and a
// screenshot give them; the input system flips y once when it applies the event.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// The keys the game reads. Back is the platform back key (SDL AC_BACK); Escape also counts as back.
enum class Key { Space, R, Z, Escape, Back, A, D, W, S, Left, Right, Up, Down, Count };

const char* keyName(Key k);                             // "Space", "Escape", "Left"...
std::optional<Key> keyFromName(std::string_view name);  // exact names of keyName()

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // `touch` names the touch (any id, stable while down)
        MouseDown,
        MouseMove,
        MouseUp,  // primary mouse button only
        KeyDown,
        KeyUp,
        CancelAll,  // focus lost: every finger ends as cancelled
    };
    Kind kind = Kind::MouseMove;
    int64_t touch = 0;
    Vec2 window{};  // window pixels, top-left origin
    Key key = Key::Space;

    static InputEvent touchDown(int64_t id, Vec2 w) { return {Kind::TouchDown, id, w, Key::Space}; }
    static InputEvent touchMove(int64_t id, Vec2 w) { return {Kind::TouchMove, id, w, Key::Space}; }
    static InputEvent touchUp(int64_t id, Vec2 w) { return {Kind::TouchUp, id, w, Key::Space}; }
    static InputEvent touchCancel(int64_t id) { return {Kind::TouchCancel, id, {}, Key::Space}; }
    static InputEvent mouseDown(Vec2 w) { return {Kind::MouseDown, 0, w, Key::Space}; }
    static InputEvent mouseMove(Vec2 w) { return {Kind::MouseMove, 0, w, Key::Space}; }
    static InputEvent mouseUp(Vec2 w) { return {Kind::MouseUp, 0, w, Key::Space}; }
    static InputEvent keyDown(Key k) { return {Kind::KeyDown, 0, {}, k}; }
    static InputEvent keyUp(Key k) { return {Kind::KeyUp, 0, {}, k}; }
    static InputEvent cancelAll() { return {Kind::CancelAll, 0, {}, Key::Space}; }
};

}  // namespace engine
