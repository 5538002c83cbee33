// Fits the advert panel's scrolled area to the screen: in an interface 1024 virtual pixels wide,
// the clip rectangle covers the screen below the title bar (m_TitleHeight). The area sits at the
// top edge of the screen (AdTopEdge), so the content's origin is the top of the window.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class FixAdView : public engine::Component {
  public:
    static constexpr float kVirtualWidth = 1024;

    float m_TitleHeight = 60;

    // (x, y, width, height) of the clip rectangle for a screen of that size in pixels.
    static engine::Vec4 ClipRect(float screenWidth, float screenHeight, float titleHeight);

    void Start() override;
};

}  // namespace game
