/*
 * Answers each question from the current InputSystem on the spot and stores nothing. Without an
 * InputSystem, no finger counts as down.
 */
#include "engine/input/gestures/finger_table.h"

namespace engine::Fingers {

bool isDown(int index) {
    const InputSystem* in = InputSystem::current();
    const Finger* f = in ? in->finger(index) : nullptr;
    return f && f->down();
}

std::optional<Vec2> position(int index) {
    const InputSystem* in = InputSystem::current();
    const Finger* f = in ? in->finger(index) : nullptr;
    // A finger that is not down gives no position, even if its table entry still exists.
    if (!f || !f->down()) return std::nullopt;
    return f->position;
}

bool anyTouching() { return first() != nullptr; }

int touchingCount() {
    const InputSystem* in = InputSystem::current();
    int n = 0;
    if (in)
        for (const Finger& f : in->fingers()) n += f.down() ? 1 : 0;
    return n;
}

const Finger* first() {
    const InputSystem* in = InputSystem::current();
    if (!in) return nullptr;
    for (const Finger& f : in->fingers())  // ordered by index
        if (f.down()) return &f;
    return nullptr;
}

}  // namespace engine::Fingers
