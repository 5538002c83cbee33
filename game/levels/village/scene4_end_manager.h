// End manager of the "village" level. Only its class-wide conveyor flag exists so far: the loose
// parts of the scrap-car press write it.
#pragma once
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene4EndManager : public BaseSceneEndManager {
public:
    // A loose part rests on a conveyor and is pushed along it. False at program start.
    static inline bool objectOnChuansongdai = false;
};

}  // namespace game
