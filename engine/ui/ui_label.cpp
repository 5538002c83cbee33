/*
 * Measures and draws a label by rasterising its text at screen resolution and dividing the pixel
 * result back into virtual pixels. Measuring and drawing share one raster size and scale, and both
 * write width and height, so the widget rectangle follows the text.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 512;

// Screen pixels per virtual pixel of the label's root (1 without a root).
float screenScale(const UILabel& l) {
    const UIRoot* r = l.root();
    const float adj = r ? r->pixelSizeAdjustment() : 1.0f;
    // A root with a reference height of 0 gives an adjustment of 0, which must not be divided by.
    return adj > 0 ? 1.0f / adj : 1.0f;
}

int rasterSize(const UILabel& l) {
    // For example, fontSize 24 at a scale of 1.6 is 38.4, rasterised at 38 pixels.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(l.fontSize) * screenScale(l))), 1,
                      kMaxPixelSize);
}
}  // namespace

Vec2 UILabel::textSize() {
    if (text.empty() || fontSize <= 0) {
        width = height = 0;
        return {};
    }
    const Vec2 px = Text::measure(text, rasterSize(*this)) / screenScale(*this);
    width = px.x;
    height = px.y;
    return px;
}

void UILabel::draw(DrawContext& ctx, const Camera& cam, Color tint) {
    if (text.empty() || fontSize <= 0) return;
    std::shared_ptr<Texture> img = Text::render(text, rasterSize(*this));
    if (!img) return;
    const float s = screenScale(*this);
    // The size is updated before localRect() is taken, so the quad fits the text of this frame.
    width = static_cast<float>(img->width()) / s;
    height = static_cast<float>(img->height()) / s;
    drawQuad(ctx, cam, img.get(), localRect(), tint);
}

namespace {
const Registrar<UILabel> reg("UILabel", [](auto& t) {
    t.template base<UIWidget>();
    t.field("text", &UILabel::text).field("fontSize", &UILabel::fontSize);
});
}  // namespace

}  // namespace engine
