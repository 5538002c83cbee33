// Base of the level managers (one per drive scene): the end-of-level analytics event, the driver
// reference, the left start wall fitted to the screen's aspect, tapped scenery (OnClickObject),
// click feedback, the switch from level music to the win tune, the idle-hint routine and the
// removal of a hint's content. The derived manager does everything else.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/levelbase/scene_manager_common.h"
#include "game/framework/seams/late_ref.h"

namespace game {

class DinoSkelController;
template <>
struct LateRefName<DinoSkelController> {
    static constexpr const char* name = "DinoSkelController";
};

class BaseSceneManager : public SceneManagerCommon {
  public:
    static constexpr float kReferenceAspect = 1.3333334f;
    static constexpr const char* kDinoName = "Xunmenglong";

    LateRef<DinoSkelController> player;
    engine::Handle<engine::GameObject> startCubewall;

    // Derived managers with a creation step of their own call this one first.
    void Awake() override;

    virtual void OnClickObject(engine::GameObject& obj) = 0;

    void StopMusicAndPlayWin();

  protected:
    // The dinosaur answers a tap with its own sound.
    std::string ClickSound(const engine::GameObject& target) const override;

  private:
    void FitStartWall();
};

}  // namespace game
