/*
 * Feeds script steps into the input system as their times come due. input() walks the sorted steps
 * with `next_`, and play() turns each into one or two injected events, keeping each finger's last
 * position for a later release.
 */
#include "engine/runner/script_player.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runner/screen_point.h"

namespace engine {

// Plays all steps now due, in file order, so several can land in one frame. The tolerance covers a
// clock that sums to just under a step's time. `next_` advances before play(), so a failed step is
// not tried again.
void ScriptPlayer::input() {
    const double now = Time::unscaledTime() + 1e-6;
    while (next_ < script_.steps.size() && script_.steps[next_].t <= now) play(script_.steps[next_++]);
}

void ScriptPlayer::play(const ScriptStep& s) {
    InputSystem* in = InputSystem::current();
    if (!in) return;
    const auto finger = static_cast<size_t>(s.finger);
    switch (s.kind) {
        case ScriptStep::Kind::Down:
            last_[finger] = s.window;
            in->inject(InputEvent::touchDown(s.finger, s.window));
            break;
        case ScriptStep::Kind::Move:
            last_[finger] = s.window;
            in->inject(InputEvent::touchMove(s.finger, s.window));
            break;
        case ScriptStep::Kind::Up:
            // An "up" step has no position of its own, so it reuses the one left by the finger's
            // last down, move or tap.
            in->inject(InputEvent::touchUp(s.finger, last_[finger]));
            break;
        case ScriptStep::Kind::Key:
            in->inject(InputEvent::keyDown(s.key));
            in->inject(InputEvent::keyUp(s.key));
            break;
        case ScriptStep::Kind::Tap: {
            std::string why;
            GameObject* obj = Find(s.object);
            // The object is looked up when the step plays, so it may have been created or moved
            // during the run.
            std::optional<Vec2> screen = obj ? screenPointOf(*obj, why) : std::nullopt;
            if (!obj) why = "no active object '" + s.object + "'";
            if (!screen) {
                Log::error(script_.file + ":" + std::to_string(s.line) + ": cannot tap: " + why);
                failed_ = true;
                return;
            }
            // Screen points have y going up from the bottom and touch events have y from the top,
            // hence the conversion.
            Vec2 w = InputSystem::screenToWindow(*screen);
            last_[finger] = w;
            in->inject(InputEvent::touchDown(s.finger, w));
            in->inject(InputEvent::touchUp(s.finger, w));
            break;
        }
    }
}

}  // namespace engine
