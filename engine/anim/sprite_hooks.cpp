/*
 * Routes colour and sprite access through one replaceable set of functions, which starts out
 * acting on the object's SpriteRenderer; a false result means that nothing handled the request,
 * also when that hook is empty.
 */
#include "engine/anim/sprite_hooks.h"

#include "engine/render/sprite_renderer.h"

namespace engine::SpriteHooks {

Hooks spriteRendererHooks() {
    Hooks h;
    h.getColor = [](GameObject& o, Color& out) {
        SpriteRenderer* r = o.getComponent<SpriteRenderer>();
        if (r) out = r->color;
        return r != nullptr;
    };
    h.setColor = [](GameObject& o, const Color& c) {
        SpriteRenderer* r = o.getComponent<SpriteRenderer>();
        if (r) r->color = c;
        return r != nullptr;
    };
    h.setSprite = [](GameObject& o, const std::string& path) {
        SpriteRenderer* r = o.getComponent<SpriteRenderer>();
        // Asking for the path already shown skips setSprite but still returns true, as the object
        // has a renderer.
        if (r && r->sprite.path != path) r->setSprite(path);
        return r != nullptr;
    };
    return h;
}

namespace {
Hooks& hooks() {
    // Built on first use, so even an early install() gets the default hooks back to chain to.
    static Hooks h = spriteRendererHooks();
    return h;
}
}  // namespace

Hooks install(Hooks h) {
    Hooks old = std::move(hooks());
    hooks() = std::move(h);
    return old;
}

bool getColor(GameObject& obj, Color& out) { return hooks().getColor && hooks().getColor(obj, out); }
bool setColor(GameObject& obj, const Color& c) { return hooks().setColor && hooks().setColor(obj, c); }
bool setSprite(GameObject& obj, const std::string& path) {
    return hooks().setSprite && hooks().setSprite(obj, path);
}

}  // namespace engine::SpriteHooks
