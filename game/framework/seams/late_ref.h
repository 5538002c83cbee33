// A reference to a component of a class defined in a module the framework does not depend on
// (the driver skeleton of the vehicles module, say). Scene files name the object; the component
// is picked by its registered type name, given by specialising LateRefName<T>. Code that knows
// T (it includes T's header) uses it like a handle: `if (player) player->PlayHappy();`.
#pragma once
#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/data/registry.h"

namespace game {

template <class T>
struct LateRefName;  // specialise: static constexpr const char* name = "TypeName";

template <class T>
class LateRef {
  public:
    LateRef() = default;
    explicit LateRef(engine::Component* c) : m_h(c) {}

    T* get() const { return dynamic_cast<T*>(m_h.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return m_h.get() != nullptr; }
    engine::Component* component() const { return m_h.get(); }
    void reset() { m_h.reset(); }

  private:
    engine::Handle<engine::Component> m_h;
};

namespace detail {
// The first component of `obj` registered under `typeName`, or null.
inline engine::Component* componentNamed(const engine::GameObject& obj, const char* typeName) {
    for (auto& c : obj.components()) {
        const engine::TypeInfo* info = engine::Registry::instance().findByInstance(*c);
        if (info && info->name == typeName && !c->isPendingDestroy()) return c.get();
    }
    return nullptr;
}
}  // namespace detail

}  // namespace game

template <class T>
struct engine::FieldCodec<game::LateRef<T>> {
    static void read(game::LateRef<T>& v, const Json& j, LoadContext& ctx) {
        GameObject* o = ctx.resolve(j);
        if (!o) {
            v.reset();
            return;
        }
        Component* c = game::detail::componentNamed(*o, game::LateRefName<T>::name);
        if (!c) throw FieldError("object '" + o->name() + "' has no " + game::LateRefName<T>::name);
        v = game::LateRef<T>(c);
    }
    static Json write(const game::LateRef<T>& v, SaveContext& ctx) {
        Component* c = v.component();
        return ctx.refTo(c ? &c->gameObject() : nullptr);
    }
};
