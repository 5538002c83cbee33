#include "game/frontend/splash_screen.h"

#include "engine/data/registry.h"
#include "engine/ui/tweeners.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"

namespace game {
namespace {
const engine::Registrar<SplashScreen> reg("SplashScreen",
                                          [](auto& t) { t.field("_Quil", &SplashScreen::Quil); });

struct Jingle {
    const char* clip;
    float waitAfter;  // from this clip's start to the next step
};
constexpr Jingle kJingles[] = {
    {"quillory_idea", 0.7f},      {"quillory_aha", 0.6f}, {"quillory_water", 0.5f},
    {"quillory_new_brand", 1.5f}, {"quillory_end", 0.3f},
};
constexpr float kLogoTween = 0.5f;
}  // namespace

void SplashScreen::Start() { StartRoutine("IE_Splash", IE_Splash()); }

engine::Routine SplashScreen::IE_Splash() {
    for (const Jingle& j : kJingles) {
        App::Audio().Play(j.clip, false, 1, 1);
        co_await engine::WaitForSeconds(j.waitAfter);
    }
    // The end value is the logo's world position lowered, used as a local position: the drop
    // depends on the interface root's scale, which the scene is laid out for.
    if (engine::GameObject* logo = Quil.get()) {
        engine::Vec3 end = logo->transform().position();
        end.y -= kLogoDrop;
        engine::TweenPosition::Begin(*logo, kLogoTween, end);
    }
    co_await engine::WaitForSeconds(kLogoTween);
    App::Level().LoadScene(kNextScene, kLoadDelay, SceneLoadType::StreamAsync);
}

}  // namespace game
