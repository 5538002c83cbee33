// A checked downcast that remembers its answer per dynamic type. The C++ runtime's dynamic_cast
// compares type names as strings at every level of the hierarchy, and handles and component
// lookups cast on every call; the answer (and the pointer offset) depends only on the object's
// most-derived type, so a few cached entries per target type make it a pointer compare.
#pragma once
#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* fastCast(From* p) {
    if constexpr (std::is_base_of_v<T, From>) {
        return p;
    } else {
        if (!p) return nullptr;
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool ok = false;
        };
        static thread_local std::array<Entry, 8> cache{};
        static thread_local unsigned next = 0;
        const std::type_info* type = &typeid(*p);
        for (const Entry& e : cache)
            if (e.type == type)
                return e.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(p) + e.offset) : nullptr;
        T* result = dynamic_cast<T*>(p);
        Entry& slot = cache[next++ % cache.size()];
        slot.type = type;
        slot.ok = result != nullptr;
        slot.offset = result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(p) : 0;
        return result;
    }
}

}  // namespace engine
