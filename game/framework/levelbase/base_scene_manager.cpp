/*
 * Fits the start wall to the view, picks tap sounds and changes the music at a win. The wall is
 * handled once, from Awake; ClickSound is called back by the shared click feedback;
 * StopMusicAndPlayWin stands alone and is registered by name.
 */
#include "game/framework/levelbase/base_scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

void BaseSceneManager::Awake() {
    idleTime = static_cast<float>(engine::Time::time());
    FitStartWall();
}

void BaseSceneManager::FitStartWall() {
    engine::Camera* cam = engine::Camera::main();
    if (!startCubewall || !cam) {
        engine::Log::error("BaseSceneManager on '" + gameObject().name() +
                           "': " + (startCubewall ? "no main camera" : "no startCubewall") +
                           "; start wall not fitted");
        return;
    }
    engine::Transform& wall = startCubewall->transform();
    engine::Vec3 p = wall.position();
    // Half the width of an orthographic view is aspect times size, so the wall moves by the change
    // in half width. At aspect 1.778 and size 5 it goes about 2.22 to the left; below 4:3 it goes
    // right. The shift adds to the current position, so a second call would move the wall again.
    p.x += -(cam->aspect() - kReferenceAspect) * cam->orthographicSize;
    wall.setPosition(p);
}

// Used by PlayClickFeedback without a scale; the overload with a scale plays a random sound and
// does not ask here.
std::string BaseSceneManager::ClickSound(const engine::GameObject& target) const {
    return target.name() == kDinoName ? "click_dino" : RandomClickThing();
}

void BaseSceneManager::StopMusicAndPlayWin() {
    MgrAudio& audio = App::Audio();
    // Does not look up which track is playing but asks for all five to stop; a level track with
    // another name must be added here.
    for (const char* name : {"bgm", "bgm_choice", "bgm_level1", "bgm_level2", "bgm_level3"})
        audio.StopLater(name, 0, false);
    audio.Play("music_win", false, 1, 1);
}

namespace {
const engine::Registrar<BaseSceneManager> reg("BaseSceneManager", [](auto& t) {
    t.field("analyticSceneName", &BaseSceneManager::analyticSceneName)
        .field("player", &BaseSceneManager::player)
        .field("startCubewall", &BaseSceneManager::startCubewall);
    t.method("StopMusicAndPlayWin", &BaseSceneManager::StopMusicAndPlayWin);
});
}

}  // namespace game
