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

class BaseSceneEndManager : public engine::Component {
public:
    static constexpr float kDuckVolume = 0.25f;

    std::string analyticSceneName;
    engine::Handle<UI_Cheer> m_endUI;
    std::string nextSceneName;

    // Every sound source under "Audio Root" to 0.25; nothing without that object.
    void DuckAudio();
    void PlayClickFeedback(engine::GameObject& target);
    void PlayClickFeedback(engine::GameObject& target, float scale);

    float idleTimeNow() const { return idleTime; }

protected:
    void LogEndAnalytics();
    // DuckAudio, then the celebration (when the overlay is set).
    void ShowEndUI();
    engine::Routine IE_IdleHint(engine::GameObject& guide, float seconds);
    template <class T>
    void RemoveFingerGuide(engine::GameObject& guide) {
        SceneManagerCommon::RemoveFingerGuide<T>(guide, hintEnabled, hintVisible);
    }

    bool hintEnabled = true;
    bool hintVisible = true;

private:
    float idleTime = 0;
};

}  // namespace game
