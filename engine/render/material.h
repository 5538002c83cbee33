// Materials: a shader looked up by name plus its properties (tint, textures, floats, main-texture
// UV offset and scale). Shaders are stand-ins: every name maps onto one of the built-in drawing
// pipelines, so data that names a shader draws the way that shader is meant to look:
//   "Sprites/Default"              textured (or flat) triangles, vertex colours x tint
//   "Unlit/Texture", "Unlit/Transparent", "Unlit/Color"   the same, ignoring vertex colours
//   "Tarvex/Wipe"                  the "_WipeTex" texture drawn alpha-blended over the geometry
// An unknown name keeps the name (so a later re-bind can find it), draws as "Sprites/Default"
// and logs one warning.
//
// Scene JSON: a shader name ("Unlit/Texture"), or {"shader": ..., "name": ..., "color": ...,
// "textures": {"_MainTex": "sprites/belt.png"}, "floats": {"_Cutoff": 0.5},
// "mainTextureOffset": [u, v], "mainTextureScale": [u, v], "wrap": "Repeat"}.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

class Texture;

enum class ShaderPipeline { Sprite, Unlit, Wipe };
enum class TextureWrap { Repeat, Clamp };
template <>
struct EnumNames<TextureWrap> {
    static constexpr std::array names{"Repeat", "Clamp"};
};

namespace Shaders {
inline constexpr const char* kDefault = "Sprites/Default";
// The pipeline a shader name stands for; none for names nobody mapped.
std::optional<ShaderPipeline> find(std::string_view name);
// Adds or changes a stand-in.
void map(std::string name, ShaderPipeline pipeline);
}  // namespace Shaders

class Material {
  public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kWipeTex = "_WipeTex";

    explicit Material(std::string shaderName = Shaders::kDefault);
    static std::shared_ptr<Material> create(std::string shaderName = Shaders::kDefault) {
        return std::make_shared<Material>(std::move(shaderName));
    }
    // A new material with the same shader and properties (textures are shared, not copied).
    std::shared_ptr<Material> clone() const;

    std::string name;
    Color color = Color::white();  // "_Color"
    Vec2 mainTextureOffset{};      // added to the UVs of the main texture
    Vec2 mainTextureScale{1, 1};
    TextureWrap mainTextureWrap = TextureWrap::Repeat;

    const std::string& shaderName() const { return shaderName_; }
    ShaderPipeline pipeline() const { return pipeline_; }
    bool shaderFound() const { return found_; }
    // Binds the shader of that name (see the header comment for unknown names).
    void setShader(std::string shaderName);
    // Looks the current shader name up again (after stand-ins were added).
    void rebindShader() { setShader(shaderName_); }

    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Texture* texture(std::string_view property) const;
    std::shared_ptr<Texture> textureRef(std::string_view property) const;
    bool hasTexture(std::string_view property) const { return texture(property) != nullptr; }
    std::vector<std::string> texturePropertyNames() const;
    Texture* mainTexture() const { return texture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTex, std::move(t)); }
    // The texture this material draws with, by pipeline (Wipe: "_WipeTex", else the main texture).
    Texture* drawTexture() const;

    void setFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
    float getFloat(std::string_view property, float fallback = 0) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    void setColor(std::string_view property, Color c);  // "_Color" is `color`
    Color getColor(std::string_view property) const;

    // Process-unique number of this material (used to keep sharing when objects are copied).
    uint64_t instanceId() const { return instanceId_; }

  private:
    std::string shaderName_;
    ShaderPipeline pipeline_ = ShaderPipeline::Sprite;
    bool found_ = true;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    uint64_t instanceId_;
};

// Null in JSON is no material. Copies made by Instantiate share the original's material.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx);
    static Json write(const std::shared_ptr<Material>& v, SaveContext& ctx);
};

}  // namespace engine
