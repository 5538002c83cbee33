// A panel groups the widgets under it: its depth orders them against other panels, its alpha
// fades them all, and with clipping on only the part of them inside its clip rectangle is drawn
// and can be hit.
#pragma once
#include "engine/core/game_object.h"

namespace engine {

class Camera;

class UIPanel : public Component {
  public:
    int depth = 0;
    float alpha = 1;
    bool clipping = false;
    Vec2 clipCenter{};  // in the panel's local space, virtual pixels
    Vec2 clipSize{100, 100};

    // True when a world (interface) point is inside the clip rectangle, or clipping is off.
    bool contains(Vec3 world) const;
    // The clip rectangle on the screen (pixels, y up; the bounds when rotated).
    Rect clipScreenRect(const Camera& cam) const;
};

}  // namespace engine
