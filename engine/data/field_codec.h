// How each kind of editor field is read from and written to scene JSON. Modules add kinds by
// specialising FieldCodec (asset references, curves, paths...).
#pragma once
#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;

// A bad value in a file; the loader adds the file, object and field to the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves references while fields are read (all objects of the file exist by then).
struct LoadContext {
    std::string file;
    std::map<int64_t, GameObject*> ids;  // object ids of the file (or of the cloned subtree)
    bool allowHandles = false;           // clones may point at objects outside the copy
    GameObject* resolve(const Json& j) const;
};

// Assigns ids while a subtree is written (for Instantiate).
struct SaveContext {
    std::map<const GameObject*, int64_t> ids;
    Json refTo(const GameObject* o) const;
};

template <class M, class = void>
struct FieldCodec;  // no codec: the field kind is not supported

// ---- set / size tests used by the load-time checks ----
template <class M>
bool fieldIsSet(const M& v) {
    if constexpr (requires { static_cast<bool>(v); })
        return static_cast<bool>(v);
    else if constexpr (requires { v.empty(); })
        return !v.empty();
    else
        return true;
}
template <class M>
size_t fieldSize(const M& v) {
    if constexpr (requires { v.size(); })
        return v.size();
    else
        return 0;
}

// ---- scalars ----
// A JSON number that stays finite as a double (or as a float when `asFloat`: 1e39 is infinite
// there), else a FieldError: an infinite value reaches physics and drawing as a position or size.
double finiteNumber(const Json& j, bool asFloat);

template <>
struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        v = j.get<bool>();
    }
    static Json write(const bool& v, SaveContext&) { return v; }
};
template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static void read(N& v, const Json& j, LoadContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        if constexpr (std::is_integral_v<N>) {
            if (!j.is_number_integer()) throw FieldError("expected a whole number");
            v = j.get<N>();
        } else {
            v = static_cast<N>(finiteNumber(j, std::is_same_v<N, float>));
        }
    }
    static Json write(const N& v, SaveContext&) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, SaveContext&) { return v; }
};

// ---- vectors and colours: arrays of numbers ----
void readFloats(const Json& j, float* out, size_t minCount, size_t maxCount);
template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& v, const Json& j, LoadContext&) { readFloats(j, &v.x, 2, 2); }
    static Json write(const Vec2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& v, const Json& j, LoadContext&) {
        v = {};
        readFloats(j, &v.x, 2, 3);
    }
    static Json write(const Vec3& v, SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> {
    static void read(Vec4& v, const Json& j, LoadContext&) { readFloats(j, &v.x, 4, 4); }
    static Json write(const Vec4& v, SaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void read(Color& v, const Json& j, LoadContext&);
    static Json write(const Color& v, SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
bool parseHexColor(std::string_view s, Color& out);

// ---- enums: by name (an integer is accepted too) ----
template <class E>
struct EnumNames;  // specialise with: static constexpr std::array names{"A", "B", ...};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& v, const Json& j, LoadContext&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            int i = j.get<int>();
            if (i < 0 || i >= static_cast<int>(names.size())) throw FieldError("enum value out of range");
            v = static_cast<E>(i);
            return;
        }
        if (!j.is_string()) throw FieldError("expected an enum name");
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                v = static_cast<E>(i);
                return;
            }
        throw FieldError("unknown enum value '" + s + "'");
    }
    static Json write(const E& v, SaveContext&) { return EnumNames<E>::names[static_cast<size_t>(v)]; }
};
template <class E>
const char* enumName(E v) {
    return EnumNames<E>::names[static_cast<size_t>(v)];
}

// ---- references: an object id of the file, "id:child/path", or null ----
template <>
struct FieldCodec<Handle<GameObject>> {
    static void read(Handle<GameObject>& v, const Json& j, LoadContext& ctx) {
        v = Handle<GameObject>(ctx.resolve(j));
    }
    static Json write(const Handle<GameObject>& v, SaveContext& ctx) { return ctx.refTo(v.get()); }
};
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Handle<T>& v, const Json& j, LoadContext& ctx) {
        GameObject* o = ctx.resolve(j);
        if (!o) {
            v = nullptr;
            return;
        }
        T* c = o->getComponent<T>();
        if (!c) throw FieldError("object '" + o->name() + "' has no component of the referenced type");
        v = Handle<T>(c);
    }
    static Json write(const Handle<T>& v, SaveContext& ctx) {
        T* c = v.get();
        return ctx.refTo(c ? &c->gameObject() : nullptr);
    }
};

// ---- arrays of any kind ----
template <class M>
struct FieldCodec<std::vector<M>> {
    static void read(std::vector<M>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<M>::read(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Json write(const std::vector<M>& v, SaveContext& ctx) {
        Json a = Json::array();
        for (const M& m : v) a.push_back(FieldCodec<M>::write(m, ctx));
        return a;
    }
};

// ---- asset references: a path checked against the asset catalogue at load ----
// Kind is a tag type with `static constexpr const char* kind`.
template <class Kind>
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

namespace AssetCatalog {
// Modules register how to tell whether an asset of a kind exists ("sprite", "clip", "template"...).
void registerKind(const std::string& kind, std::function<bool(const std::string& path)> exists);
// True when the kind is unknown (nothing registered to check it) or the asset exists.
bool exists(const std::string& kind, const std::string& path);
}  // namespace AssetCatalog

template <class Kind>
struct FieldCodec<AssetRef<Kind>> {
    static void read(AssetRef<Kind>& v, const Json& j, LoadContext&) {
        if (j.is_null()) {
            v.path.clear();
            return;
        }
        if (!j.is_string()) throw FieldError(std::string("expected a ") + Kind::kind + " path");
        v.path = j.get<std::string>();
        if (!v.path.empty() && !AssetCatalog::exists(Kind::kind, v.path))
            throw FieldError(std::string(Kind::kind) + " '" + v.path + "' not found");
    }
    static Json write(const AssetRef<Kind>& v, SaveContext&) {
        return v.path.empty() ? Json() : Json(v.path);
    }
};

// Object templates referenced by path (built-in resources such as "Prefabs/Tyre").
struct TemplateKind {
    static constexpr const char* kind = "template";
};
using TemplateRef = AssetRef<TemplateKind>;

}  // namespace engine
