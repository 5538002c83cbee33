/*
 * Resolves an atlas and sprite name to an image on demand and draws it over the widget rectangle.
 * Sizing and drawing both go through texture(), so a changed name is picked up at the next use.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/data/registry.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

Texture* UISprite::texture() const {
    // The names are stored before the lookup, so a failed one is remembered too and not repeated
    // until either name changes.
    if (resolvedAtlas_ != atlas || resolvedName_ != spriteName) {
        resolvedAtlas_ = atlas;
        resolvedName_ = spriteName;
        texture_.reset();
        if (!atlas.empty() && !spriteName.empty())
            if (auto a = UIAtlas::get(atlas)) texture_ = a->texture(spriteName);
    }
    return texture_.get();
}

void UISprite::MakePixelPerfect() {
    if (const Texture* t = texture()) {
        const Vec2 s = nativeSize(*t);
        width = s.x;
        height = s.y;
    }
}

void UISprite::draw(DrawContext& ctx, const Camera& cam, Color tint) {
    if (Texture* t = texture()) drawQuad(ctx, cam, t, localRect(), tint);
}

namespace {
const Registrar<UISprite> reg("UISprite", [](auto& t) {
    t.template base<UIWidget>();
    t.field("atlas", &UISprite::atlas).field("spriteName", &UISprite::spriteName);
});
}  // namespace

}  // namespace engine
