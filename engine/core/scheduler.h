// Runs routines and timed invokes for the runtime. Everything it stores points at its owner by
// handle: an owner that is gone ends its routines and invokes instead of being called.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {

struct RoutineState {
    uint64_t id = 0;
    Handle<Component> owner;
    std::string name;
    Routine::Handle coro;
    WaitKind wait = WaitKind::None;
    double waitStart = 0;  // clock value when the wait began
    double waitAmount = 0;
    uint64_t waitFrame = 0;  // frame in which the wait began
    uint64_t waitFixedStep = 0;
    std::function<bool()> pred;
    std::shared_ptr<AsyncOperation> op;
    uint64_t awaited = 0;     // routine id
    uint64_t waitSerial = 0;  // order of suspension: a phase resumes only waits older than itself
    bool running = false;
    bool finished = false;
};

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    static Scheduler* current();

    RoutineHandle start(Component& owner, std::string name, Routine r);
    void stop(Component& owner, const std::string& name);
    void stop(RoutineHandle h);
    void stopAll(const Component& owner);
    void stopAllOnObject(const GameObject& obj);  // deactivation / destroy of an object
    bool running(uint64_t id) const;
    size_t runningCount() const;

    // Phases, called by the runtime.
    void afterFixedStep();
    void afterUpdate();  // seconds, frame, until, routine, async
    void endOfFrame();
    void collect();  // frees finished routines (after destroys)

    // Timed invokes.
    using Method = std::function<void(Component&)>;
    void invoke(Component& owner, const std::string& name, Method m, double delay, double interval,
                bool repeat);
    void cancelInvoke(const Component& owner, const std::string* name);
    bool isInvoking(const Component& owner, const std::string* name) const;
    void runInvokes();

    // Internal: the awaitables record their wait here.
    void suspend(RoutineState* s, WaitKind kind, double amount, std::function<bool()> pred,
                 std::shared_ptr<AsyncOperation> op, uint64_t routine);
    RoutineState* currentlyRunning() const { return running_; }

  private:
    void resume(RoutineState* s);
    void finish(RoutineState* s);
    void end(RoutineState* s);  // stopped from outside
    template <class Pred>
    void resumeWhere(Pred ready);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::unordered_map<uint64_t, RoutineState*> byId_;
    uint64_t nextId_ = 0;
    RoutineState* running_ = nullptr;

    struct InvokeEntry {
        Handle<Component> owner;
        std::string name;
        Method method;
        double due;
        double interval;
        uint64_t frame;
        bool repeat;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
};

}  // namespace engine
