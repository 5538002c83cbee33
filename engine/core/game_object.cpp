/*
 * Keeps the scene tree consistent: where objects are, who owns them and which lifecycle callbacks
 * are due. Transform writes store local values and mark the subtree dirty; world matrices are
 * rebuilt from the parent chain when next read. A parent owns its children and the Runtime owns
 * attached roots, so reparenting moves that ownership. Changes of activity update the flags of a
 * whole subtree before the Runtime runs callbacks, and components pass routines and timed calls to
 * the Runtime's scheduler. Most of this needs a current Runtime, though detached trees can be
 * built without one.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"
#include "engine/data/registry.h"

namespace engine {

// ---- Transform ----

void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    // The walk does not stop at a child that is already dirty, because its version must still rise
    // for this write. The cost of a write therefore grows with the size of the subtree.
    for (auto& c : owner_.children_) c->transform_.markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    // Normalised on entry so that rounding in repeated rotations does not build up in the stored
    // quaternion.
    localRot_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPos_, localRot_, localScale_);
        // Asking the parent for its matrix first refreshes dirty ancestors up the chain. Only this
        // object's flag is cleared afterwards; dirty children stay so until they are read.
        world_ = owner_.parent_ ? owner_.parent_->transform_.localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::setPosition(Vec3 p) {
    if (owner_.parent_)
        setLocalPosition(owner_.parent_->transform_.worldToLocal().point(p));
    else
        setLocalPosition(p);
}

Quat Transform::rotation() const {
    Quat q = localRot_;
    // Multiplies local rotations from this object up to the root, each ancestor on the left. The
    // matrix is not used, so scale cannot distort the result.
    for (GameObject* p = owner_.parent_; p; p = p->parent_) q = p->transform_.localRot_ * q;
    return q;
}

void Transform::setRotation(Quat q) {
    Quat parentRot = owner_.parent_ ? owner_.parent_->transform_.rotation() : Quat::identity();
    // Solves parentRot * local = q. With the parent at 90 degrees about z and q at 120 about z,
    // the local rotation becomes 30.
    setLocalRotation(parentRot.inverse() * q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    GameObject* parent = owner_.parent_;
    Quat parentRot = parent ? parent->transform_.rotation() : Quat::identity();
    localPos_ = parent ? parent->transform_.worldToLocal().point(p) : p;
    localRot_ = (parentRot.inverse() * q).normalized();
    markDirty();  // the children are walked once, not once per value
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A plain product per axis that ignores rotations between levels: a local scale of 2 under a
    // parent of 3 gives 6.
    for (GameObject* p = owner_.parent_; p; p = p->parent_) s = Vec3::scale(s, p->transform_.localScale_);
    return s;
}

void Transform::translate(Vec3 d, Space space) {
    // In Self space the offset is turned by the world rotation but not scaled, so d stays a
    // distance in world units.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(Vec3 e, Space space) {
    // Multiplying on the right turns about the object's own axes; on the left, as in the World
    // case, about the world axes.
    if (space == Space::Self)
        setLocalRotation(localRot_ * Quat::euler(e));
    else
        setRotation(Quat::euler(e) * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) { setRotation(Quat::lookRotation(target - position(), up)); }

GameObject* Transform::parent() const { return owner_.parent_; }

size_t Transform::childCount() const { return owner_.children_.size(); }

GameObject* Transform::child(size_t i) const {
    return i < owner_.children_.size() ? owner_.children_[i].get() : nullptr;
}

GameObject* Transform::lastChild() const {
    return owner_.children_.empty() ? nullptr : owner_.children_.back().get();
}

GameObject* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : owner_.children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // A failed descent goes on to the next sibling. For "a/b" with two children named "a", the
        // second is tried when the first has no "b".
        if (GameObject* deeper = c->transform_.find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

size_t Transform::siblingIndex() const {
    const auto& list = owner_.parent_ ? owner_.parent_->children_ : Runtime::current().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return i;
    // Also the answer for an object found in neither list, such as a detached root, so 0 does not
    // prove it is first.
    return 0;
}

void Transform::setParent(GameObject* newParent, bool keepWorld) {
    GameObject& self = owner_;
    if (newParent == self.parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == &self) {
            Log::error("SetParent: '" + self.name_ + "' cannot become a child of its own descendant");
            return;
        }
    // World values are read before the move, while the old parent chain still defines them.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    std::unique_ptr<GameObject> owned;
    auto takeFrom = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &self; });
        if (it != list.end()) {
            // The pointer is moved out before the erase; erasing it while it still owned the
            // object would destroy the object.
            owned = std::move(*it);
            list.erase(it);
        }
    };
    bool attached = self.attached_;
    if (self.parent_)
        takeFrom(self.parent_->children_);
    else if (attached)
        takeFrom(Runtime::current().roots_);
    // A detached object with no parent sits in neither list. It is refused here, before any of its
    // fields change.
    if (!owned) {
        Log::error("SetParent: '" + self.name_ + "' is not owned by the tree");
        return;
    }
    self.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        Runtime::current().roots_.push_back(std::move(owned));

    if (keepWorld) {
        if (newParent) {
            localPos_ = newParent->transform_.worldToLocal().point(wp);
            localRot_ = (newParent->transform_.rotation().inverse() * wr).normalized();
            Vec3 ps = newParent->transform_.lossyScale();
            // A world scale of 6 under a parent of 3 becomes a local 2. On an axis where the
            // parent's scale is nearly zero the world value is kept, avoiding a division by zero.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            localPos_ = wp;
            localRot_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when keepWorld is false: the local values are unchanged, but the cached matrices
    // came from the old parent.
    markDirty();
    // A move between detached trees runs no callbacks. Moving an attached object under a detached
    // parent clears attached_, so the refresh deactivates its subtree.
    if (attached || (newParent && newParent->attached_)) {
        self.attached_ = newParent ? newParent->attached_ : true;
        self.refreshActive(newParent ? newParent->activeInHierarchy_ : true);
    }
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first, while this object's components, name and transform still exist. Default
    // member destruction would take the components before the children.
    children_.clear();
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("layer " + std::to_string(layer) + " out of range for '" + name_ + "'");
        return;
    }
    layer_ = layer;
    if (attached_ && Runtime::exists()) Runtime::current().notifyActiveChanged(*this);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A detached object only records the flag; callbacks wait until it is attached.
    if (attached_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    // First every flag of the subtree, then the callbacks in tree order: an Awake or OnEnable of a
    // parent already sees its children active in the hierarchy (not yet awake).
    std::vector<Handle<GameObject>> changed;
    collectActiveChanges(parentActive, changed);
    Runtime& rt = Runtime::current();
    // Handles are used because a callback may destroy objects later in the list. The flag is read
    // again for each one, so a change made by an earlier callback is respected.
    for (auto& h : changed) {
        GameObject* o = h.get();
        if (!o) continue;
        if (o->activeInHierarchy_)
            rt.activateTree(o);
        else
            rt.deactivateTree(o);
        rt.notifyActiveChanged(*o);
    }
}

void GameObject::collectActiveChanges(bool parentActive, std::vector<Handle<GameObject>>& changed) {
    bool now = attached_ && activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.emplace_back(this);
    }
    // Children are visited even if this object did not change, since attached_ must reach them
    // too. A child whose own flag is off stays inactive and is not listed when its parent turns
    // on.
    for (auto& c : children_) {
        c->attached_ = attached_;
        c->collectActiveChanges(activeInHierarchy_, changed);
    }
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (Runtime::exists()) {
        Runtime& rt = Runtime::current();
        rt.registerComponent(raw);
        // On an inactive object the component is only stored and registered; Awake is not called
        // here.
        if (activeInHierarchy_) {
            raw->awoken_ = true;  // before Awake: an Awake that toggles its object must not run twice
            rt.callLifecycle(raw, &Component::Awake);
            // Checked after Awake, which may have disabled or destroyed the component.
            if (raw->enabled_ && !raw->isPendingDestroy()) {
                raw->enableCalled_ = true;
                rt.callLifecycle(raw, &Component::OnEnable);
            }
        }
    }
    return raw;
}

GameObject* GameObject::appendChild(std::unique_ptr<GameObject> child) {
    // Both sides must be detached, because this path sends no activation callbacks and does not
    // touch attached_.
    assert(!attached_ && !child->attached_);
    child->parent_ = this;
    child->transform_.markDirty();
    children_.push_back(std::move(child));
    return children_.back().get();
}

bool GameObject::persistent() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    // Only the root's flag counts; a mark on a descendant has no effect here.
    return r->dontDestroyOnLoad_;
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

bool GameObject::sendMessage(std::string_view method, const std::string* arg) {
    bool any = false;
    // Indexed, with the size read again each turn, because a called method may add components and
    // reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* t = c->type();
        if (!t) continue;
        if (const MethodInfo* m = t->findMethod(method)) {
            m->call(*c, arg);
            any = true;
        }
    }
    return any;
}

// ---- Component ----

Component::~Component() = default;

const TypeInfo* Component::type() const {
    // A found type is cached. A failed lookup is not, so an unregistered component searches the
    // registry on each call.
    if (!typeInfo_) const_cast<Component*>(this)->typeInfo_ = Registry::instance().findByInstance(*this);
    return typeInfo_;
}

const char* Component::typeName() const {
    const TypeInfo* t = type();
    return t ? t->name.c_str() : "Component";
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already stored, so an inactive or not yet awoken component keeps the setting
    // without a callback now.
    if (!owner_ || !owner_->activeInHierarchy_ || !awoken_ || !Runtime::exists()) return;
    Runtime& rt = Runtime::current();
    if (e && !enableCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        rt.callLifecycle(this, &Component::OnEnable);
        rt.registerComponent(nullptr);  // a Start may now be due
    } else if (!e && enableCalled_) {
        enableCalled_ = false;
        rt.callLifecycle(this, &Component::OnDisable);
    }
}

RoutineHandle Component::StartRoutine(std::string name, Routine r) {
    return Runtime::current().scheduler().start(*this, std::move(name), std::move(r));
}
void Component::StopRoutine(const std::string& name) { Runtime::current().scheduler().stop(*this, name); }
void Component::StopRoutine(RoutineHandle h) { Runtime::current().scheduler().stop(h); }
void Component::StopAllRoutines() { Runtime::current().scheduler().stopAll(*this); }

namespace {
Scheduler::Method methodFor(const Component& c, const std::string& name) {
    const TypeInfo* t = c.type();
    const MethodInfo* m = t ? t->findMethod(name) : nullptr;
    if (!m) {
        Log::error(std::string("Invoke: '") + c.typeName() + "' has no method '" + name + "'");
        return {};
    }
    // Captures the method record, not the component, which is supplied at call time. The record
    // must outlive the timer.
    return [m](Component& target) { m->call(target, nullptr); };
}
}  // namespace

void Component::Invoke(const std::string& method, float delay) {
    // An unknown name yields an empty function, which tests false: the error is logged and nothing
    // is scheduled. The name is passed along so that CancelInvoke and IsInvoking can match it.
    if (auto m = methodFor(*this, method))
        Runtime::current().scheduler().invoke(*this, method, m, delay, 0, false);
}
void Component::InvokeRepeating(const std::string& method, float first, float interval) {
    if (auto m = methodFor(*this, method))
        Runtime::current().scheduler().invoke(*this, method, m, first, interval, true);
}
void Component::CancelInvoke(const std::string& method) {
    Runtime::current().scheduler().cancelInvoke(*this, &method);
}
// Null in place of a name addresses all of this component's timed calls, not one method's.
void Component::CancelInvoke() { Runtime::current().scheduler().cancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& method) const {
    return Runtime::current().scheduler().isInvoking(*this, &method);
}
bool Component::IsInvoking() const { return Runtime::current().scheduler().isInvoking(*this, nullptr); }

}  // namespace engine
