// The end scene of the snow-plough drive ("snowfieldend"). For now it only hands over: a short
// pause in the snow, then the recycling scene.
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene5EndManager : public BaseSceneEndManager {
public:
    static constexpr float kHandOverAfter = 2;

    void Start() override;

private:
    engine::Routine IE_HandOver();
};

}  // namespace game
