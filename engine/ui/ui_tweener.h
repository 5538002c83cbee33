// Tweener components: animate one value of their object from `from` to `to` over `duration`
// seconds after `delay`, once, looping or ping-ponging, shaped linearly, with sine ease-in/-out
// or a custom curve over t in [0, 1]. They run in Update in unscaled time by default
// (ignoreTimeScale), so they finish at time scale 0; with it off they follow scaled time.
// Time counts from the moment a tweener starts (Begin, enabling, ResetToBeginning), wherever in
// the frame that is: a 0.5 s tween started at time t ends at t + 0.5.
//
// A tweener that is enabled plays: PlayForward / PlayReverse set the direction and enable it
// (continuing from where it is), ResetToBeginning goes back to the start of the current direction
// and applies that value. A "once" tweener that reaches its end applies the end value, raises
// onFinished and disables itself. `to` and `duration` may change while it runs.
//
// Begin(object, duration, target), on each concrete tweener, reuses the object's tweener of that
// kind (adding one if needed; others of the kind on the object are switched off), sets it to run
// once from the object's current value to the target, and plays it: one tween of a kind per
// object, the newest Begin wins. A duration of 0 or less applies the target at once.
#pragma once
#include <array>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
template <>
struct EnumNames<TweenStyle> {
    static constexpr std::array names{"Once", "Loop", "PingPong"};
};

enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, Curve };
template <>
struct EnumNames<TweenMethod> {
    static constexpr std::array names{"Linear", "EaseIn", "EaseOut", "EaseInOut", "Curve"};
};

class UITweener : public Component {
  public:
    float duration = 1;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    AnimationCurve animationCurve = AnimationCurve::linear01();  // shape when method is Curve
    bool ignoreTimeScale = true;

    Event<> onFinished;

    // Position in the tween, 0 (from) to 1 (to), and the direction it runs in.
    float tweenFactor() const { return factor_; }
    bool playingForward() const { return direction_ > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void ResetToBeginning();
    // Applies the value at `factor` (0..1) now.
    void Sample(float factor);

    void OnEnable() override;
    void Update() override;

  protected:
    // Writes the value for the shaped progress t (curves may leave [0, 1]).
    virtual void apply(float t) = 0;

    // Begin's shared part: the tweener of type T on `obj`, reset to run once forward.
    template <class T>
    static T* prepare(GameObject& obj, float duration);
    // Begin's last step: plays, or applies the target at once for a zero duration.
    void launch();

  private:
    float shape(float f) const;
    double now() const;
    void markStart();
    float factor_ = 0;
    int direction_ = 1;
    bool started_ = false;
    float delayLeft_ = 0;
    double last_ = 0;           // clock reading of the last update (or of the start)
    bool lastUnscaled_ = true;  // the clock last_ was read from
};

template <class T>
T* UITweener::prepare(GameObject& obj, float duration) {
    T* t = obj.getComponent<T>();
    for (T* other : obj.getComponents<T>())
        if (other != t) other->setEnabled(false);
    if (!t) t = obj.addComponent<T>();
    t->duration = duration;
    t->delay = 0;
    t->style = TweenStyle::Once;
    t->factor_ = 0;
    t->direction_ = 1;
    t->markStart();
    return t;
}

}  // namespace engine
