/*
 * Turns the scene's sounds down and then starts the celebration on the end overlay, which plays by
 * itself from there.
 */
#include "game/framework/levelbase/base_scene_end_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/framework/levelbase/ui_cheer.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

void BaseSceneEndManager::DuckAudio() {
    engine::GameObject* root = MgrAudio::AudioRoot();
    if (!root) return;  // no sound played in this scene yet
    // Looks at direct children only. The volume is set, not multiplied, so sources at 1 and at 0.5
    // both end at 0.25.
    for (auto& child : root->children())
        if (auto* source = child->getComponent<engine::AudioSource>()) source->setVolume(kDuckVolume);
}

void BaseSceneEndManager::ShowEndUI() {
    // Comes first so that the sounds started by the cheer are not turned down with the rest. It
    // also runs when no overlay is set.
    DuckAudio();
    if (m_endUI)
        m_endUI->PlayCheer();
    else
        engine::Log::error("BaseSceneEndManager on '" + gameObject().name() +
                           "': no m_endUI to celebrate with");
}

namespace {
const engine::Registrar<BaseSceneEndManager> reg("BaseSceneEndManager", [](auto& t) {
    t.field("analyticSceneName", &BaseSceneEndManager::analyticSceneName)
        .field("m_endUI", &BaseSceneEndManager::m_endUI)
        .field("nextSceneName", &BaseSceneEndManager::nextSceneName);
    t.method("DuckAudio", &BaseSceneEndManager::DuckAudio);
});
}

}  // namespace game
