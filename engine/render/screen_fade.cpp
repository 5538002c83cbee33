/*
 * Draws a tinted full-screen rectangle through an overlay that calls back into this object, which
 * is why the destructor has to remove it.
 */
#include "engine/render/screen_fade.h"

namespace engine {

namespace {
RenderSystem* currentSystem() {
    return Runtime::exists() ? Runtime::current().subsystem<RenderSystem>() : nullptr;
}
}  // namespace

ScreenFade::ScreenFade(float a, Color c, int order) : alpha(a), color(c) {
    if (RenderSystem* rs = currentSystem()) {
        systemSerial_ = rs->serial();
        overlayId_ = rs->addOverlay(order, [this](DrawContext& ctx) { draw(ctx); });
    }
}

ScreenFade::~ScreenFade() {
    RenderSystem* rs = currentSystem();
    // An id counts only in the system that issued it, and the serial tells whether that system is
    // still current.
    if (rs && overlayId_ && rs->serial() == systemSerial_) rs->removeOverlay(overlayId_);
}

void ScreenFade::draw(DrawContext& ctx) const {
    const float a = clamp01(alpha) * color.a;
    if (a <= 0) return;
    ctx.drawRectScreen({0, 0, static_cast<float>(ctx.screenWidth()), static_cast<float>(ctx.screenHeight())},
                       color.withAlpha(a));
}

}  // namespace engine
