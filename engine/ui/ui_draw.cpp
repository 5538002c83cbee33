/*
 * Draws the widgets of a set of UI roots from back to front, each within the area its clipping
 * panels leave open. drawInterface takes the live roots, while planInterface collects them from
 * objects not yet in the world; both hand drawRoots a test for which widgets count. drawRoots
 * sorts, skips widgets that would show nothing, and sets the clip around each draw call.
 */
#include "engine/ui/ui_draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace engine {

namespace {

// Areas that do not overlap give a rectangle of zero size, not an empty optional, which would mean
// no clipping. Spans 0 to 10 and 15 to 20 give x0 = 15 and x1 = 10, so the width is 0.
std::optional<Rect> intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The screen rectangle the clipping panels above a widget leave open (none: no clipping).
std::optional<Rect> clipFor(const UIWidget& w, const Camera& cam) {
    std::optional<Rect> clip;
    for (const GameObject* g = &w.gameObject(); g; g = g->parent())
        if (const UIPanel* p = g->getComponent<UIPanel>(); p && p->isActiveAndEnabled() && p->clipping)
            clip = intersect(clip, p->clipScreenRect(cam));
    return clip;
}

// On a screen 600 high, a clip with y 100 and height 200 has its top edge 300 above the bottom, so
// SDL's y is 600 - 300 = 300.
void setClip(DrawContext& ctx, const std::optional<Rect>& clip) {
    if (!ctx.sdl()) return;
    if (!clip) {
        SDL_RenderSetClipRect(ctx.sdl(), nullptr);
        return;
    }
    // Screen rectangles are y up; SDL's are y down from the top.
    SDL_Rect r{static_cast<int>(std::floor(clip->x)),
               static_cast<int>(std::floor(static_cast<float>(ctx.screenHeight()) - (clip->y + clip->h))),
               std::max(0, static_cast<int>(std::ceil(clip->w))),
               std::max(0, static_cast<int>(std::ceil(clip->h)))};
    SDL_RenderSetClipRect(ctx.sdl(), &r);
}

// Roots by depth, then per root the widgets `shown` keeps (looking under inactive objects too when
// `underInactive`).
template <class Shown>
void drawRoots(DrawContext& ctx, std::vector<UIRoot*> roots, bool underInactive, Shown shown) {
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->depth < b->depth; });
    std::vector<UIWidget*> widgets;
    for (UIRoot* root : roots) {
        Camera* cam = root->camera();
        widgets = root->gameObject().getComponentsInChildren<UIWidget>(underInactive);
        std::erase_if(widgets, [&](const UIWidget* w) { return !shown(*w); });
        // The serial breaks ties: of two widgets at equal depths, the one with the higher serial
        // is drawn later and so on top.
        std::stable_sort(widgets.begin(), widgets.end(), [](const UIWidget* a, const UIWidget* b) {
            return std::make_tuple(a->panelDepth(), a->depth, a->serial()) <
                   std::make_tuple(b->panelDepth(), b->depth, b->serial());
        });
        for (UIWidget* w : widgets) {
            const Color tint = w->finalColor();
            if (tint.a <= 0) continue;
            const std::optional<Rect> clip = clipFor(*w, *cam);
            if (clip && (clip->w <= 0 || clip->h <= 0)) continue;
            setClip(ctx, clip);
            w->draw(ctx, *cam, tint);
            // Lifts the clip so that it does not cut off whatever is drawn next.
            if (clip) setClip(ctx, std::nullopt);
        }
    }
}

// Active as its file has it: it and every object above it.
bool activeAsFiled(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (!g->activeSelf()) return false;
    return true;
}

void filedRoots(GameObject& go, std::vector<UIRoot*>& out) {
    // An inactive object ends the descent, so roots below it are not collected.
    if (!go.activeSelf()) return;
    if (UIRoot* r = go.getComponent<UIRoot>(); r && r->enabled()) out.push_back(r);
    for (const auto& child : go.children()) filedRoots(*child, out);
}

}  // namespace

void drawInterface(DrawContext& ctx) {
    if (!Runtime::exists()) return;
    drawRoots(ctx, UIRoot::active(), false,
              [](const UIWidget& w) { return w.isActiveAndEnabled() && !w.isPendingDestroy(); });
}

void planInterface(DrawContext& ctx, const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<UIRoot*> uiRoots;
    for (const auto& root : roots) filedRoots(*root, uiRoots);
    // The lookup includes widgets under inactive objects, and the test then walks the activeSelf
    // flags itself, because these objects are not in the world yet.
    drawRoots(ctx, std::move(uiRoots), true,
              [](const UIWidget& w) { return w.enabled() && activeAsFiled(w.gameObject()); });
}

}  // namespace engine
