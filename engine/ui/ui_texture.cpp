/*
 * Shows a texture set at run time or, without one, an image loaded from texturePath when first
 * asked for. Setting a null run-time texture brings the file image back.
 */
#include "engine/ui/ui_texture.h"

#include "engine/data/registry.h"
#include "engine/render/texture.h"

namespace engine {

void UITexture::setTexture(std::shared_ptr<Texture> texture) { runtime_ = std::move(texture); }

Texture* UITexture::texture() const {
    if (runtime_) return runtime_.get();
    if (resolvedPath_ != texturePath) {
        // Remembering the path first means a load that gave null is not tried again until the path
        // changes.
        resolvedPath_ = texturePath;
        file_ = texturePath.empty() ? nullptr : Textures::get(texturePath);
    }
    return file_.get();
}

void UITexture::MakePixelPerfect() {
    if (const Texture* t = texture()) {
        const Vec2 s = nativeSize(*t);
        // Only the shown part counts: a native width of 256 with uvRect.z 0.5 gives 128.
        width = s.x * uvRect.z;
        height = s.y * uvRect.w;
    }
}

void UITexture::draw(DrawContext& ctx, const Camera& cam, Color tint) {
    if (Texture* t = texture())
        drawQuad(ctx, cam, t, localRect(), tint, {uvRect.x, uvRect.y, uvRect.z, uvRect.w});
}

namespace {
const Registrar<UITexture> reg("UITexture", [](auto& t) {
    t.template base<UIWidget>();
    t.field("texturePath", &UITexture::texturePath).field("uvRect", &UITexture::uvRect);
});
}  // namespace

}  // namespace engine
