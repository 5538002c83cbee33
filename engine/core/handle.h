// Generation-checked handles. Every stored reference to an object or component is one of these:
// after the object is swept at the end of the frame, every handle to it reads as none.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/fast_cast.h"

namespace engine {

class Object;
class Component;
class GameObject;

struct ObjectId {
    uint32_t index = 0;  // 0 is never used
    uint32_t gen = 0;
    constexpr bool valid() const { return index != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Process-wide slot table: ids stay unique across runtimes and scene loads.
class ObjectTable {
  public:
    static ObjectTable& instance() {
        static ObjectTable table;
        return table;
    }
    ObjectId add(Object* o);
    void remove(ObjectId id);
    Object* get(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.gen == id.gen ? s.ptr : nullptr;
    }
    size_t liveCount() const { return live_; }
    // Objects removed so far: lists of handles need a sweep only when it has moved.
    uint64_t removals() const { return removals_; }

  private:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t gen = 0;
    };
    std::vector<Slot> slots_{Slot{}};
    std::vector<uint32_t> free_;
    size_t live_ = 0;
    uint64_t removals_ = 0;
};

// Base of everything a handle can point at.
class Object {
  public:
    Object() : id_(ObjectTable::instance().add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::instance().remove(id_); }
    ObjectId id() const { return id_; }
    // The two kinds every handle lookup asks for, answered without a runtime type search.
    virtual Component* asComponent() { return nullptr; }
    virtual GameObject* asGameObject() { return nullptr; }

  private:
    ObjectId id_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* p) : id_(p ? p->id() : ObjectId{}) {}
    Handle(const T& p) : id_(p.id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : id_(o.id()) {}

    // The object, or nullptr once it is gone (or when the id points at another type).
    T* get() const {
        Object* o = ObjectTable::instance().get(id_);
        if constexpr (std::is_same_v<T, Component> || std::is_same_v<T, GameObject>) {
            if (!o) return nullptr;
            if constexpr (std::is_same_v<T, Component>)
                return o->asComponent();
            else
                return o->asGameObject();
        } else {
            return fastCast<T>(o);
        }
    }
    T* operator->() const {
        T* p = get();
        assert(p && "call through a dead handle: check the handle first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    // Checked downcast: none when the object is not a U.
    template <class U>
    Handle<U> as() const {
        return Handle<U>(fastCast<U>(get()));
    }

  private:
    ObjectId id_;
};

// Runs fn only while the owner lives: the form every stored callback takes.
template <class T, class F>
auto guarded(Handle<T> owner, F fn) {
    return [owner, fn = std::move(fn)](auto&&... args) {
        if (owner) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
