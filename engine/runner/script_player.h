// Plays an input script into the input system. Install it before the input system: its input
// phase injects the steps that are due, and the input system applies them in the same frame,
// through the same queue as SDL events.
#pragma once
#include <array>
#include <cstddef>

#include "engine/core/runtime.h"
#include "engine/runner/input_script.h"

namespace engine {

class ScriptPlayer : public Subsystem {
  public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    void input() override;
    bool finished() const { return next_ >= script_.steps.size(); }
    // A step that could not be played (a tap on an object that is not there) was logged as an error.
    bool failed() const { return failed_; }

  private:
    void play(const ScriptStep& s);
    InputScript script_;
    size_t next_ = 0;
    bool failed_ = false;
    std::array<Vec2, InputScript::kMaxFinger + 1> last_{};  // where each script finger last was
};

}  // namespace engine
