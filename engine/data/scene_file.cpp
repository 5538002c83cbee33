/*
 * Turns JSON scene and template documents into GameObject trees, and live trees back into JSON so
 * that an object can be cloned. A build runs in three passes: create objects and components, read
 * the queued component fields, run the registered checks. Errors found on the way are thrown with
 * their place in the file, caught in SceneFile::build and returned as text. The Instantiate
 * functions take the built root, give it its pose and hand it to the current Runtime. Parsed
 * templates are kept in a shared cache.
 */
#include "engine/data/scene_file.h"

#include <cmath>
#include <deque>
#include <map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/bounded_json.h"
#include "engine/data/paths.h"
#include "engine/data/project.h"
#include "engine/data/registry.h"

namespace engine {

namespace {

// A load error with its place in the file.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks up the parents and puts each name in front, so a handle in a door in a room reads
// "Room/Door/Handle".
std::string objectPath(const GameObject* o) {
    std::string p = o->name();
    for (const GameObject* q = o->parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

[[noreturn]] void fail(const std::string& file, const std::string& object, const std::string& field,
                       const std::string& msg) {
    throw SceneError(file + ": object '" + object + "': field '" + field + "': " + msg);
}

// A component's JSON values waiting to be read. The three pointers are borrowed: the component
// belongs to its GameObject, the JSON to the document or the template cache, the context to the
// Builder. They must stay valid until readAllFields has run.
struct PendingFields {
    Component* component;
    const Json* fields;
    LoadContext* ctx;
};

class Builder {
  public:
    Builder(std::string file, bool allowHandles) : file_(std::move(file)), allowHandles_(allowHandles) {}

    std::vector<std::unique_ptr<GameObject>> buildDocument(const Json& doc) {
        LoadContext& ctx = newContext(file_);
        const Json* objects = &doc;
        if (doc.is_object()) {
            if (!doc.contains("objects")) throw SceneError(file_ + ": no \"objects\" array");
            objects = &doc["objects"];
        }
        if (!objects->is_array()) throw SceneError(file_ + ": \"objects\" must be an array");
        std::vector<std::unique_ptr<GameObject>> roots;
        for (const Json& node : *objects) roots.push_back(buildNode(node, nullptr, ctx));
        // Every object exists by now, so a field can refer to one that stands further on in the
        // file.
        readAllFields();
        // Checks come last so that they see values supplied by "set"; a template may leave a
        // required field for its instances to fill.
        for (auto& r : roots) runChecks(*r);
        return roots;
    }

  private:
    LoadContext& newContext(const std::string& file) {
        contexts_.emplace_back();
        contexts_.back().file = file;
        contexts_.back().allowHandles = allowHandles_;
        return contexts_.back();
    }

    // Layers are applied in order: the template, then the node's own name and keys, its components
    // and children, and last "set" and "add", which can therefore address children this node
    // declared itself.
    std::unique_ptr<GameObject> buildNode(const Json& node, GameObject* parent, LoadContext& ctx) {
        if (!node.is_object()) throw SceneError(ctx.file + ": an object entry must be a JSON object");
        std::unique_ptr<GameObject> obj;
        std::string name = node.value("name", std::string());
        if (node.contains("template")) {
            obj = buildTemplate(node, ctx);
            if (!name.empty()) obj->setName(name);
        } else {
            obj = std::make_unique<GameObject>(name.empty() ? "GameObject" : name);
        }
        // Parent link first so that error paths and "a/b" lookups are complete.
        GameObject* o = obj.get();
        // With a parent, ownership moves to it and the function returns null; the callers that
        // pass one ignore the result. A root goes back to the caller.
        if (parent) parent->appendChild(std::move(obj));
        std::unique_ptr<GameObject> owned = std::move(obj);
        applyObjectKeys(node, *o, ctx);
        if (node.contains("components")) {
            for (const Json& cj : node["components"]) addComponent(*o, cj, ctx);
        }
        if (node.contains("children")) {
            for (const Json& ch : node["children"]) buildNode(ch, o, ctx);
        }
        if (node.contains("set")) applyOverrides(*o, node["set"], ctx);
        if (node.contains("add")) applyAdditions(*o, node["add"], ctx);
        return owned;
    }

    std::unique_ptr<GameObject> buildTemplate(const Json& node, LoadContext& outer) {
        std::string path = node["template"].get<std::string>();
        // A template that includes itself, directly or through others, would recurse without end;
        // the 17th open level stops it. The counter falls again on return, so templates placed
        // side by side don't add up.
        if (++depth_ > 16) throw SceneError(outer.file + ": templates nest too deeply at '" + path + "'");
        std::string err;
        const Json* doc = Templates::get(path);
        if (!doc)
            fail(outer.file, node.value("name", path), "template",
                 "template '" + path + "' not found or invalid");
        // A new context per use gives the template its own id table: two doors made from one
        // template can both contain id 1 without clashing.
        LoadContext& ctx = newContext(Templates::fileFor(path));
        const Json& objects = doc->is_object() && doc->contains("objects") ? (*doc)["objects"] : *doc;
        if (!objects.is_array() || objects.size() != 1)
            throw SceneError(ctx.file + ": a template must hold exactly one root object");
        auto root = buildNode(objects[0], nullptr, ctx);
        --depth_;
        return root;
    }

    // Far beyond any level (whose positions and scales stay within a few thousand), and where
    // physics in floats still works: a body placed or sized past it fails inside the physics engine.
    static constexpr float kMaxTransformValue = 1e6f;

    void checkTransformRange(Vec3 v, const char* key, const GameObject& o, LoadContext& ctx) {
        for (float c : {v.x, v.y, v.z})
            if (std::fabs(c) > kMaxTransformValue)
                fail(ctx.file, objectPath(&o), key,
                     "a value beyond ±1000000 is not allowed: " + Json(c).dump());
    }

    void applyObjectKeys(const Json& node, GameObject& o, LoadContext& ctx) {
        static const char* known[] = {"id",       "name",     "tag",   "layer",      "active",
                                      "position", "rotation", "scale", "components", "children",
                                      "template", "set",      "add"};
        // Unknown keys are errors, so a misspelt "postion" is reported instead of being ignored
        // unnoticed.
        for (auto& [k, v] : node.items()) {
            bool ok = false;
            for (const char* kk : known) ok |= k == kk;
            if (!ok) fail(ctx.file, objectPath(&o), k, "unknown object key");
        }
        LoadContext tmp;
        const char* key = "object";  // the key being read, for the message
        try {
            if (node.contains("id")) {
                const Json& id = node["id"];
                if (!id.is_number_integer()) fail(ctx.file, objectPath(&o), "id", "expected a whole number");
                // Ids are unique within one context. For a template instance this files the
                // template's root under the id that the outer file gave it, so the outer file can
                // refer to it.
                if (ctx.ids.count(id.get<int64_t>()))
                    fail(ctx.file, objectPath(&o), "id", "duplicate id " + id.dump());
                ctx.ids[id.get<int64_t>()] = &o;
            }
            if (node.contains("tag")) o.setTag(node["tag"].get<std::string>());
            if (node.contains("layer")) {
                const Json& l = node["layer"];
                // A name goes through the project's layers and a whole number is used as it is;
                // other kinds become -1 and fail the range test below, as an unknown name does.
                int layer = l.is_string()           ? ProjectData::instance().layerIndex(l.get<std::string>())
                            : l.is_number_integer() ? l.get<int>()
                                                    : -1;
                if (layer < 0 || layer > 31)
                    fail(ctx.file, objectPath(&o), "layer", "unknown layer " + l.dump());
                o.setLayer(layer);
            }
            if (node.contains("active")) {
                if (!node["active"].is_boolean())
                    fail(ctx.file, objectPath(&o), "active", "expected true or false");
                o.setActive(node["active"].get<bool>());
            }
            Transform& t = o.transform();
            if (node.contains("position")) {
                key = "position";
                Vec3 p;
                FieldCodec<Vec3>::read(p, node["position"], tmp);
                checkTransformRange(p, "position", o, ctx);
                t.setLocalPosition(p);
            }
            if (node.contains("rotation")) {
                key = "rotation";
                const Json& r = node["rotation"];
                Vec3 e;
                // A bare number turns about z alone: 90 is read as (0, 0, 90).
                if (r.is_number())
                    e = {0, 0, static_cast<float>(finiteNumber(r, true))};
                else
                    FieldCodec<Vec3>::read(e, r, tmp);
                t.setLocalRotation(Quat::euler(e));
            }
            if (node.contains("scale")) {
                key = "scale";
                const Json& s = node["scale"];
                Vec3 v{1, 1, 1};
                // A number scales all three axes, so 2 gives (2, 2, 2). With a two-element list z
                // is set to 1 whatever the codec left there: [2, 3] gives (2, 3, 1).
                if (s.is_number()) {
                    const float k = static_cast<float>(finiteNumber(s, true));
                    v = {k, k, k};
                } else {
                    FieldCodec<Vec3>::read(v, s, tmp);
                    if (s.size() == 2) v.z = 1;
                }
                checkTransformRange(v, "scale", o, ctx);
                t.setLocalScale(v);
            }
        } catch (const FieldError& e) {
            fail(ctx.file, objectPath(&o), key, e.what());
        } catch (const nlohmann::json::exception& e) {
            fail(ctx.file, objectPath(&o), "object", e.what());
        }
    }

    void addComponent(GameObject& o, const Json& cj, LoadContext& ctx) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            fail(ctx.file, objectPath(&o), "type", "a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = Registry::instance().find(type);
        if (!info) fail(ctx.file, objectPath(&o), "type", "unknown component type '" + type + "'");
        if (!info->create)
            fail(ctx.file, objectPath(&o), "type", "component type '" + type + "' cannot be created");
        // Keys are checked before the component is created, and readAllFields relies on it: it
        // uses the findField result without a null test.
        for (auto& [k, v] : cj.items()) {
            if (k == "type" || k == "enabled") continue;
            if (!info->findField(k)) fail(ctx.file, objectPath(&o), k, "unknown field of '" + type + "'");
        }
        Component* c = o.addComponent(info->create());
        if (cj.contains("enabled")) c->setEnabled(cj["enabled"].get<bool>());
        pending_.push_back({c, &cj, &ctx});
    }

    // "set": { "Child/Path": { "Type": { fields } } } on a template instance ("" = the root).
    void applyOverrides(GameObject& o, const Json& set, LoadContext& ctx) {
        if (!set.is_object()) fail(ctx.file, objectPath(&o), "set", "expected an object");
        for (auto& [path, byType] : set.items()) {
            GameObject* target = path.empty() ? &o : o.transform().find(path);
            if (!target) fail(ctx.file, objectPath(&o), "set", "no child '" + path + "'");
            for (auto& [type, fields] : byType.items()) {
                Component* c = nullptr;
                // The loop doesn't stop at a match, so of two components of one type the last is
                // changed.
                for (auto& comp : target->components())
                    if (comp->type() && comp->type()->name == type) c = comp.get();
                if (!c) fail(ctx.file, objectPath(target), "set", "no component '" + type + "'");
                for (auto& [k, v] : fields.items())
                    if (!c->type()->findField(k))
                        fail(ctx.file, objectPath(target), k, "unknown field of '" + type + "'");
                // Queued behind the template's own fields, so this value is read later and wins:
                // with openHeight 2 in the template and 3 here, the door ends at 3. The context
                // passed is that of the file holding the "set", not the template's.
                pending_.push_back({c, &fields, &ctx});
            }
        }
    }

    // "add": { "Child/Path": { "components": [...], "children": [...] } } on a template instance:
    // components and child objects of this file given to an object inside the template ("" = the
    // root). Their ids and references are this file's.
    void applyAdditions(GameObject& o, const Json& add, LoadContext& ctx) {
        if (!add.is_object()) fail(ctx.file, objectPath(&o), "add", "expected an object");
        for (auto& [path, what] : add.items()) {
            GameObject* target = path.empty() ? &o : o.transform().find(path);
            if (!target) fail(ctx.file, objectPath(&o), "add", "no child '" + path + "'");
            if (!what.is_object()) fail(ctx.file, objectPath(target), "add", "expected an object");
            for (auto& [k, v] : what.items()) {
                if ((k != "components" && k != "children") || !v.is_array())
                    fail(ctx.file, objectPath(target), "add",
                         "'" + k + "' is not a list of components or children");
            }
            if (what.contains("components"))
                for (const Json& cj : what["components"]) addComponent(*target, cj, ctx);
            if (what.contains("children"))
                for (const Json& ch : what["children"]) buildNode(ch, target, ctx);
        }
    }

    void readAllFields() {
        for (const PendingFields& p : pending_) {
            const TypeInfo* info = p.component->type();
            for (auto& [k, v] : p.fields->items()) {
                if (k == "type" || k == "enabled") continue;
                const FieldInfo* f = info->findField(k);
                try {
                    f->read(*p.component, v, *p.ctx);
                } catch (const FieldError& e) {
                    fail(p.ctx->file, objectPath(&p.component->gameObject()), k, e.what());
                } catch (const nlohmann::json::exception& e) {
                    fail(p.ctx->file, objectPath(&p.component->gameObject()), k, e.what());
                }
            }
        }
    }

    // Messages name the document being built, also for objects that came from a template; the
    // object path tells which one is meant.
    void runChecks(GameObject& o) {
        for (auto& c : o.components()) {
            const TypeInfo* info = c->type();
            if (!info) continue;
            for (auto& check : info->checks)
                if (auto bad = check(*c)) fail(file_, objectPath(&o), bad->first, bad->second);
        }
        for (auto& ch : o.children()) runChecks(*ch);
    }

    std::string file_;
    bool allowHandles_;
    // A deque, because emplace_back leaves references to its existing elements valid; pending_ and
    // the enclosing buildNode calls hold such references while nested templates add more contexts.
    std::deque<LoadContext> contexts_;
    std::vector<PendingFields> pending_;
    int depth_ = 0;
};

// Numbers the tree from 1, parents before children: the root is 1, its first child 2 and that
// child's first child 3. It must finish before writeNode starts, as a field can refer to an object
// written later. The size is read before the insertion below adds to it.
void assignIds(const GameObject& o, SaveContext& ctx) {
    int64_t id = static_cast<int64_t>(ctx.ids.size()) + 1;
    ctx.ids[&o] = id;
    for (auto& c : o.children()) assignIds(*c, ctx);
}

Json writeNode(const GameObject& o, SaveContext& ctx) {
    Json n = Json::object();
    n["id"] = ctx.ids.at(&o);
    n["name"] = o.name();
    n["tag"] = o.tag();
    n["layer"] = o.layer();
    n["active"] = o.activeSelf();
    const Transform& t = o.transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    n["position"] = Json::array({p.x, p.y, p.z});
    Vec3 e = t.localEulerAngles();
    n["rotation"] = Json::array({e.x, e.y, e.z});
    n["scale"] = Json::array({s.x, s.y, s.z});
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (c->isPendingDestroy()) continue;
        const TypeInfo* info = c->type();
        if (!info || !info->create) continue;  // helpers the code adds itself are not copied
        Json cj = Json::object();
        cj["type"] = info->name;
        // Written only when false; without the key the loader leaves the new component's state
        // alone.
        if (!c->enabled()) cj["enabled"] = false;
        for (auto& f : info->fields) cj[f.name] = f.write(*c, ctx);
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json children = Json::array();
    for (auto& ch : o.children())
        if (!ch->isPendingDestroy()) children.push_back(writeNode(*ch, ctx));
    n["children"] = std::move(children);
    return n;
}

}  // namespace

namespace SceneFile {

// Converts exceptions into out.error, so callers test the result instead of catching. On failure
// roots is left empty and no half-built tree gets out. The Builder and its pointers into doc are
// gone by the return, so doc need not outlive the call.
Built build(const Json& doc, const std::string& file, bool allowHandles) {
    Built out;
    try {
        Builder b(file, allowHandles);
        out.roots = b.buildDocument(doc);
    } catch (const SceneError& e) {
        out.roots.clear();
        out.error = e.what();
    } catch (const std::exception& e) {
        out.roots.clear();
        // A SceneError already names its file; others, such as the JSON type error from a "name"
        // that isn't a string, get it added here.
        out.error = file + ": " + e.what();
    }
    return out;
}

Json write(const GameObject& root) {
    SaveContext ctx;
    assignIds(root, ctx);
    return Json{{"objects", Json::array({writeNode(root, ctx)})}};
}

bool parseFile(const std::string& path, Json& out, std::string& error) {
    return readBoundedJsonFile(path, out, error);
}

}  // namespace SceneFile

namespace Templates {

namespace {
// A function-local static is ready even if another static initializer reaches it first. Map
// entries stay put when others are added, so a pointer from get remains valid until clearCache.
std::map<std::string, Json>& cache() {
    static std::map<std::string, Json> c;
    return c;
}
}  // namespace

std::string fileFor(const std::string& path) { return Paths::assets() + "/templates/" + path + ".json"; }

// Tests only that the template is cached or its file is there, not that the file parses.
bool exists(const std::string& path) { return cache().count(path) || Paths::fileExists(fileFor(path)); }

const Json* get(const std::string& path) {
    auto it = cache().find(path);
    if (it != cache().end()) return &it->second;
    Json j;
    std::string err;
    // A failure isn't cached, so the next call reads the file again and logs again.
    if (!SceneFile::parseFile(fileFor(path), j, err)) {
        Log::error(err);
        return nullptr;
    }
    return &(cache()[path] = std::move(j));
}

// Invalidates the pointers returned by get, so it must not run while a build is using one.
void clearCache() { cache().clear(); }

}  // namespace Templates

namespace {
// Takes the built tree by value: on an error, or a root count other than one, it logs, returns
// null and the tree is freed with the argument.
GameObject* place(SceneFile::Built built, GameObject* parent, bool keepWorld, const std::string& what) {
    if (!built.ok()) {
        Log::error(built.error);
        return nullptr;
    }
    if (built.roots.size() != 1) {
        Log::error(what + ": expected one root object");
        return nullptr;
    }
    std::unique_ptr<GameObject> root = std::move(built.roots[0]);
    GameObject* raw = root.get();
    if (parent && keepWorld) {
        // The template's pose is a world pose: convert to the parent's space before adoption.
        Mat4 inv = parent->transform().worldToLocal();
        Transform& t = raw->transform();
        // For a parent at (10, 0, 0) with no rotation or scaling, a world position of (12, 0, 0)
        // becomes (2, 0, 0).
        t.setLocalPosition(inv.point(t.localPosition()));
        t.setLocalRotation(parent->transform().rotation().inverse() * t.localRotation());
    }
    Runtime::current().adopt(std::move(root), parent);
    return raw;
}
}  // namespace

GameObject* Instantiate(const std::string& templatePath, GameObject* parent, bool keepWorld) {
    const Json* doc = Templates::get(templatePath);
    if (!doc) return nullptr;
    return place(SceneFile::build(*doc, Templates::fileFor(templatePath)), parent, keepWorld, templatePath);
}

GameObject* Instantiate(const TemplateRef& t, GameObject* parent, bool keepWorld) {
    if (t.path.empty()) {
        Log::error("Instantiate: empty template reference");
        return nullptr;
    }
    return Instantiate(t.path, parent, keepWorld);
}

GameObject* Instantiate(const std::string& templatePath, Vec3 worldPos, Quat rot, GameObject* parent) {
    const Json* doc = Templates::get(templatePath);
    if (!doc) return nullptr;
    SceneFile::Built b = SceneFile::build(*doc, Templates::fileFor(templatePath));
    if (b.ok() && b.roots.size() == 1) {
        // Stored as a world pose; place converts it to the parent's space, which is why it gets
        // true for keepWorld. Build errors are left for place to log.
        b.roots[0]->transform().setLocalPosition(worldPos);
        b.roots[0]->transform().setLocalRotation(rot);
    }
    return place(std::move(b), parent, true, templatePath);
}

// The copy is made by writing the original to JSON and building that, so state the writer doesn't
// record, such as members without a registered field, isn't carried over.
GameObject* Instantiate(const GameObject& original, GameObject* parent, bool keepWorld) {
    Json doc = SceneFile::write(original);
    SceneFile::Built b = SceneFile::build(doc, "copy of '" + original.name() + "'", true);
    if (b.ok() && b.roots.size() == 1) {
        b.roots[0]->setName(original.name() + "(Clone)");
        // Without a parent, or with keepWorld, the root starts from the original's world pose.
        // With a parent and keepWorld off it keeps the local values that were written, so the copy
        // sits in the new parent as the original sat in its own.
        if (keepWorld || !parent) {
            Transform& t = b.roots[0]->transform();
            t.setLocalPosition(original.transform().position());
            t.setLocalRotation(original.transform().rotation());
            t.setLocalScale(original.transform().lossyScale());
        }
    }
    return place(std::move(b), parent, keepWorld, original.name());
}

// The pose is set after place has adopted the copy, through the world setters, whereas the
// template overload sets it before adoption.
GameObject* Instantiate(const GameObject& original, Vec3 worldPos, Quat rot, GameObject* parent) {
    GameObject* copy = Instantiate(original, parent, true);
    if (copy) {
        copy->transform().setPosition(worldPos);
        copy->transform().setRotation(rot);
    }
    return copy;
}

}  // namespace engine

namespace engine {
namespace {
// Template references in scene fields are checked against the template folder at load.
const bool kTemplateKindRegistered = [] {
    // Runs during static initialization for its side effect; the bool only gives the call a place
    // to run.
    AssetCatalog::registerKind("template", [](const std::string& path) { return Templates::exists(path); });
    return true;
}();
}  // namespace
}  // namespace engine
