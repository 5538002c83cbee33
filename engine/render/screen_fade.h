// A full-screen rectangle drawn over everything (scene and interface): the white flash and fade.
// Lives as an overlay of the current runtime's render system while this object exists.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_system.h"

namespace engine {

class ScreenFade {
  public:
    explicit ScreenFade(float alpha = 0, Color color = Color::white(),
                        int order = RenderSystem::kOverlayFade);
    ~ScreenFade();
    ScreenFade(const ScreenFade&) = delete;
    ScreenFade& operator=(const ScreenFade&) = delete;

    float alpha;  // 0 draws nothing, 1 covers the screen
    Color color;  // its own alpha is multiplied by `alpha`

    // Draws the rectangle (the overlay calls this; usable from other overlays too).
    void draw(DrawContext& ctx) const;
    bool attached() const { return overlayId_ != 0; }

  private:
    uint64_t systemSerial_ = 0;
    int overlayId_ = 0;
};

}  // namespace engine
