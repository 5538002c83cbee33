// Routines: C++20 coroutines owned by a component. Starting one runs it at once up to its first
// wait; every wait yields at least one frame. Write them as member functions returning Routine
// and take arguments by value (they are copied into the routine at start).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t {
    None,         // running or not yet started
    Seconds,      // scaled game seconds
    RealSeconds,  // unscaled seconds
    Frame,        // next frame
    Fixed,        // after the next fixed step's callbacks
    EndOfFrame,   // after drawing
    Until,        // predicate polled each frame
    UntilFixed,   // predicate polled each fixed step
    Routine,      // another routine ends
    Async,        // an asynchronous operation completes
};

// Something a routine can wait for that completes later (a download, a scene load, a bundle).
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// An operation completed by whoever holds it.
class AsyncFlag : public AsyncOperation {
  public:
    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1.0f : progress_; }
    void complete() { done_ = true; }
    void setProgress(float p) { progress_ = p; }

  private:
    bool done_ = false;
    float progress_ = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

// A started routine. Empty when the start was refused or after the routine has ended and its
// slot was reused; `running()` tells whether it still runs.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    uint64_t id() const { return id_; }
    bool operator==(const RoutineHandle&) const = default;
    // Waiting on a routine resumes in the frame it ends, for any reason.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

  private:
    uint64_t id_ = 0;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void suspendOn(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double amount = 0,
               std::function<bool()> pred = {}, std::shared_ptr<AsyncOperation> op = {},
               uint64_t routine = 0);
}  // namespace detail

struct WaitForSeconds : detail::WaitBase {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::Seconds, seconds);
    }
};
struct WaitForSecondsRealtime : detail::WaitBase {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::RealSeconds, seconds);
    }
};
struct NextFrame : detail::WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::Frame);
    }
};
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::Fixed);
    }
};
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::EndOfFrame);
    }
};
struct WaitUntil : detail::WaitBase {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::Until, 0, pred);
    }
};
struct WaitWhile : detail::WaitBase {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto p = pred;
        detail::suspendOn(h, WaitKind::Until, 0, [p] { return !p(); });
    }
};
struct WaitUntilFixed : detail::WaitBase {
    std::function<bool()> pred;
    explicit WaitUntilFixed(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::UntilFixed, 0, pred);
    }
};
struct WaitFor : detail::WaitBase {
    std::shared_ptr<AsyncOperation> op;
    explicit WaitFor(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h, WaitKind::Async, 0, {}, op);
    }
};

}  // namespace engine
