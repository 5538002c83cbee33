// Keeps an object of an interface at the top edge of its root's window (plus `offset` in y), so
// the advert panel's scrolled area and title bar start at the top on any screen shape.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class AdTopEdge : public engine::Component {
  public:
    float offset = 0;  // virtual pixels, added to the top edge's y

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }

  private:
    void Place();
};

}  // namespace game
