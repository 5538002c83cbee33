// What the tween functions return. Copy it freely; it never keeps a tween alive, and every call
// on an empty or finished handle is a no-op. Options are chained and belong before the tween's
// first update (the frame after it was made, or its next fixed step):
//
//   tween::move(obj, {0, 3, 0}, 0.5f).ease(Ease::OutBack).delay(0.2f).id("Hint")
//       .onComplete(*this, [this] { arrived(); });
//
// from / startAt / relative are read when the tween starts (after its delay); later calls are
// ignored with a warning.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

template <class Self>
class TweenOps {
  public:
    // ---- state ----
    bool isSet() const { return set_; }  // was given a tween, live or not
    bool isActive() const;               // live: not killed, not completed, target alive
    bool isPlaying() const;              // active and not paused
    explicit operator bool() const { return isActive(); }
    void kill(bool complete = false) const;
    void complete() const { kill(true); }
    void pause() const;
    void play() const;
    void reset() { ptr_.reset(), set_ = false; }

    // ---- options ----
    Self delay(float seconds) const;
    Self loops(int count, LoopType type = LoopType::Restart) const;  // kInfiniteLoops: for ever
    Self id(std::string id) const;
    Self update(UpdateMode mode) const;
    Self target(const GameObject& obj) const;  // dies with obj
    // Bound to `owner`: when the owner is gone the tween is killed silently.
    Self onComplete(const Object& owner, std::function<void()> fn) const;
    Self onUpdate(const Object& owner, std::function<void()> fn) const;

    std::shared_ptr<TweenBase> get() const { return ptr_.lock(); }

  protected:
    TweenOps() = default;
    explicit TweenOps(const std::shared_ptr<TweenBase>& p) : ptr_(p), set_(p != nullptr) {}
    TweenBase* live() const;
    const Self& self() const { return static_cast<const Self&>(*this); }

    std::weak_ptr<TweenBase> ptr_;
    bool set_ = false;
};

class TweenHandle : public TweenOps<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenBase>& p) : TweenOps(p) {}

    TweenHandle ease(Ease e) const;
    TweenHandle ease(EaseCurve curve) const;
    TweenHandle duration(float seconds) const;
    TweenHandle relative(bool on = true) const;
    // Runs from `value` to the current value (relative: from current + value).
    TweenHandle from(float value) const;
    TweenHandle from(Vec2 value) const;
    TweenHandle from(Vec3 value) const;
    TweenHandle from(Color value) const;
    // Runs from `value` instead of the current value, to the end given.
    TweenHandle startAt(float value) const;
    TweenHandle startAt(Vec2 value) const;
    TweenHandle startAt(Vec3 value) const;
    TweenHandle startAt(Color value) const;

  private:
    template <class T>
    TweenHandle setFrom(T value, bool isFrom) const;
};

class Sequence;

class SequenceHandle : public TweenOps<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& s);

    // The tween leaves the running list and plays here, after what was appended before.
    SequenceHandle append(const TweenHandle& tween) const;
    SequenceHandle append(const SequenceHandle& sequence) const;
    SequenceHandle appendInterval(float seconds) const;
    SequenceHandle appendCallback(const Object& owner, std::function<void()> fn) const;
    float duration() const;  // one pass, without the delay

  private:
    Sequence* seq() const;
};

extern template class TweenOps<TweenHandle>;
extern template class TweenOps<SequenceHandle>;

}  // namespace engine
