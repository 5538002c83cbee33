/*
 * Turns queued registrations into TypeInfo tables when a lookup first needs them, then answers
 * from two maps: one by C++ type that owns the tables, one by name that points into it. Each table
 * has its own heap allocation and stays in the owning map, so returned pointers remain valid as
 * more types are built.
 */
#include "engine/data/registry.h"

#include "engine/core/log.h"

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::addPending(std::type_index t, std::function<void(TypeInfo&)> build) {
    pending_[t] = std::move(build);
}

const TypeInfo* Registry::build(std::type_index t) {
    if (auto it = types_.find(t); it != types_.end()) return it->second.get();
    auto p = pending_.find(t);
    if (p == pending_.end()) return nullptr;
    // The entry leaves the queue and the table is stored before fn runs, since fn may call build
    // again for a base type and change both maps.
    auto fn = std::move(p->second);
    pending_.erase(p);
    auto info = std::make_unique<TypeInfo>();
    TypeInfo* raw = info.get();
    types_[t] = std::move(info);
    fn(*raw);
    if (byName_.count(raw->name)) Log::error("component type '" + raw->name + "' registered twice");
    byName_[raw->name] = raw;
    return raw;
}

// begin() is taken afresh each round because building one type can also remove its bases from the
// queue.
void Registry::buildAll() {
    while (!pending_.empty()) build(pending_.begin()->first);
}

const TypeInfo* Registry::find(std::string_view name) {
    buildAll();
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index t) {
    buildAll();
    auto it = types_.find(t);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::all() {
    buildAll();
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t);
    return out;
}

std::unique_ptr<Component> Registry::create(std::string_view name) {
    const TypeInfo* t = find(name);
    if (!t || !t->create) return nullptr;
    return t->create();
}

}  // namespace engine
