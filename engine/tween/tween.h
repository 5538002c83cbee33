// The running state of one tween or sequence. Game code never holds these directly: it holds a
// TweenHandle (tween_handle.h). A tween stores its target and callback owners as handles; once any
// of them is gone the tween is killed silently (no write, no callback).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
enum class UpdateMode { Normal, Fixed, Unscaled };  // scaled after Update / fixed step / real time
// What a tween writes: lets code remove e.g. the running scale tween of an object.
enum class Channel { Position, Rotation, Scale, Color, Value, Sequence };

constexpr int kInfiniteLoops = -1;

class TweenBase {
  public:
    struct Callback {
        Handle<Object> owner;
        std::function<void()> fn;
        explicit operator bool() const { return static_cast<bool>(fn); }
    };

    virtual ~TweenBase() = default;

    // ---- options (set before the first update; see TweenHandle) ----
    float delay = 0;  // seconds before the start, once (not per loop)
    int loops = 1;    // kInfiniteLoops for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseCurve curve;  // replaces `ease` when set
    std::string id;   // shared, process-wide: several tweens may carry one id
    UpdateMode mode = UpdateMode::Normal;
    Channel channel = Channel::Value;
    Handle<GameObject> target;  // the object animated: the tween dies with it
    Handle<Object> guard;       // a component written through (colour sources...): dies with it too
    Callback onComplete, onUpdate;
    bool paused = false;

    // ---- state ----
    bool dead() const { return dead_; }
    bool started() const { return started_; }
    bool nested() const { return nested_; }
    bool infinite() const { return loops < 0; }
    // Target, guard and every callback owner that was set are still alive.
    bool lifeOk() const;

    // Advances by dt seconds (kills silently first if lifeOk() fails).
    void update(double dt);
    // Ends now. complete: writes the final value and fires OnComplete once.
    void kill(bool complete);
    // Time this takes inside a sequence: delay + duration x loops (infinite counts as one loop).
    virtual double span() const = 0;

    // Creation stamps, for the first update (see TweenSystem).
    uint64_t createdFrame = 0, createdFixedStep = 0;
    bool seen = false;

  protected:
    friend class Sequence;
    virtual void advance(double dt) = 0;
    // Writes the value a full run ends at; starts the tween first if needed.
    virtual void writeFinal() = 0;
    // Sequence support: force the end of one pass, and rewind for the next one.
    virtual void finishPass();
    virtual void rewind();
    virtual void onKilled() {}
    void markDead();
    void fire(Callback& cb);
    void finishNaturally();  // final value, OnUpdate, OnComplete, dead (or pass done when nested)

    bool dead_ = false;
    bool started_ = false;
    bool nested_ = false;
    bool passDone_ = false;  // nested: this pass of the parent sequence is over
    double delayLeft_ = -1;  // < 0 until the first update reads `delay`
    int loopsDone_ = 0;
};

// A single tween: time, loops and ease over a start and an end value.
class Tweener : public TweenBase {
  public:
    float duration = 1;
    double span() const override;

  protected:
    void advance(double dt) override;
    void writeFinal() override;
    void rewind() override;
    // Reads start and end values (relative, from, fast-rotation rules).
    virtual void capture() = 0;
    // Writes the value at eased progress e.
    virtual void apply(float e) = 0;
    float eased(float t, bool backward) const;
    bool backwardIn(int loopIndex) const { return loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }
    void startIfNeeded();

    double elapsed_ = 0;
};

}  // namespace engine
