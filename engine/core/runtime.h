// The runtime owns the object tree, runs the frame in a fixed phase order, sweeps destroys at
// one point per frame and switches scenes at the end of the frame.
//
// Frame order:
//   1. fixed steps (0..n of fixedDeltaTime): pending Starts, FixedUpdate, subsystems' fixed phase
//      (fixed tweens, physics sync/step/write-back/callbacks), routines waiting for the fixed step
//   2. subsystems' input phase (input, UI and gesture events)
//   3. pending Starts, Update
//   4. timed invokes, then routines waiting for seconds, a frame, a condition, a routine, an operation
//   5. subsystems' tween phase
//   6. LateUpdate
//   7. subsystems' visibility phase
//   8. subsystems' draw phase (the runner skips it headless)
//   9. routines waiting for the end of the frame
//  10. deferred destroys
//  11. pending scene switch
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

class Scheduler;
class SceneLoader;

// Engine services that take part in the frame (physics, tweens, audio, input, drawing...).
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // The frame phases, in frame order. A subsystem overrides those it takes part in.
    virtual void fixedStep() { idlePhases_ |= kFixedStepPhase; }  // inside each fixed step, after FixedUpdate
    virtual void input() { idlePhases_ |= kInputPhase; }          // before Update
    virtual void tweens() { idlePhases_ |= kTweensPhase; }        // after routines
    virtual void lateUpdate() { idlePhases_ |= kLateUpdatePhase; }  // after LateUpdate (audio clock, cameras)
    virtual void visibility() { idlePhases_ |= kVisibilityPhase; }  // before drawing
    virtual void draw() { idlePhases_ |= kDrawPhase; }              // drawing
    // After end-of-frame routines, before destroys.
    virtual void endOfFrame() { idlePhases_ |= kEndOfFramePhase; }
    virtual void beforeSceneUnload() {}
    virtual void afterSceneLoad() {}
    virtual void onObjectDestroyed(GameObject&) {}
    virtual void onComponentDestroyed(Component&) {}
    virtual void onActiveChanged(GameObject&) {}  // an object's activeInHierarchy changed

  private:
    friend class Runtime;
    enum Phase : uint8_t {
        kFixedStepPhase = 1,
        kInputPhase = 2,
        kTweensPhase = 4,
        kLateUpdatePhase = 8,
        kVisibilityPhase = 16,
        kDrawPhase = 32,
        kEndOfFramePhase = 64,
    };
    // The frame phases whose empty default ran: the subsystem takes no part in them, and the
    // runtime calls it for them no more.
    uint8_t idlePhases_ = 0;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    static Runtime& current();
    static bool exists();

    // Runs one frame of `realDelta` seconds (the runner passes a fixed step when headless).
    void frame(float realDelta);
    // Draw phase on/off (off when headless without screenshots).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    Clock& clock();

    // Object tree.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Takes ownership of a detached object built outside (the scene loader) and activates it.
    GameObject* adopt(std::unique_ptr<GameObject> obj, GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c, float delay = 0);
    bool destroyImmediate(GameObject* obj);
    void dontDestroyOnLoad(GameObject* obj);
    GameObject* find(std::string_view name) const;  // first active object of that name
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = true) const;

    // Subsystems, in phase order of registration. A look-up is an index into a table by a number
    // each subsystem type draws once (the game asks for them many times a frame).
    template <class T>
    T* subsystem() const {
        const size_t slot = subsystemSlot<T>();
        return slot < subsystemBySlot_.size() ? static_cast<T*>(subsystemBySlot_[slot]) : nullptr;
    }
    template <class T>
    T& addSubsystem(std::unique_ptr<T> s) {
        T& ref = *s;
        const size_t slot = subsystemSlot<T>();
        if (slot >= subsystemBySlot_.size()) subsystemBySlot_.resize(slot + 1, nullptr);
        subsystemBySlot_[slot] = s.get();
        subsystems_.push_back(std::move(s));
        return ref;
    }

    Scheduler& scheduler() { return *scheduler_; }
    SceneLoader& scenes() { return *scenes_; }

    // Application quit: OnApplicationQuit runs, then the runner ends the loop.
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // The components whose type overrides OnBecameVisible or OnBecameInvisible, in registration
    // order (gone ones read as none until the end of the frame): the visibility phase starts here.
    const std::vector<Handle<Component>>& visibilityHearers() const { return visibilityHearers_; }

    // Counts for soak tests and benchmarks.
    size_t objectCount() const;
    size_t componentCount() const { return components_.size(); }

    // Internal hooks used by GameObject/Component/SceneLoader.
    void registerComponent(Component* c);
    void activateTree(GameObject* obj);    // Awake/OnEnable for a newly active subtree
    void deactivateTree(GameObject* obj);  // OnDisable and routine stops
    void callLifecycle(Component* c, void (Component::*fn)());
    bool inCallbackOf(const GameObject* obj) const;
    void destroyAllNonPersistent();  // the scene-switch teardown
    void notifyActiveChanged(GameObject& obj);
    void afterSceneLoad();

  private:
    friend class GameObject;
    friend class Transform;
    static size_t nextSubsystemSlot();
    template <class T>
    static size_t subsystemSlot() {
        static const size_t slot = nextSubsystemSlot();
        return slot;
    }
    void runStarts();
    void runFixedSteps();
    // Calls one frame phase on the subsystems that take part in it.
    void runPhase(Subsystem::Phase phase, void (Subsystem::*fn)());
    template <class Fn>  // defined in runtime.cpp, its only user
    void forEachComponent(Fn&& fn, bool requireEnabled = true);
    // Calls `callback` on the started, active and enabled components of one hearing list.
    void callEach(std::vector<Handle<Component>>& list, void (Component::*callback)());
    void sweepComponentLists();
    void sweepDestroys();
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void tearDown(GameObject* obj);  // callbacks of a subtree being destroyed
    std::unique_ptr<GameObject> detach(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> components_;
    // The components whose type overrides FixedUpdate, Update or LateUpdate, in registration order:
    // the frame loop walks these instead of every component.
    std::vector<Handle<Component>> fixedUpdaters_, updaters_, lateUpdaters_, visibilityHearers_;
    uint64_t componentSweepMark_ = 0;  // object removals already swept out of components_
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    struct Delayed {
        ObjectId target;
        bool isComponent;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemBySlot_;  // by subsystemSlot<T>(), null where none
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<const GameObject*> callbackStack_;
    bool drawing_ = true;
    bool quitRequested_ = false;
    bool needsStart_ = false;
    double fixedAccumulator_ = 0;
};

// ---- the game-facing free functions ----
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);
template <class T>
void Destroy(Handle<T> h, float delay = 0) {
    if (T* p = h.get()) Destroy(p, delay);
}
bool DestroyImmediate(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);
GameObject* Find(std::string_view name);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = true) {
    return Runtime::current().findObjectsOfType<T>(includeInactive);
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
    for (auto& h : components_)
        if (auto* c = fastCast<T>(h.get()))
            if (!c->isPendingDestroy() && (includeInactive || c->gameObject().activeInHierarchy())) return c;
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& h : components_)
        if (auto* c = fastCast<T>(h.get()))
            if (!c->isPendingDestroy() && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(c);
    return out;
}

}  // namespace engine
