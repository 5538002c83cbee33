/*
 * Binds shader names to drawing pipelines, stores material properties, and reads and writes
 * materials as scene JSON. setShader looks a name up in a process-wide table, and a later
 * Shaders::map reaches an existing material only when setShader or rebindShader runs on it again.
 * Sharing across object copies works by number: write records the material in a weak table under
 * its instanceId, and read returns that same object while it is alive.
 */
#include "engine/render/material.h"

#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Function-local, so the table is ready even when another file's static initialiser calls
// Shaders::map; the transparent comparator allows lookup by string_view.
std::map<std::string, ShaderPipeline, std::less<>>& standIns() {
    static std::map<std::string, ShaderPipeline, std::less<>> m{
        {"Sprites/Default", ShaderPipeline::Sprite},  {"Unlit/Texture", ShaderPipeline::Unlit},
        {"Unlit/Transparent", ShaderPipeline::Unlit}, {"Unlit/Color", ShaderPipeline::Unlit},
        {"Tarvex/Wipe", ShaderPipeline::Wipe},
    };
    return m;
}

uint64_t g_nextInstance = 1;

// Live materials written by copies, so the copy can share them (weak: a copy never keeps one alive).
std::unordered_map<uint64_t, std::weak_ptr<Material>>& written() {
    static std::unordered_map<uint64_t, std::weak_ptr<Material>> m;
    return m;
}

void remember(const std::shared_ptr<Material>& m) {
    auto& w = written();
    // Expired entries are swept only past 256, which spares small tables the scan; live ones stay,
    // so the table can grow larger.
    if (w.size() > 256) std::erase_if(w, [](auto& e) { return e.second.expired(); });
    w[m->instanceId()] = m;
}

}  // namespace

namespace Shaders {
std::optional<ShaderPipeline> find(std::string_view name) {
    auto& m = standIns();
    if (auto it = m.find(name); it != m.end()) return it->second;
    return std::nullopt;
}
void map(std::string name, ShaderPipeline pipeline) { standIns()[std::move(name)] = pipeline; }
}  // namespace Shaders

Material::Material(std::string shaderName) : instanceId_(g_nextInstance++) {
    setShader(std::move(shaderName));
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(shaderName_);
    // The assignment below copies instanceId_ too, so the new number is saved first and put back
    // after; otherwise two materials would answer to one id. pipeline_ is copied as well, so a
    // clone keeps the original's binding even if the name has been mapped anew since.
    const uint64_t id = m->instanceId_;
    *m = *this;
    m->instanceId_ = id;
    return m;
}

void Material::setShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    if (auto p = Shaders::find(shaderName_)) {
        pipeline_ = *p;
        found_ = true;
        return;
    }
    pipeline_ = ShaderPipeline::Sprite;
    found_ = false;
    // Shared by all materials: a hundred with the same unknown name log one line, and a failed
    // rebindShader adds none.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(shaderName_).second)
        Log::warning("material: no shader named '" + shaderName_ + "'; drawing it as " + Shaders::kDefault);
}

// Null removes the entry, so textures_ never holds a null pointer and texturePropertyNames lists
// only textures that are set.
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (texture)
        textures_[std::string(property)] = std::move(texture);
    else if (auto it = textures_.find(property); it != textures_.end())
        textures_.erase(it);
}

// The temporary shared_ptr is gone on return; textures_ keeps its own reference, so the raw
// pointer counts on this material still holding the texture under that property.
Texture* Material::texture(std::string_view property) const { return textureRef(property).get(); }

std::shared_ptr<Texture> Material::textureRef(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> Material::texturePropertyNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : textures_) out.push_back(k);
    return out;
}

Texture* Material::drawTexture() const {
    // A Wipe material without its wipe texture falls back to the main texture, which may be null
    // too.
    if (pipeline_ == ShaderPipeline::Wipe)
        if (Texture* t = texture(kWipeTex)) return t;
    return mainTexture();
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setColor(std::string_view property, Color c) {
    // Kept out of colors_, so the public field and the property name cannot disagree.
    if (property == "_Color")
        color = c;
    else
        colors_[std::string(property)] = c;
}

Color Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

// ---- scene fields ----

void FieldCodec<std::shared_ptr<Material>>::read(std::shared_ptr<Material>& v, const Json& j,
                                                 LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        // Each read makes a new material; two fields naming the same shader do not share one.
        v = Material::create(j.get<std::string>());
        return;
    }
    if (!j.is_object()) throw FieldError("expected a shader name or a material object");
    // A live match wins over everything else in the object, whose other entries are then not even
    // checked. With an unknown or expired number the material is rebuilt from those entries.
    if (auto it = j.find("instance"); it != j.end() && it->is_number_unsigned()) {
        auto w = written().find(it->get<uint64_t>());
        if (w != written().end())
            if (auto live = w->second.lock()) {
                v = live;
                return;
            }
    }
    std::string shader = Shaders::kDefault;
    // Read ahead of the loop, since the material is created with it.
    if (j.contains("shader")) FieldCodec<std::string>::read(shader, j["shader"], ctx);
    auto m = Material::create(shader);
    for (auto& [k, val] : j.items()) {
        if (k == "shader" || k == "instance") continue;
        if (k == "name") {
            FieldCodec<std::string>::read(m->name, val, ctx);
        } else if (k == "color") {
            FieldCodec<Color>::read(m->color, val, ctx);
        } else if (k == "mainTextureOffset") {
            FieldCodec<Vec2>::read(m->mainTextureOffset, val, ctx);
        } else if (k == "mainTextureScale") {
            FieldCodec<Vec2>::read(m->mainTextureScale, val, ctx);
        } else if (k == "wrap") {
            FieldCodec<TextureWrap>::read(m->mainTextureWrap, val, ctx);
        } else if (k == "textures") {
            if (!val.is_object()) throw FieldError("textures: expected an object of property -> image path");
            for (auto& [prop, path] : val.items()) {
                if (!path.is_string()) throw FieldError("textures." + prop + ": expected an image path");
                auto tex = Textures::get(path.get<std::string>());
                if (!tex)
                    throw FieldError("textures." + prop + ": image '" + path.get<std::string>() +
                                     "' not found");
                m->setTexture(prop, tex);
            }
        } else if (k == "floats") {
            if (!val.is_object()) throw FieldError("floats: expected an object of property -> number");
            for (auto& [prop, num] : val.items()) {
                float f = 0;
                FieldCodec<float>::read(f, num, ctx);
                m->setFloat(prop, f);
            }
        } else {
            throw FieldError("unknown material entry '" + k + "'");
        }
    }
    // An entry that throws drops the half-built material and leaves v as it was.
    v = std::move(m);
}

Json FieldCodec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& v, SaveContext& ctx) {
    if (!v) return Json();
    // Lets a later read in the same process find the live material by the instance number written
    // below.
    remember(v);
    Json j{{"shader", v->shaderName()},
           {"instance", v->instanceId()},
           {"color", FieldCodec<Color>::write(v->color, ctx)},
           {"mainTextureOffset", FieldCodec<Vec2>::write(v->mainTextureOffset, ctx)},
           {"mainTextureScale", FieldCodec<Vec2>::write(v->mainTextureScale, ctx)},
           {"wrap", enumName(v->mainTextureWrap)}};
    if (!v->name.empty()) j["name"] = v->name;
    Json textures = Json::object();
    // A texture with an empty source() has no path to write and is left out; a read that finds the
    // live instance still has it.
    for (const std::string& prop : v->texturePropertyNames())
        if (Texture* t = v->texture(prop); t && !t->source().empty()) textures[prop] = t->source();
    if (!textures.empty()) j["textures"] = textures;
    if (!v->floats().empty()) j["floats"] = v->floats();
    return j;
}

}  // namespace engine
