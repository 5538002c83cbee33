// The loader a level drives by itself: finger steering is off from the first frame, and it tells
// its level when it has left the screen.
#pragma once
#include "game/vehicles/base_lvdai_che_controller.h"

namespace game {

class ChancheController : public BaseLvdaiCheController {
  public:
    engine::Event<> onBecameInvisibleAction;

    void Start() override;
    void OnBecameInvisible() override;
};

}  // namespace game
