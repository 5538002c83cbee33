/*
 * Sets the clip rectangle of the panel on its own object once, at Start, from the screen size in
 * pixels and the title height in virtual pixels.
 */
#include "game/ads/fix_ad_view.h"

#include <algorithm>

#include "engine/data/registry.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_panel.h"

namespace game {
namespace {
const engine::Registrar<FixAdView> reg("FixAdView",
                                       [](auto& t) { t.field("m_TitleHeight", &FixAdView::m_TitleHeight); });
}  // namespace

engine::Vec4 FixAdView::ClipRect(float screenWidth, float screenHeight, float titleHeight) {
    // Pixels become virtual units by width: 2048 x 1536 gives h = 768, and a title of 60 gives
    // centre y -414 and height 708, so the window runs from -60 down to -768. The divisor is at
    // least 1, which avoids dividing by zero.
    const float h = screenHeight * kVirtualWidth / std::max(screenWidth, 1.0f);
    return {0, -h / 2 - titleHeight / 2, 2000, h - titleHeight};
}

void FixAdView::Start() {
    const auto w = static_cast<float>(engine::Screen::width()),
               hpx = static_cast<float>(engine::Screen::height());
    const engine::Vec4 r = ClipRect(w, hpx, m_TitleHeight);
    if (auto* panel = gameObject().getComponent<engine::UIPanel>()) {
        panel->clipping = true;
        panel->clipCenter = {r.x, r.y};
        panel->clipSize = {r.z, r.w};
    }
}

}  // namespace game
