// A cursor moving along a SplinePath at a constant speed in curve distance per second (scaled
// time, in Update), optionally carrying its object along. At the end it stops, wraps to the
// start or turns back.
#pragma once
#include <array>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/render/paths/spline_path.h"

namespace engine {

enum class CursorEnd { Stop, Loop, PingPong };
template <>
struct EnumNames<CursorEnd> {
    static constexpr std::array names{"Stop", "Loop", "PingPong"};
};

class SplineCursor : public Component {
  public:
    Handle<SplinePath> spline;  // none: the SplinePath on this object or its parents
    float speed = 1;            // curve distance per second; may be changed at any time
    float distance = 0;         // how far along the curve the cursor is
    CursorEnd endMode = CursorEnd::Stop;
    bool moveObject = true;  // sets this object's world position each frame (not when the
                             // curve is on this object itself: it would move with it)

    SplinePath* path() const;
    // The cursor's world position (this object's position when there is no path).
    Vec3 position() const;
    // distance / length, 0 for a degenerate path.
    float fraction() const;
    void setFraction(float f);
    // Moves the cursor by `dt` seconds of travel now (Update does this every frame).
    void advance(float dt);
    bool atEnd() const;

    void Update() override;

  private:
    float direction_ = 1;
};

}  // namespace engine
