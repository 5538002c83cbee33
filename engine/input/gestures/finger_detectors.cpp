/*
 * Raises one event when a finger touches and one when it lifts, each with the object picked at
 * that moment. FingerUpDetector reports only fingers whose touch it saw begin and that no reset
 * has cleared since.
 */
#include "engine/input/gestures/finger_detectors.h"

#include "engine/data/registry.h"

namespace engine {

void FingerDownDetector::fingerDown(const FingerSample& s) {
    onFingerDown(FingerEvent{s.finger, s.startPosition, pickAt(s.startPosition), false, 0});
}

void FingerUpDetector::fingerDown(const FingerSample& s) { held_.at(static_cast<size_t>(s.finger)) = true; }

void FingerUpDetector::fingerUp(const FingerSample& s) {
    bool& held = held_.at(static_cast<size_t>(s.finger));
    if (!held) return;
    // Cleared before the event, so a second lift without a new touch raises nothing.
    held = false;
    const float duration = static_cast<float>(Time::unscaledTime() - s.startTime);
    onFingerUp(FingerEvent{s.finger, s.position, pickAt(s.position), s.cancelled, duration});
}

namespace {
const Registrar<FingerDownDetector> regDown("FingerDownDetector",
                                            [](auto& t) { t.template base<GestureRecognizer>(); });
const Registrar<FingerUpDetector> regUp("FingerUpDetector",
                                        [](auto& t) { t.template base<GestureRecognizer>(); });
}  // namespace

}  // namespace engine
