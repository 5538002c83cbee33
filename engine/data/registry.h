// Component registry: every component type registers a name, a factory, a field table (name ->
// member, read and written as JSON) and a method table (name -> member function taking nothing or
// one string). Scene loading, Instantiate, the scene checker, timed invokes by name, animation
// events and send-message all use this one description.
//
//   static const engine::Registrar<Door> reg("Door", [](auto& t) {
//       t.field("openHeight", &Door::openHeight).field("target", &Door::target);
//       t.method("Open", &Door::Open);
//       t.required("target");
//   });
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

// Type-erased access to one member. The functions cast the Component to the type that registered
// the field without a check, so pass only an instance of that type or of one derived from it.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&, SaveContext&)> write;
    std::function<bool(const Component&)> isSet;   // for `required`
    std::function<size_t(const Component&)> size;  // for `minSize` (arrays)
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const std::string*)> fn;
    bool takesString = false;
    // A null arg is allowed: the wrappers TypeBuilder makes for string methods turn it into an
    // empty string, and those for methods without parameters ignore it.
    void call(Component& c, const std::string* arg) const { fn(c, arg); }
};

// A check returns an error message naming the field, or nothing.
using CheckFn = std::function<std::optional<std::pair<std::string, std::string>>(const Component&)>;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Also stays null for a type without a default constructor.
    std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<CheckFn> checks;  // (field, message)

    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
};

class Registry {
  public:
    static Registry& instance();
    const TypeInfo* find(std::string_view name);
    const TypeInfo* find(std::type_index t);
    const TypeInfo* findByInstance(const Component& c) { return find(std::type_index(typeid(c))); }
    std::vector<const TypeInfo*> all();
    std::unique_ptr<Component> create(std::string_view name);

    // Internal: registrations are collected at static-init time and built on first use, so a
    // type can copy its base's tables whatever the order of the translation units.
    void addPending(std::type_index t, std::function<void(TypeInfo&)> build);
    const TypeInfo* build(std::type_index t);

  private:
    void buildAll();
    // A registration waits in pending_ until build turns it into a table in types_, which owns it;
    // byName_ only borrows the pointer.
    std::map<std::type_index, std::function<void(TypeInfo&)>> pending_;
    std::map<std::type_index, std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

// Fills one TypeInfo through chained calls while Registry::build runs the describe function. The
// builder is short-lived, but the checks made by required and minSize keep a reference to the
// table, so it must not move or be freed while they can run.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Copies the fields, methods and checks of a registered base type.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // Building the base on demand makes registration order irrelevant; a base that was never
        // registered adds nothing. Entries are appended without a duplicate test, so base()
        // belongs before field() and method(), which replace an inherited entry of the same name.
        // The copied functions cast to B, which holds for a T as well.
        if (const TypeInfo* b = Registry::instance().build(std::type_index(typeid(B)))) {
            info_.fields.insert(info_.fields.end(), b->fields.begin(), b->fields.end());
            info_.methods.insert(info_.methods.end(), b->methods.begin(), b->methods.end());
            info_.checks.insert(info_.checks.end(), b->checks.begin(), b->checks.end());
        }
        return *this;
    }

    // C may be a base of T, because a pointer to an inherited member has the type of the class
    // that declares it.
    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c, SaveContext& ctx) {
            return FieldCodec<M>::write(static_cast<const T&>(c).*member, ctx);
        };
        f.isSet = [member](const Component& c) { return fieldIsSet(static_cast<const T&>(c).*member); };
        f.size = [member](const Component& c) { return fieldSize(static_cast<const T&>(c).*member); };
        // A repeated name replaces the entry in its place: if the base registered "speed" and T
        // does too, T's member takes over and the table still lists "speed" once.
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)()) {
        addMethod(
            name, [fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); }, false);
        return *this;
    }
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
        addMethod(
            name,
            [fn](Component& c, const std::string* a) { (static_cast<T&>(c).*fn)(a ? *a : std::string()); },
            true);
        return *this;
    }
    // A member function pointer must match the parameter type exactly, so methods taking the
    // string by value need their own overload.
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(std::string)) {
        addMethod(
            name,
            [fn](Component& c, const std::string* a) { (static_cast<T&>(c).*fn)(a ? *a : std::string()); },
            true);
        return *this;
    }

    // Load-time checks: reported with file, object and field instead of failing later.
    TypeBuilder& required(const char* fieldName) {
        // The field is looked up when the check runs, so required() may come before field(). A
        // name with no field passes without an error. When base() copies this check to a derived
        // type, it still reads the base's table.
        std::string n = fieldName;
        info_.checks.push_back(
            [n, &info = info_](const Component& c) -> std::optional<std::pair<std::string, std::string>> {
                const FieldInfo* f = info.findField(n);
                if (f && !f->isSet(c)) return std::make_pair(n, std::string("is required but not set"));
                return std::nullopt;
            });
        return *this;
    }
    TypeBuilder& minSize(const char* fieldName, size_t count) {
        std::string n = fieldName;
        // With count 2 and one entry the message reads "needs at least 2 entries, has 1"; exactly
        // 2 passes.
        info_.checks.push_back([n, count, &info = info_](
                                   const Component& c) -> std::optional<std::pair<std::string, std::string>> {
            const FieldInfo* f = info.findField(n);
            if (f && f->size(c) < count)
                return std::make_pair(n, "needs at least " + std::to_string(count) + " entries, has " +
                                             std::to_string(f->size(c)));
            return std::nullopt;
        });
        return *this;
    }
    // The field name only labels the message and isn't looked up, so a check that spans several
    // fields can use whichever name fits. fn returns nothing when the component is valid.
    TypeBuilder& check(const char* fieldName, std::function<std::optional<std::string>(const T&)> fn) {
        std::string n = fieldName;
        info_.checks.push_back(
            [n, fn](const Component& c) -> std::optional<std::pair<std::string, std::string>> {
                if (auto msg = fn(static_cast<const T&>(c))) return std::make_pair(n, *msg);
                return std::nullopt;
            });
        return *this;
    }

  private:
    // Replaces a method of the same name in place, which lets a type override one copied by
    // base().
    void addMethod(const char* name, std::function<void(Component&, const std::string*)> fn,
                   bool takesString) {
        for (auto& m : info_.methods)
            if (m.name == name) {
                m.fn = std::move(fn);
                m.takesString = takesString;
                return;
            }
        info_.methods.push_back(MethodInfo{name, std::move(fn), takesString});
    }
    TypeInfo& info_;
};

// A static Registrar queues T during static initialization; describe doesn't run until the
// registry builds the type. The name is copied into the queued function because that happens
// later.
template <class T>
struct Registrar {
    template <class F>
    Registrar(const char* name, F describe) {
        std::string n = name;
        Registry::instance().addPending(std::type_index(typeid(T)), [n, describe](TypeInfo& info) {
            // Registry::build files the table under this name once the function returns, so it has
            // to be set here.
            info.name = n;
            info.type = std::type_index(typeid(T));
            // An abstract type can't be instantiated, so this branch is dropped at compile time
            // and create stays null; the scene loader then reports that the type cannot be
            // created.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.create = [] { return std::unique_ptr<Component>(makeComponent<T>()); };
            TypeBuilder<T> b(info);
            describe(b);
        });
    }
    explicit Registrar(const char* name) : Registrar(name, [](TypeBuilder<T>&) {}) {}
};

}  // namespace engine
