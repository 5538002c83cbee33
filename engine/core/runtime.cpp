/*
 * Keeps the object tree alive and drives it frame by frame: it calls component callbacks, steps
 * the subsystems and frees what was destroyed. Objects enter through adopt and components through
 * registerComponent, which sorts them into the lists that the frame loop walks. Those lists hold
 * handles rather than ownership, so an entry whose component is gone reads as null until
 * sweepComponentLists drops it. Destroy only marks and queues; sweepDestroys frees the queue near
 * the end of frame, after the phases that use the objects. Lifecycle callbacks go through
 * callLifecycle, which records whose callback is running.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/trace.h"
#include "engine/data/project.h"
#include "engine/data/scene_loader.h"

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
// Shared by Time::clock and Runtime::clock. It outlives any Runtime, which is why the constructor
// resets it.
Clock g_clock;
}  // namespace

// Reuses the most recently freed slot before growing the table. The id carries the slot's
// generation, which remove raises: once {3, 5} is removed, the next object placed in slot 3 gets
// {3, 6}, so the two ids differ.
ObjectId ObjectTable::add(Object* o) {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[idx].ptr = o;
    ++live_;
    return {idx, slots_[idx].gen};
}

void ObjectTable::remove(ObjectId id) {
    // A stale or repeated id must stop here: freeing an index twice would later hand one slot to
    // two objects.
    if (get(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.ptr = nullptr;
    ++s.gen;
    free_.push_back(id.index);
    --live_;
    // Only ever grows; sweepComponentLists compares it with its mark to learn whether anything was
    // removed.
    ++removals_;
}

Clock& Time::clock() { return g_clock; }

void Time::setTimeScale(float s) {
    // Negative scales become 0, which stops scaled time while unscaled time runs on.
    if (s < 0) s = 0;
    if (g_clock.timeScale != s) Trace::emit("time_scale", {{"value", s}});
    g_clock.timeScale = s;
}

Runtime::Runtime() {
    assert(!g_runtime && "one runtime at a time");
    g_runtime = this;
    g_clock = Clock{};
    g_clock.fixedDeltaTime = ProjectData::instance().fixedDeltaTime;
    scheduler_ = std::make_unique<Scheduler>();
    scenes_ = std::make_unique<SceneLoader>();
}

Runtime::~Runtime() {
    // Everything ends: OnDisable and OnDestroy run for what is still alive.
    for (auto& r : roots_) r->dontDestroyOnLoad_ = false;
    // With the flags cleared above, this takes every root. It must come before the subsystems and
    // the scheduler go, because tearDown calls both.
    destroyAllNonPersistent();
    // Last installed first, each out of the index before it goes: a subsystem's destructor can
    // still reach the ones installed before it, and never a destroyed one.
    while (!subsystems_.empty()) {
        std::unique_ptr<Subsystem> s = std::move(subsystems_.back());
        subsystems_.pop_back();
        std::replace(subsystemBySlot_.begin(), subsystemBySlot_.end(), static_cast<Subsystem*>(s.get()),
                     static_cast<Subsystem*>(nullptr));
        s.reset();
    }
    components_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    visibilityHearers_.clear();
    scheduler_.reset();
    // Cleared last, so callbacks and subsystem destructors can still use Runtime::current().
    if (g_runtime == this) g_runtime = nullptr;
}

// Numbers belong to subsystem types for the whole process, not to one runtime, so the look-up
// table can have gaps: if the only subsystem added drew number 3, the table has 4 entries and the
// first three are null.
size_t Runtime::nextSubsystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Runtime& Runtime::current() {
    assert(g_runtime && "no runtime");
    return *g_runtime;
}

bool Runtime::exists() { return g_runtime != nullptr; }

Clock& Runtime::clock() { return g_clock; }

// ---- tree ----

GameObject* Runtime::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

// Ownership moves into the tree before refreshActive runs, so the object is already in its place
// when its active state changes. raw stays valid because only the owning pointer moves.
GameObject* Runtime::adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    raw->transform_.markDirty();
    if (parent)
        parent->children_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    // A root counts as attached. Under a detached parent the object stays detached, and the frame
    // loop passes over its components.
    raw->attached_ = parent ? parent->attached_ : true;
    raw->refreshActive(parent ? parent->activeInHierarchy_ : true);
    needsStart_ = true;
    return raw;
}

// A null component only asks for a new pass over pending Starts. One component can sit in several
// hearing lists, one for each matching bit in hears_.
void Runtime::registerComponent(Component* c) {
    needsStart_ = true;
    if (!c) return;
    components_.emplace_back(c);
    if (c->hears_ & Component::HearsFixedUpdate) fixedUpdaters_.emplace_back(c);
    if (c->hears_ & Component::HearsUpdate) updaters_.emplace_back(c);
    if (c->hears_ & Component::HearsLateUpdate) lateUpdaters_.emplace_back(c);
    if (c->hears_ & Component::HearsVisibility) visibilityHearers_.emplace_back(c);
}

void Runtime::sweepComponentLists() {
    const uint64_t removals = ObjectTable::instance().removals();
    // The counter covers removed objects of every kind. Without a new removal no handle can have
    // gone null, so the five lists need no scan.
    if (removals == componentSweepMark_) return;
    componentSweepMark_ = removals;
    auto gone = [](const Handle<Component>& h) { return !h; };
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &visibilityHearers_})
        std::erase_if(*list, gone);
}

// The owner stays on callbackStack_ while fn runs, which lets inCallbackOf refuse an immediate
// destroy. A std::exception is logged and ends only this callback, so the caller carries on with
// the next component.
void Runtime::callLifecycle(Component* c, void (Component::*fn)()) {
    callbackStack_.push_back(&c->gameObject());
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::write(LogLevel::Exception, std::string(c->typeName()) + " on '" + c->name() + "': " + e.what());
    }
    callbackStack_.pop_back();
}

// Handles only obj's own components, not its children. The loop goes by index and reads the size
// afresh because a callback may add components.
void Runtime::activateTree(GameObject* obj) {
    // Awake (once) then OnEnable, per component in add order.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!obj->activeInHierarchy_) break;  // a callback deactivated the object
        if (c->pendingDestroy_) continue;
        if (!c->awoken_) {
            // Set before the call, so activation triggered from inside Awake can't run Awake
            // again.
            c->awoken_ = true;
            callLifecycle(c, &Component::Awake);
        }
        // Everything is checked again here because Awake may have disabled or destroyed the
        // component or deactivated its object.
        if (c->enabled_ && !c->enableCalled_ && !c->isPendingDestroy() && obj->activeInHierarchy_) {
            c->enableCalled_ = true;
            callLifecycle(c, &Component::OnEnable);
        }
    }
    needsStart_ = true;
}

// enableCalled_ pairs the callbacks: a component that never got OnEnable gets no OnDisable.
// Routines stop here, but timed invokes stay scheduled.
void Runtime::deactivateTree(GameObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            callLifecycle(c, &Component::OnDisable);
        }
    }
    scheduler_->stopAllOnObject(*obj);
}

void Runtime::notifyActiveChanged(GameObject& obj) {
    for (auto& s : subsystems_) s->onActiveChanged(obj);
}

// Walks up from the object of each running callback, so it is true for that object and all its
// ancestors. During a callback of a child, destroying its parent at once would free the child too;
// the reverse case, a parent's callback and its child, returns false.
bool Runtime::inCallbackOf(const GameObject* obj) const {
    for (const GameObject* g : callbackStack_)
        for (const GameObject* p = g; p; p = p->parent_)
            if (p == obj) return true;
    return false;
}

void Runtime::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only the root is marked because destroyAllNonPersistent looks at roots alone; the whole tree
    // around obj therefore survives.
    obj->root()->dontDestroyOnLoad_ = true;
}

namespace {
// Depth-first over active objects.
GameObject* findActive(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view name) {
    for (auto& o : level) {
        // An inactive object hides its whole subtree from the search.
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name && !o->isPendingDestroy()) return o.get();
        if (GameObject* f = findActive(o->children(), name)) return f;
    }
    return nullptr;
}

// Counts inactive objects and those waiting to be destroyed as well.
size_t countTree(const std::vector<std::unique_ptr<GameObject>>& level) {
    size_t n = 0;
    for (auto& o : level) n += 1 + countTree(o->children());
    return n;
}
}  // namespace

GameObject* Runtime::find(std::string_view name) const { return findActive(roots_, name); }

size_t Runtime::objectCount() const { return countTree(roots_); }

// ---- destroy ----

void Runtime::destroy(GameObject* obj, float delay) {
    if (!obj || obj->pendingDestroy_) return;
    if (delay > 0) {
        // Stores the id rather than the pointer, since the object may go before the time comes.
        // The due time is on the scaled clock, so a time scale of 0 holds it back.
        delayed_.push_back({obj->id(), false, g_clock.time + delay});
        return;
    }
    // The whole subtree is marked at once, but only its top is queued, because destroyNow takes
    // the children along.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->pendingDestroy_ = true;
        for (auto& c : o->children_) mark(c.get());
    };
    mark(obj);
    pendingObjects_.emplace_back(obj);
}

void Runtime::destroy(Component* c, float delay) {
    if (!c || c->pendingDestroy_) return;
    if (delay > 0) {
        delayed_.push_back({c->id(), true, g_clock.time + delay});
        return;
    }
    c->pendingDestroy_ = true;
    pendingComponents_.emplace_back(c);
}

// Frees the object before returning, so pointers into its subtree are dangling after a true
// result.
bool Runtime::destroyImmediate(GameObject* obj) {
    if (!obj) return false;
    if (inCallbackOf(obj)) {
        Log::error("DestroyImmediate refused inside a callback of '" + obj->name_ + "'; use Destroy");
        return false;
    }
    destroyNow(obj);
    return true;
}

// Runs OnDisable on all components of the object, then OnDestroy, then does the same for each
// child. The flags are set before each call, so a second pass repeats no callback. A component
// that never awoke gets no OnDestroy.
void Runtime::tearDown(GameObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            callLifecycle(c, &Component::OnDisable);
        }
    }
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            callLifecycle(c, &Component::OnDestroy);
        }
        scheduler_->stopAll(*c);
        scheduler_->cancelInvoke(*c, nullptr);
    }
    for (size_t i = 0; i < obj->children_.size(); ++i) tearDown(obj->children_[i].get());
    // Comes after the children, so subsystems hear of a child before its parent, while both still
    // exist.
    for (auto& s : subsystems_) s->onObjectDestroyed(*obj);
}

// Hands the subtree to the caller, who frees it by dropping the pointer. Returns null if obj is
// not in the list where it belongs.
std::unique_ptr<GameObject> Runtime::detach(GameObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == obj; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Runtime::destroyNow(GameObject* obj) {
    // The handle tells after tearDown whether obj still exists; the raw pointer can't.
    Handle<GameObject> h(obj);
    obj->pendingDestroy_ = true;
    tearDown(obj);
    if (!h) return;  // a callback already removed it
    std::unique_ptr<GameObject> owned = detach(obj);
    owned.reset();
}

void Runtime::destroyComponentNow(Component* c) {
    GameObject* obj = c->owner_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        callLifecycle(c, &Component::OnDisable);
    }
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        callLifecycle(c, &Component::OnDestroy);
    }
    scheduler_->stopAll(*c);
    scheduler_->cancelInvoke(*c, nullptr);
    for (auto& s : subsystems_) s->onComponentDestroyed(*c);
    auto& list = obj->components_;
    // Looked up only now, because the callbacks may have changed the list. Erasing the entry frees
    // c.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Moves due delayed destroys into the pending lists, then empties those lists in rounds.
void Runtime::sweepDestroys() {
    // Delayed destroys that are due.
    for (size_t i = 0; i < delayed_.size(); ++i) {
        Delayed d = delayed_[i];
        if (g_clock.time + 1e-6 < d.due) continue;
        // A real due time is the clock plus a positive delay, so -1 marks the entry as spent for
        // the erase below.
        delayed_[i].due = -1;
        Object* o = ObjectTable::instance().get(d.target);
        if (!o) continue;
        if (d.isComponent)
            destroy(static_cast<Component*>(o));
        else
            destroy(static_cast<GameObject*>(o));
    }
    std::erase_if(delayed_,
                  [](const Delayed& d) { return d.due < 0 || !ObjectTable::instance().get(d.target); });
    // Callbacks may destroy more: repeat until nothing is pending.
    for (int round = 0; round < 16 && (!pendingComponents_.empty() || !pendingObjects_.empty()); ++round) {
        // Taken out of the member first, so destroys requested by callbacks go into a fresh list
        // and don't disturb this loop.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objs)
            if (GameObject* o = h.get()) destroyNow(o);
    }
    sweepComponentLists();
}

void Runtime::destroyAllNonPersistent() {
    for (auto& s : subsystems_) s->beforeSceneUnload();
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad_) doomed.emplace_back(r.get());
    // All doomed trees are marked before the first callback runs, so a Destroy call on one of
    // their objects queues nothing.
    for (auto& h : doomed)
        if (GameObject* o = h.get()) {
            std::function<void(GameObject*)> mark = [&](GameObject* x) {
                x->pendingDestroy_ = true;
                for (auto& c : x->children_) mark(c.get());
            };
            mark(o);
        }
    // Callbacks run in this pass and memory goes in the next, so OnDestroy in one tree can still
    // reach another doomed tree.
    for (auto& h : doomed)
        if (GameObject* o = h.get()) tearDown(o);
    for (auto& h : doomed)
        if (GameObject* o = h.get()) detach(o).reset();
    delayed_.clear();
    sweepComponentLists();
}

void Runtime::afterSceneLoad() {
    for (auto& s : subsystems_) s->afterSceneLoad();
}

void Runtime::requestQuit() {
    if (quitRequested_) return;
    // Set before the callbacks, so a quit requested from within one returns at once. Disabled and
    // unstarted components are told too.
    quitRequested_ = true;
    forEachComponent([this](Component* c) { callLifecycle(c, &Component::OnApplicationQuit); }, false);
}

// ---- frame ----

template <class Fn>
void Runtime::forEachComponent(Fn&& fn, bool requireEnabled) {
    size_t n = components_.size();
    // The second bound matters when a callback leads to a sweep that shortens the list.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || c->isPendingDestroy() || !c->owner_->attached_) continue;
        if (requireEnabled && !(c->started_ && c->isActiveAndEnabled())) continue;
        fn(c);
    }
}

void Runtime::callEach(std::vector<Handle<Component>>& list, void (Component::*callback)()) {
    const size_t n = list.size();  // components added by the callbacks wait for the next pass
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c || c->isPendingDestroy() || !c->owner_->attached_ || !c->started_ || !c->isActiveAndEnabled())
            continue;
        callLifecycle(c, callback);
    }
}

// The base version of a phase sets its idle bit, so it runs once and is then skipped. An override
// must not call the base version, or its own phase would be skipped from then on.
void Runtime::runPhase(Subsystem::Phase phase, void (Subsystem::*fn)()) {
    for (auto& s : subsystems_)
        if (!(s->idlePhases_ & phase)) ((*s).*fn)();
}

void Runtime::runStarts() {
    // Start may create or activate components, which sets the flag again, so passes repeat until
    // one leaves it clear.
    while (needsStart_) {
        needsStart_ = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c || c->started_ || !c->awoken_ || c->isPendingDestroy() || !c->isActiveAndEnabled())
                continue;
            c->started_ = true;
            callLifecycle(c, &Component::Start);
        }
    }
}

void Runtime::runFixedSteps() {
    double& accumulator = fixedAccumulator_;
    // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next
    // frame. maxCatchUp limits the time one frame can add.
    accumulator += std::min(g_clock.deltaTime, g_clock.maxCatchUp);
    const double step = g_clock.fixedDeltaTime;
    // The tolerance lets a step run when rounding left the sum just short of it. The step must be
    // positive for the loop to end.
    while (accumulator + 1e-9 >= step) {
        accumulator -= step;
        g_clock.inFixedStep = true;
        g_clock.fixedTime += step;
        ++g_clock.fixedStepCount;
        // Runs in each step, so a component made in one step has its Start before its first
        // FixedUpdate.
        runStarts();
        callEach(fixedUpdaters_, &Component::FixedUpdate);
        runPhase(Subsystem::kFixedStepPhase, &Subsystem::fixedStep);
        scheduler_->afterFixedStep();
        g_clock.inFixedStep = false;
    }
}

void Runtime::frame(float realDelta) {
    Clock& c = g_clock;
    ++c.frameCount;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    // A long frame is capped at a third of a second before scaling: a realDelta of 2 at scale 0.5
    // gives about 0.167, while the unscaled time advances by 2.
    c.deltaTime = std::min(realDelta, 1.0f / 3.0f) * c.timeScale;
    c.time += c.deltaTime;

    runFixedSteps();
    runPhase(Subsystem::kInputPhase, &Subsystem::input);
    runStarts();
    callEach(updaters_, &Component::Update);
    scheduler_->runInvokes();
    scheduler_->afterUpdate();
    runPhase(Subsystem::kTweensPhase, &Subsystem::tweens);
    callEach(lateUpdaters_, &Component::LateUpdate);
    runPhase(Subsystem::kLateUpdatePhase, &Subsystem::lateUpdate);
    runPhase(Subsystem::kVisibilityPhase, &Subsystem::visibility);
    if (drawing_) runPhase(Subsystem::kDrawPhase, &Subsystem::draw);
    scheduler_->endOfFrame();
    runPhase(Subsystem::kEndOfFramePhase, &Subsystem::endOfFrame);
    sweepDestroys();
    // Follows the sweep, so routines and invokes ended by a teardown are dropped in the same
    // frame.
    scheduler_->collect();
    scenes_->endOfFrame();
}

// ---- free functions ----

GameObject* CreateObject(std::string name, GameObject* parent) {
    return Runtime::current().createObject(std::move(name), parent);
}
// These wrappers need a living Runtime, since current() dereferences the global pointer.
void Destroy(GameObject* obj, float delay) { Runtime::current().destroy(obj, delay); }
void Destroy(Component* c, float delay) { Runtime::current().destroy(c, delay); }
bool DestroyImmediate(GameObject* obj) { return Runtime::current().destroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* obj) { Runtime::current().dontDestroyOnLoad(obj); }
GameObject* Find(std::string_view name) { return Runtime::current().find(name); }

}  // namespace engine
