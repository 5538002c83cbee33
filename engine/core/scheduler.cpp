/*
 * Runs coroutine routines and timed method calls on behalf of components. start runs a routine up
 * to its first wait; suspend then records what it waits for, and the frame loop calls
 * afterFixedStep, afterUpdate and endOfFrame to resume those that are ready. runInvokes does the
 * same for timed calls. Stopping or cancelling only marks an entry, and collect removes it at the
 * end of the frame, so loops by index stay valid while routines and methods add or stop others.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Scheduler* g_current = nullptr;
uint64_t g_waitSerial = 0;  // every suspension gets a number; a phase resumes only older waits
// Absorbs rounding in summed frame times, so a wait isn't held one frame longer for a tiny
// shortfall.
constexpr double kEps = 1e-6;
}  // namespace

// Swallowing the exception lets the coroutine reach its end as usual, so resume finishes it and
// its waiters continue. They can't tell a failure from a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::write(LogLevel::Exception, std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::write(LogLevel::Exception, "routine failed");
    }
}

bool RoutineHandle::running() const {
    Scheduler* s = Scheduler::current();
    return s && id_ && s->running(id_);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::suspendOn(h, WaitKind::Routine, 0, {}, {}, id_);
}

void detail::suspendOn(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double amount,
                       std::function<bool()> pred, std::shared_ptr<AsyncOperation> op, uint64_t routine) {
    // start sets this link before the first resume. Without it, or without a scheduler, no wait is
    // recorded.
    RoutineState* s = h.promise().state;
    if (s && Scheduler::current())
        Scheduler::current()->suspend(s, kind, amount, std::move(pred), std::move(op), routine);
}

Scheduler::Scheduler() { g_current = this; }

Scheduler::~Scheduler() {
    // Destroying a suspended coroutine also destroys its local variables. Finished routines have
    // an empty handle by now.
    for (auto& s : routines_)
        if (s->coro) s->coro.destroy();
    if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::current() { return g_current; }

RoutineHandle Scheduler::start(Component& owner, std::string name, Routine r) {
    // From here the scheduler owns the coroutine, so the refusal below has to destroy it.
    Routine::Handle h = r.release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isPendingDestroy()) {
        Log::warning("Routine '" + name + "' couldn't be started because the object '" + owner.name() +
                     "' is inactive");
        h.destroy();
        return {};
    }
    auto st = std::make_unique<RoutineState>();
    RoutineState* s = st.get();
    s->id = ++nextId_;
    s->owner = Handle<Component>(&owner);
    s->name = std::move(name);
    s->coro = h;
    // Must precede resume, because the first wait finds its routine through the promise.
    h.promise().state = s;
    routines_.push_back(std::move(st));
    byId_[s->id] = s;
    RoutineHandle handle(s->id);
    resume(s);  // eager: runs to the first wait before returning
    return handle;
}

// Old wait data is cleared first, since the routine may record a new wait before control returns.
// The previous running_ is restored because one routine can start or wake another.
void Scheduler::resume(RoutineState* s) {
    if (s->finished || !s->coro) return;
    s->wait = WaitKind::None;
    s->pred = {};
    s->op.reset();
    RoutineState* prev = running_;
    running_ = s;
    s->running = true;
    s->coro.resume();
    s->running = false;
    running_ = prev;
    if (s->coro.done()) {
        finish(s);
    } else if (s->finished) {
        s->coro.destroy();  // stopped while it ran
        s->coro = {};
    }
}

void Scheduler::finish(RoutineState* s) {
    s->finished = true;
    if (s->coro) {
        s->coro.destroy();
        s->coro = {};
    }
    // Waiters resume in the frame the awaited routine ends.
    uint64_t id = s->id;
    // By index, because a resumed waiter may start routines and make the vector grow. If A waits
    // for B and B for C, the end of C can carry B and then A to their ends in this one call.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* w = routines_[i].get();
        if (!w->finished && w->wait == WaitKind::Routine && w->awaited == id) resume(w);
    }
}

// A routine that stops itself is still executing, so its coroutine can't be destroyed here; resume
// does that once control returns. Waiters aren't woken here: afterUpdate finds them.
void Scheduler::end(RoutineState* s) {
    if (s->finished) return;
    s->finished = true;
    if (!s->running && s->coro) {
        s->coro.destroy();
        s->coro = {};
    }
}

void Scheduler::suspend(RoutineState* s, WaitKind kind, double amount, std::function<bool()> pred,
                        std::shared_ptr<AsyncOperation> op, uint64_t routine) {
    const Clock& c = Time::clock();
    s->wait = kind;
    s->waitAmount = amount;
    // Real-time waits measure the unscaled clock and so go on while the time scale is 0.
    s->waitStart = kind == WaitKind::RealSeconds ? c.unscaledTime : c.time;
    s->waitFrame = c.frameCount;
    s->waitFixedStep = c.fixedStepCount;
    s->pred = std::move(pred);
    s->op = std::move(op);
    s->awaited = routine;
    s->waitSerial = ++g_waitSerial;
}

void Scheduler::stop(Component& owner, const std::string& name) {
    ObjectId id = owner.id();
    for (auto& s : routines_)
        if (!s->finished && s->owner.id() == id && s->name == name) end(s.get());
}

void Scheduler::stop(RoutineHandle h) {
    // The id of a routine already collected isn't found, and the call does nothing.
    auto it = byId_.find(h.id());
    if (it != byId_.end()) end(it->second);
}

void Scheduler::stopAll(const Component& owner) {
    ObjectId id = owner.id();
    for (auto& s : routines_)
        if (!s->finished && s->owner.id() == id) end(s.get());
}

// Covers the object's own components only, not those of its children.
void Scheduler::stopAllOnObject(const GameObject& obj) {
    for (auto& c : obj.components()) stopAll(*c);
}

bool Scheduler::running(uint64_t id) const {
    auto it = byId_.find(id);
    // A finished routine stays in the map until collect, so being found isn't enough.
    return it != byId_.end() && !it->second->finished;
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; }));
}

// Resumes each waiting routine for which ready returns true. The serial taken at the start limits
// the pass to older waits: if it is 10, a routine that waits again gets 11 or more and is left for
// a later pass, even if its condition already holds.
template <class Pred>
void Scheduler::resumeWhere(Pred ready) {
    uint64_t serial = g_waitSerial;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->running || s->wait == WaitKind::None) continue;
        if (s->waitSerial > serial) continue;  // began waiting during this pass
        // The owner is gone, so the routine ends instead of running on without its component.
        if (!s->owner) {
            end(s);
            continue;
        }
        if (ready(s)) resume(s);
    }
}

void Scheduler::afterFixedStep() {
    resumeWhere([](RoutineState* s) {
        if (s->wait == WaitKind::Fixed) return true;
        if (s->wait == WaitKind::UntilFixed) return s->pred ? s->pred() : true;
        return false;
    });
}

void Scheduler::afterUpdate() {
    const Clock& c = Time::clock();
    resumeWhere([&](RoutineState* s) {
        // Time and condition waits need a later frame, so a wait of 0 seconds begun in Update
        // resumes in the next frame. A wait of 0.5 begun at time 2.0 ends in the first later frame
        // that reaches 2.5, less the tolerance.
        bool nextFrame = c.frameCount > s->waitFrame;
        switch (s->wait) {
            case WaitKind::Seconds:
                return nextFrame && c.time - s->waitStart >= s->waitAmount - kEps;
            case WaitKind::RealSeconds:
                return nextFrame && c.unscaledTime - s->waitStart >= s->waitAmount - kEps;
            case WaitKind::Frame:
                return nextFrame;
            case WaitKind::Until:
                return nextFrame && (!s->pred || s->pred());
            case WaitKind::Routine:
                // Catches routines that were stopped, since only a normal end wakes waiters
                // directly.
                return !running(s->awaited);
            case WaitKind::Async:
                return !s->op || s->op->isDone();
            default:
                return false;
        }
    });
}

void Scheduler::endOfFrame() {
    resumeWhere([](RoutineState* s) { return s->wait == WaitKind::EndOfFrame; });
}

void Scheduler::collect() {
    auto it = std::remove_if(routines_.begin(), routines_.end(), [&](std::unique_ptr<RoutineState>& s) {
        // A routine still running is kept, because the resume call beneath it will use its state
        // again.
        if (!s->finished || s->running) return false;
        byId_.erase(s->id);
        return true;
    });
    routines_.erase(it, routines_.end());
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

void Scheduler::invoke(Component& owner, const std::string& name, Method m, double delay, double interval,
                       bool repeat) {
    const Clock& c = Time::clock();
    // A negative delay counts as 0. The frame number is kept so that the call never runs in the
    // frame that scheduled it.
    invokes_.push_back(InvokeEntry{Handle<Component>(&owner), name, std::move(m),
                                   c.time + std::max(0.0, delay), interval, c.frameCount, repeat});
}

// A null name cancels every invoke of the owner.
void Scheduler::cancelInvoke(const Component& owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.owner.id() == owner.id() && (!name || e.name == *name)) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner.id() == owner.id() && (!name || e.name == *name)) return true;
    return false;
}

void Scheduler::runInvokes() {
    const Clock& c = Time::clock();
    // Invokes added by the methods lie beyond n and wait for a later frame.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        Component* owner = invokes_[i].owner.get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (c.frameCount <= invokes_[i].frame || c.time < invokes_[i].due - kEps) continue;
        // Copied because the method may add an invoke, and the growing vector would destroy the
        // function while it runs.
        Method m = invokes_[i].method;
        if (invokes_[i].repeat) {
            // Advances from the old due time, not from now, so lateness doesn't build up: due 2.0
            // with interval 0.5, run at 2.03, is next due at 2.5. After a long frame it catches up
            // by one call a frame.
            invokes_[i].due += std::max(invokes_[i].interval, 1e-4);
            invokes_[i].frame = c.frameCount;
        } else {
            // Marked before the call, so inside its own method a single invoke no longer counts as
            // pending.
            invokes_[i].cancelled = true;
        }
        m(*owner);  // may add or cancel invokes: entries are looked up by index again
    }
}

}  // namespace engine
