// The gesture subsystem: in the input phase (after the input system has applied the frame's
// events, after the fixed steps, before Update) it reads the finger table and feeds every live
// recogniser. Per finger, in index order: downs, then drags, then ups, then taps; two-finger
// recognisers after all fingers. Handlers may add or remove handlers and recognisers, or switch
// them off, while events are raised.
#pragma once
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

class GestureSystem : public Subsystem {
  public:
    static GestureSystem* current();
    void input() override;

  private:
    bool feedable(GestureRecognizer& r);
    template <class F>
    void each(GestureStage stage, F&& fn);
    std::vector<Handle<GestureRecognizer>> snapshot_;
};

}  // namespace engine
