// Base of the end-scene and recycling managers: the end-of-level analytics event, the
// celebration with every sound then playing turned down to a quarter (never turned back up),
// click feedback, the idle-hint routine and the removal of a hint's content. It loads no scene.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/levelbase/scene_manager_common.h"

namespace game {

class UI_Cheer;

class BaseSceneEndManager : public SceneManagerCommon {
  public:
    static constexpr float kDuckVolume = 0.25f;

    engine::Handle<UI_Cheer> m_endUI;
    std::string nextSceneName;

    // Every sound source under "Audio Root" to 0.25; nothing without that object.
    void DuckAudio();

  protected:
    // DuckAudio, then the celebration (when the overlay is set).
    void ShowEndUI();
};

}  // namespace game
