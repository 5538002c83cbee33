// Scene objects: a GameObject has a UTF-8 name, tag, layer, active flags, one Transform, ordered
// children and components. Components hold the behaviour and get lifecycle callbacks from the
// Runtime (see runtime.h for the frame order).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Component;
class Runtime;
struct TypeInfo;
class Collider2D;
struct Collision2D;

enum class Space { Self, World };

// Position, rotation and scale relative to the parent. World values are derived and cached.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    // Both world values, as setPosition then setRotation make them, with one change of the version.
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // World z rotation, in [0, 360) and in (-180, 180].
    float angleZ() const { return eulerAngles().z; }
    float signedAngleZ() const { return signedAngle(eulerAngles().z); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    void translate(Vec3 d, Space space = Space::Self);
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void lookAt(Vec3 worldTarget, Vec3 up = {0, 1, 0});

    Vec3 transformPoint(Vec3 p) const { return localToWorld().point(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().point(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const { return localToWorld().vector(v); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }

    // Hierarchy (children include those pending destroy until the end of the frame).
    GameObject* parent() const;
    void setParent(GameObject* parent, bool keepWorld = true);
    size_t childCount() const;
    GameObject* child(size_t i) const;
    GameObject* lastChild() const;
    GameObject* find(std::string_view childName) const;  // direct child by name; "a/b" walks down
    size_t siblingIndex() const;

    // Bumped on every write to this transform or an ancestor: lets physics see moves by code.
    uint64_t version() const { return version_; }

  private:
    friend class GameObject;
    friend class Runtime;
    void markDirty();

    GameObject& owner_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

class GameObject final : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject* asGameObject() override { return this; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components in add order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... A>
    T* addComponent(A&&... args);
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* getOrAddComponent() {
        if (T* c = getComponent<T>()) return c;
        return addComponent<T>();
    }

    bool isPendingDestroy() const { return pendingDestroy_; }
    bool persistent() const;  // survives scene loads (it or its root was marked)

    // Children in order (raw pointers are valid only for the current call; store handles).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }
    GameObject* root();

    // Builds a detached tree (scene loader only): the child joins this object's children.
    GameObject* appendChild(std::unique_ptr<GameObject> child);
    bool inWorld() const { return attached_; }

    // Calls a registered method by name on every component that has it (no argument or one string).
    bool sendMessage(std::string_view method, const std::string* arg = nullptr);

  private:
    friend class Transform;
    friend class Runtime;
    friend class Component;
    void refreshActive(bool parentActive);
    void collectActiveChanges(bool parentActive, std::vector<Handle<GameObject>>& changed);
    template <class T>
    void appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object joins the runtime
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool attached_ = false;  // part of the runtime's tree
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
  public:
    Component* asComponent() final { return this; }
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
    bool isPendingDestroy() const { return pendingDestroy_ || (owner_ && owner_->isPendingDestroy()); }
    // The registered type (null for unregistered helper components).
    const TypeInfo* type() const;
    virtual const char* typeName() const;

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return owner_->getComponentInChildren<T>(includeInactive);
    }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Physics callbacks (dispatched after the physics step).
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& c) {}
    virtual void OnCollisionStay2D(const Collision2D& c) {}
    virtual void OnCollisionExit2D(const Collision2D& c) {}

    // Routines (see routine.h). A routine can only start on an active object.
    RoutineHandle StartRoutine(Routine r) { return StartRoutine(std::string(), std::move(r)); }
    RoutineHandle StartRoutine(std::string name, Routine r);
    void StopRoutine(const std::string& name);  // every running instance of that name
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // Timed calls of a registered method by name, in scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float first, float interval);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Per-frame and contact callbacks this component's type overrides (Hears* bits). Every bit is
    // set unless the object was made by makeComponent<T>, which knows T: the frame loop, the
    // visibility test and contact delivery skip what a type provably leaves empty.
    enum : uint16_t {
        HearsFixedUpdate = 1,
        HearsUpdate = 2,
        HearsLateUpdate = 4,
        HearsVisibility = 8,
        HearsTriggerEnter = 16,
        HearsTriggerStay = 32,
        HearsTriggerExit = 64,
        HearsCollisionEnter = 128,
        HearsCollisionStay = 256,
        HearsCollisionExit = 512,
    };
    uint16_t hears() const { return hears_; }

  private:
    friend class GameObject;
    friend class Runtime;
    template <class T, class... A>
    friend std::unique_ptr<T> makeComponent(A&&... args);
    uint16_t hears_ = 0xffff;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    const TypeInfo* typeInfo_ = nullptr;
};

// ---- templates ----

// Which per-frame and contact callbacks T overrides: `&T::Update` names Component's own member
// exactly when no class between Component and T declares one. An override T hides from outside
// counts as heard.
#define DD_HEARS(method, bit)                                                                            \
    if constexpr (requires { &T::method; }) {                                                            \
        if (!std::is_same_v<decltype(&T::method), decltype(&Component::method)>) mask |= Component::bit; \
    } else {                                                                                             \
        mask |= Component::bit;                                                                          \
    }
template <class T>
constexpr uint16_t lifecycleHearing() {
    uint16_t mask = 0;
    DD_HEARS(FixedUpdate, HearsFixedUpdate)
    DD_HEARS(Update, HearsUpdate)
    DD_HEARS(LateUpdate, HearsLateUpdate)
    DD_HEARS(OnBecameVisible, HearsVisibility)
    DD_HEARS(OnBecameInvisible, HearsVisibility)
    DD_HEARS(OnTriggerEnter2D, HearsTriggerEnter)
    DD_HEARS(OnTriggerStay2D, HearsTriggerStay)
    DD_HEARS(OnTriggerExit2D, HearsTriggerExit)
    DD_HEARS(OnCollisionEnter2D, HearsCollisionEnter)
    DD_HEARS(OnCollisionStay2D, HearsCollisionStay)
    DD_HEARS(OnCollisionExit2D, HearsCollisionExit)
    return mask;
}
#undef DD_HEARS

// A new component of type T that knows which per-frame and contact callbacks it overrides.
template <class T, class... A>
std::unique_ptr<T> makeComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->hears_ = lifecycleHearing<T>();
    return c;
}

template <class T, class... A>
T* GameObject::addComponent(A&&... args) {
    return static_cast<T*>(addComponent(makeComponent<T>(std::forward<A>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = fastCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = fastCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    appendComponentsInChildren(out, includeInactive);
    return out;
}

// Depth first, an object's own components before its children's, into one list.
template <class T>
void GameObject::appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = fastCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->appendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
