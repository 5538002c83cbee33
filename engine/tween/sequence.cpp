/*
 * Plays items laid end to end, each with an offset and a span in seconds. The append functions
 * build the list and total_ before the first advance; afterwards the list is fixed. advance uses
 * up the delay, moves elapsed_ and lets run play the items the step covers; at the end of a pass
 * it rewinds them and carries the spare time over. A callback may kill the sequence, so dead_ is
 * checked after running items.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kTimeEps = 1e-5;
}

bool Sequence::refuseAppend() const {
    if (started_ || dead_) {
        Log::error("tween sequence: append after the sequence started is ignored");
        return true;
    }
    return false;
}

bool Sequence::append(std::shared_ptr<TweenBase> tween) {
    if (refuseAppend()) return false;
    if (!tween || tween->dead() || tween->started() || tween->nested() || tween.get() == this) {
        Log::error("tween sequence: only a fresh tween can be appended (it must not have run yet)");
        return false;
    }
    if (tween->infinite()) {
        Log::warning("tween sequence: a nested tween with infinite loops plays one loop");
        tween->loops = 1;
    }
    tween->nested_ = true;
    // Negative means the delay has not been read yet; advance then takes it from the delay field.
    tween->delayLeft_ = -1;  // its delay counts from its place in the timeline
    Item it;
    it.offset = total_;
    // Read once: changing the tween's length or loops later does not move the items behind it.
    it.span = tween->span();
    it.tween = std::move(tween);
    total_ += it.span;
    items_.push_back(std::move(it));
    return true;
}

bool Sequence::appendInterval(float seconds) {
    if (refuseAppend()) return false;
    Item it;
    it.offset = total_;
    it.span = std::max(0.0f, seconds);
    total_ += it.span;
    items_.push_back(std::move(it));
    return true;
}

bool Sequence::appendCallback(Callback cb) {
    if (refuseAppend()) return false;
    Item it;
    it.offset = total_;
    it.callback = std::move(cb);
    items_.push_back(std::move(it));
    return true;
}

double Sequence::span() const {
    // Infinite loops count as one, and the delay counts once: delay 0.5, total 2 and 3 loops give
    // 6.5.
    const int n = loops < 0 ? 1 : std::max(loops, 1);
    return std::max(0.0f, delay) + total_ * n;
}

void Sequence::run(double from, double to) {
    for (Item& it : items_) {
        if (it.done) continue;
        if (to + kTimeEps < it.offset) break;  // items are in time order
        const double end = it.offset + it.span;
        if (it.tween) {
            // The part of the step inside this item: from 0.9 to 1.2 with an item at 1.0 to 1.5
            // gives 0.2.
            const double dt = std::max(0.0, std::min(to, end) - std::max(from, it.offset));
            it.tween->update(dt);
            // The tolerance lets summed steps that fall just short of the end through rounding
            // still close the item.
            if (to + kTimeEps >= end) it.tween->finishPass();
        } else if (it.callback) {
            fire(it.callback);
        }
        if (dead_) return;  // a callback killed the sequence
        if (to + kTimeEps >= end)
            it.done = true;
        else
            break;  // the running item: later ones have not begun
    }
}

void Sequence::rewindItems() {
    for (Item& it : items_) {
        it.done = false;
        // A tween killed on its own stays dead in later passes, though its span keeps its place in
        // the timeline.
        if (it.tween && !it.tween->dead()) it.tween->rewind();
    }
}

void Sequence::advance(double dt) {
    if (delayLeft_ < 0) delayLeft_ = std::max(0.0f, delay);
    if (delayLeft_ > 0) {
        if (dt + kTimeEps < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        // The step's surplus goes to the first pass: 0.1 left of the delay and a step of 0.25 play
        // 0.15.
        dt = std::max(0.0, dt - delayLeft_);
        delayLeft_ = 0;
    }
    if (loopType == LoopType::Yoyo && !started_) {
        Log::warning("tween sequence: yoyo loops are not supported, the sequence restarts instead");
        loopType = LoopType::Restart;
    }
    started_ = true;
    double from = elapsed_;
    elapsed_ += dt;
    // A pass of zero length plays once per update, so infinite loops cannot spin here.
    for (int guard = 0; !dead_; ++guard) {
        run(from, std::min(elapsed_, total_));
        if (dead_) return;
        if (elapsed_ + kTimeEps < total_) break;
        ++loopsDone_;
        if (!infinite() && loopsDone_ >= std::max(loops, 1)) {
            finishNaturally();
            return;
        }
        // Keeps the counter from growing without end.
        if (infinite()) loopsDone_ = 0;
        // Time past the end starts the next pass: 2.3 in a 2 s timeline becomes 0.3.
        elapsed_ = total_ > 0 ? std::max(0.0, elapsed_ - total_) : 0;
        from = 0;
        rewindItems();
        // The guard bounds the passes in one update when the timeline is tiny against the step.
        if (total_ <= 0 || guard > 1000) break;
    }
    fire(onUpdate);
}

void Sequence::writeFinal() {
    started_ = true;
    // Plays the rest of the pass in order, so callbacks not yet reached still fire.
    run(elapsed_, total_);
    if (dead_) return;
    for (Item& it : items_)
        if (it.tween) it.tween->finishPass();
    elapsed_ = total_;
}

void Sequence::rewind() {
    TweenBase::rewind();
    elapsed_ = 0;
    rewindItems();
}

void Sequence::onKilled() {
    for (Item& it : items_)
        if (it.tween) it.tween->markDead();
}

int Sequence::killNestedOn(const GameObject& obj, bool complete) {
    int n = 0;
    for (Item& it : items_) {
        if (!it.tween || it.tween->dead()) continue;
        // Goes into nested sequences first; a nested sequence that itself targets the object is
        // then killed and counted as well.
        if (auto* s = dynamic_cast<Sequence*>(it.tween.get())) n += s->killNestedOn(obj, complete);
        if (it.tween->target.id() == obj.id()) {
            it.tween->kill(complete);
            ++n;
        }
    }
    return n;
}

}  // namespace engine
