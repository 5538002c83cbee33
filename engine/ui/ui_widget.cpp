/*
 * Turns a widget's size, pivot and colour into geometry and tint. localRect is the common base:
 * worldCorners and ResizeCollider derive from it, and drawQuad takes a rectangle in the same local
 * space through the object's transform, then the camera. Colour travels apart: finalColor folds in
 * the panels' alphas, while drawQuad uses the tint it is given unchanged.
 */
#include "engine/ui/ui_widget.h"

#include <algorithm>

#include "engine/data/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
}

UIWidget::UIWidget() : serial_(g_nextSerial++) {}

void UIWidget::setColor(Color c) {
    c.a = clamp01(c.a);
    color = c;
}

void UIWidget::setAlpha(float a) { color.a = clamp01(a); }

Color UIWidget::finalColor() const {
    Color c = color;
    // The field is public and can be written without setColor, so the range is enforced again
    // here.
    c.a = clamp01(c.a);
    // Starts at the widget's own object, so a panel there counts too: alpha 0.8 under panels of
    // 0.5 and 0.5 gives 0.2.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const UIPanel* p = o->getComponent<UIPanel>()) c.a *= clamp01(p->alpha);
    return c;
}

Rect UIWidget::localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

std::array<Vec3, 4> UIWidget::worldCorners() const {
    const Rect r = localRect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x + r.w, r.y, 0}),
            t.transformPoint({r.x + r.w, r.y + r.h, 0}), t.transformPoint({r.x, r.y + r.h, 0})};
}

UIPanel* UIWidget::panel() const { return gameObject().getComponentInParent<UIPanel>(); }
UIRoot* UIWidget::root() const { return gameObject().getComponentInParent<UIRoot>(); }

int UIWidget::panelDepth() const {
    const UIPanel* p = panel();
    return p ? p->depth : 0;
}

void UIWidget::drawQuad(DrawContext& ctx, const Camera& cam, Texture* texture, Rect r, Color tint,
                        Rect uv) const {
    const Transform& t = transform();
    const Vec2 local[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    std::array<DrawVertex, 4> v;
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = t.transformPoint({local[i].x, local[i].y, 0});
        v[static_cast<size_t>(i)] = {cam.worldToScreenPoint(world).xy(), tint, uvs[i]};
    }
    // Two triangles share the diagonal 0-2, so local and uvs must list their corners in the same
    // order.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    ctx.drawGeometryScreen(v, kQuad, texture);
}

void UIWidget::ResizeCollider() {
    BoxCollider2D* box = gameObject().getOrAddComponent<BoxCollider2D>();
    const Rect r = localRect();
    box->size = {r.w, r.h};
    // The offset is the rectangle's centre: pivot (0, 0) at 100 x 40 gives (50, 20). A later
    // change of size or pivot needs another call.
    box->offset = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Vec2 UIWidget::nativeSize(const Texture& tex) {
    const std::string& src = tex.source();
    // The length is tested first because size() - 4 is unsigned and would wrap for a shorter name.
    if (src.size() >= 4 && src.compare(src.size() - 4, 4, ".svg") == 0) return tex.size() * kPixelsPerUnit;
    return {static_cast<float>(tex.width()), static_cast<float>(tex.height())};
}

namespace {
const Registrar<UIWidget> reg("UIWidget", [](auto& t) {
    t.field("color", &UIWidget::color)
        .field("width", &UIWidget::width)
        .field("height", &UIWidget::height)
        .field("pivot", &UIWidget::pivot)
        .field("depth", &UIWidget::depth);
    t.method("MakePixelPerfect", &UIWidget::MakePixelPerfect)
        .method("ResizeCollider", &UIWidget::ResizeCollider);
});
}  // namespace

}  // namespace engine
