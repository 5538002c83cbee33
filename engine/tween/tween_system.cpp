/*
 * Keeps the list of top-level tweens and steps it from two hooks, fixedStep() for Fixed mode and
 * tweens() for the other modes. Callbacks can re-enter the system at any point, so updating_
 * counts the passes in progress and holds back prune() until the outermost one ends. Dead and
 * nested entries therefore stay in the list for a while, and each walk has to skip them.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/tween/sequence.h"

namespace engine {

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<TweenSystem>() : nullptr;
}

void TweenSystem::add(std::shared_ptr<TweenBase> tween) {
    if (!tween) return;
    const Clock& c = Time::clock();
    tween->createdFrame = c.frameCount;
    tween->createdFixedStep = c.fixedStepCount;
    list_.push_back(std::move(tween));
}

template <class Pred, class Fn>
int TweenSystem::forEachLive(Pred pred, Fn fn) {
    // Over a snapshot: callbacks may add, kill or pause tweens.
    std::vector<std::shared_ptr<TweenBase>> hits;
    // The copied shared_ptrs keep the matches alive while fn runs. The result counts matches,
    // including one that an earlier callback in this loop has already killed.
    for (auto& t : list_)
        if (!t->dead() && !t->nested() && pred(*t)) hits.push_back(t);
    ++updating_;
    for (auto& t : hits) fn(*t);
    --updating_;
    prune();
    return static_cast<int>(hits.size());
}

int TweenSystem::kill(std::string_view id, bool complete) {
    return forEachLive([&](const TweenBase& t) { return t.id == id; },
                       [&](TweenBase& t) { t.kill(complete); });
}

int TweenSystem::pause(std::string_view id) {
    return forEachLive([&](const TweenBase& t) { return t.id == id; }, [](TweenBase& t) { t.paused = true; });
}

int TweenSystem::play(std::string_view id) {
    return forEachLive([&](const TweenBase& t) { return t.id == id; },
                       [](TweenBase& t) { t.paused = false; });
}

bool TweenSystem::isTweening(std::string_view id) const {
    return std::any_of(list_.begin(), list_.end(), [&](const auto& t) {
        return !t->dead() && !t->nested() && !t->paused && t->id == id && t->lifeOk();
    });
}

int TweenSystem::killAll(const GameObject& target, bool complete) {
    int nested = 0;
    // Walks a copy because a completing kill can run callbacks that add to list_. Sequences whose
    // own target is this object are passed over here, as forEachLive() below kills them whole.
    for (auto& t : std::vector(list_))
        if (auto* s = dynamic_cast<Sequence*>(t.get()); s && !s->dead() && s->target.id() != target.id())
            nested += s->killNestedOn(target, complete);
    return nested + forEachLive([&](const TweenBase& t) { return t.target.id() == target.id(); },
                                [&](TweenBase& t) { t.kill(complete); });
}

int TweenSystem::kill(const GameObject& target, Channel channel, bool complete) {
    return forEachLive(
        [&](const TweenBase& t) { return t.target.id() == target.id() && t.channel == channel; },
        [&](TweenBase& t) { t.kill(complete); });
}

bool TweenSystem::isTweening(const GameObject& target) const {
    return std::any_of(list_.begin(), list_.end(), [&](const auto& t) {
        return !t->dead() && !t->nested() && !t->paused && t->target.id() == target.id();
    });
}

int TweenSystem::killEverything() {
    return forEachLive([](const TweenBase&) { return true; }, [](TweenBase& t) { t.kill(false); });
}

size_t TweenSystem::liveCount() const {
    return static_cast<size_t>(
        std::count_if(list_.begin(), list_.end(), [](const auto& t) { return !t->dead() && !t->nested(); }));
}

void TweenSystem::prune() {
    // Erasing during a pass would shift the indexes the loops rely on. Nested tweens go too: this
    // is how an appended tween leaves the running list.
    if (updating_ == 0) std::erase_if(list_, [](const auto& t) { return t->dead() || t->nested(); });
}

void TweenSystem::fixedStep() {
    const Clock& c = Time::clock();
    ++updating_;
    const size_t n = list_.size();  // tweens made during this pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        // Held by value, since a callback that adds a tween can reallocate list_ and a reference
        // into it would dangle.
        std::shared_ptr<TweenBase> t = list_[i];
        if (t->dead() || t->nested() || t->mode != UpdateMode::Fixed || t->paused) continue;
        // A tween made in this very step gets 0 s on its first update, so it starts without being
        // charged for time before it existed. One first reached in a later step gets the full
        // delta.
        const bool fresh = !t->seen && t->createdFixedStep == c.fixedStepCount;
        t->seen = true;
        t->update(fresh ? 0.0 : c.fixedDeltaTime);
    }
    --updating_;
    prune();
}

void TweenSystem::tweens() {
    const Clock& c = Time::clock();
    ++updating_;
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenBase> t = list_[i];
        if (t->dead() || t->nested()) continue;
        // Tweens whose target died are dropped here whatever their mode or pause state.
        if (!t->lifeOk()) {
            // This comes before the mode and pause test because a paused tween is never updated
            // and would otherwise stay in the list after its target died.
            t->kill(false);
            continue;
        }
        if (t->mode == UpdateMode::Fixed || t->paused) continue;
        const bool fresh = !t->seen && t->createdFrame == c.frameCount;
        t->seen = true;
        // Only the delta differs by mode: at time scale 0.5, a real 0.02 s frame gives a Normal
        // tween 0.01 s and an Unscaled one 0.02 s.
        const double dt = t->mode == UpdateMode::Unscaled ? c.unscaledDeltaTime : c.deltaTime;
        t->update(fresh ? 0.0 : dt);
    }
    --updating_;
    prune();
}

}  // namespace engine
