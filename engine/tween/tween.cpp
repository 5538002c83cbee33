/*
 * Turns elapsed time into eased writes, callbacks and finally death. update() first checks that
 * the target, guard and callback owners still live, then advance() uses up the delay, captures the
 * endpoints once and applies the value for the current pass. A natural finish and a completing
 * kill both write the final value before OnComplete, and dead_ turns later updates and kills into
 * no-ops.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {
// Slack for float time sums: a 0.1 s tween ends on the 5th step of 0.02 s.
constexpr double kTimeEps = 1e-5;

bool aliveOrUnset(const Handle<Object>& h) { return !h.id().valid() || static_cast<bool>(h); }
}  // namespace

bool TweenBase::lifeOk() const {
    return aliveOrUnset(target) && aliveOrUnset(guard) && aliveOrUnset(onComplete.owner) &&
           aliveOrUnset(onUpdate.owner);
}

void TweenBase::update(double dt) {
    if (dead_) return;
    if (!lifeOk()) {
        markDead();
        return;
    }
    advance(dt);
}

void TweenBase::markDead() {
    if (dead_) return;
    dead_ = true;
    onKilled();
}

void TweenBase::kill(bool complete) {
    if (dead_) return;
    if (complete && lifeOk()) {
        writeFinal();
        // Dead before the callback runs, so a kill from inside OnComplete returns at once and
        // cannot fire it again.
        markDead();
        fire(onComplete);
        return;
    }
    markDead();
}

void TweenBase::fire(Callback& cb) {
    if (!cb.fn || !aliveOrUnset(cb.owner)) return;
    auto fn = cb.fn;  // the callback may replace or clear itself
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("tween callback threw: ") + e.what());
    }
}

void TweenBase::finishNaturally() {
    writeFinal();
    fire(onUpdate);
    if (dead_) return;  // the callback killed it
    if (!lifeOk()) {
        markDead();
        return;
    }
    // A nested tween only ends its pass, which lets the parent sequence rewind it for another
    // loop.
    if (nested_)
        passDone_ = true;
    else
        markDead();
    fire(onComplete);
}

void TweenBase::finishPass() {
    if (!dead_ && !passDone_) finishNaturally();
}

void TweenBase::rewind() {
    passDone_ = false;
    loopsDone_ = 0;
    delayLeft_ = delay;
}

// ---- Tweener ----

double Tweener::span() const {
    const int n = loops < 0 ? 1 : std::max(loops, 1);
    return std::max(0.0f, delay) + std::max(0.0f, duration) * n;
}

float Tweener::eased(float t, bool backward) const {
    const float tt = backward ? 1.0f - t : t;
    return curve ? curve(tt) : evaluate(ease, tt);
}

void Tweener::startIfNeeded() {
    if (started_) return;
    started_ = true;
    capture();
}

void Tweener::writeFinal() {
    startIfNeeded();
    // With Yoyo and 2 loops, last is 1, a backward pass, so the tween ends on the curve at 0. An
    // endless tween takes the direction of the pass it is in.
    const int last = infinite() ? loopsDone_ : std::max(loops, 1) - 1;
    apply(eased(1.0f, backwardIn(last)));
}

void Tweener::rewind() {
    TweenBase::rewind();
    elapsed_ = 0;
}

void Tweener::advance(double dt) {
    if (delayLeft_ < 0) delayLeft_ = std::max(0.0f, delay);
    if (delayLeft_ > 0) {
        if (dt + kTimeEps < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        // Time beyond the delay is kept: 0.2 s of delay and a 0.3 s step leave 0.1 s for the tween
        // itself.
        dt = std::max(0.0, dt - delayLeft_);
        delayLeft_ = 0;
    }
    startIfNeeded();
    if (dead_) return;
    if (duration <= 0) {
        if (!infinite()) {
            finishNaturally();
            return;
        }
        apply(eased(1.0f, false));
        fire(onUpdate);
        return;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEps >= duration) {
        // With duration 0.5, elapsed_ 0.4 and a step of 0.2, one pass ends and 0.1 carries into
        // the next; if that pass runs backward, the curve is read at 0.8.
        const double passes = std::floor((elapsed_ + kTimeEps) / duration);
        if (!infinite() && loopsDone_ + passes >= std::max(loops, 1)) {
            loopsDone_ = std::max(loops, 1);
            finishNaturally();
            return;
        }
        // Infinite loops only need the parity (yoyo direction).
        loopsDone_ = infinite() ? static_cast<int>(std::fmod(loopsDone_ + passes, 2.0))
                                : loopsDone_ + static_cast<int>(passes);
        elapsed_ = std::max(0.0, elapsed_ - passes * duration);
    }
    apply(eased(static_cast<float>(elapsed_ / duration), backwardIn(loopsDone_)));
    fire(onUpdate);
}

}  // namespace engine
