#include "game/frontend/start_movie_controller.h"

#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {
namespace {
const engine::Registrar<StartMovieController> reg("StartMovieController", [](auto& t) {
    t.field("_nextLevel", &StartMovieController::_nextLevel);
    t.required("_nextLevel");
});
}  // namespace

void StartMovieController::Start() {
    App::Tool().DelayCall(*this, kMovieLength, [this] { LoadNext(); });
    // Started once, after the delay: the sound manager's release timer then runs from the real
    // start, so the whole voice is heard (restarting an already started source would cut its end).
    App::Tool().DelayCall(*this, kVoiceDelay, [] { App::Audio().Play(kVoice, false, 1, 1); });
    StartRoutine("IE_AllowSkip", IE_AllowSkip());
}

engine::Routine StartMovieController::IE_AllowSkip() {
    co_await engine::WaitForSeconds(kSkipAfter);
    m_SkipAllowed = true;
}

void StartMovieController::Update() {
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in || !in->pointerPressed() || !m_SkipAllowed) return;
    LoadNext();
    App::Audio().StopLater(kVoice, 0);
}

void StartMovieController::LoadNext() {
    App::Level().LoadScene(_nextLevel, 0, SceneLoadType::StreamFadeAsync);
}

}  // namespace game
