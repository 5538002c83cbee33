// The interface's one wide-screen test (main camera aspect strictly above 2:1) and the fixed
// positions a few interface elements take on such screens. No state; every call reads the
// camera afresh.
#pragma once
#include <array>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace game {

struct Detection {
    enum class ShiftKind : int { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

    static constexpr float kWideAspect = 2.0f;

    // The main camera's aspect (the screen's when there is no main camera).
    static float CurrentAspect();
    static bool IsWideScreen() { return CurrentAspect() > kWideAspect; }
    // Runs `action` once, now, on a wide screen; an empty action does nothing and reads nothing.
    static void RunIfWideScreen(const std::function<void()>& action);
    static void ShiftIfWideScreen(engine::GameObject& obj, ShiftKind kind);
    // Replaces the local x by the kind's value (y and z kept); unknown kinds leave it alone.
    static void ShiftForWideScreen(engine::GameObject& obj, ShiftKind kind);
};

}  // namespace game

template <>
struct engine::EnumNames<game::Detection::ShiftKind> {
    static constexpr std::array names{"None", "Home", "Ad", "AdClose", "Rate"};
};
