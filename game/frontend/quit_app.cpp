/*
 * Polls the back key in each update and acts by backType: ask, quit or load LevelName. Awake ties
 * the object to the scene loader, so an accepted load destroys it and the polling ends with it.
 * The dialog route has no such end and instead looks for an open ConfirmView before adding one.
 */
#include "game/frontend/quit_app.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_root.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"
#include "game/frontend/confirm_view.h"
#include "game/frontend/time_scale_guard.h"

namespace game {
namespace {
const engine::Registrar<QuitApp> reg("QuitApp", [](auto& t) {
    t.field("_BackType", &QuitApp::backType).field("LevelName", &QuitApp::LevelName);
});
}  // namespace

bool QuitApp::BackKeyHeld() {
    engine::InputSystem* in = engine::InputSystem::current();
    return in && (in->key(engine::Key::Escape) || in->key(engine::Key::Back));
}

void QuitApp::Awake() {
    TimeScaleGuard::Ensure();
    // The back key of a scene that is being left must not start a second load.
    if (App::Exists()) App::Level().AddLoadRequestListener(this, &QuitApp::OnLoadRequest);
}

void QuitApp::OnLoadRequest(const std::string&) {
    if (gameObject().activeInHierarchy()) engine::Destroy(&gameObject());
}

void QuitApp::Update() {
    if (!BackKeyHeld()) return;
    switch (backType) {
        case BackType::EXP:
            OpenConfirm();
            break;
        case BackType::Quit:
            engine::Runtime::current().requestQuit();
            break;
        case BackType::Title:
        // Both names and any number without a case of its own load LevelName.
        case BackType::Defult:
        default:
            App::Level().LoadScene(LevelName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
            break;
    }
}

void QuitApp::OpenConfirm() {
    // A held key leads here in every frame, so this test keeps it to one dialog; at 60 frames a
    // second, holding it for half a second would otherwise add about 30.
    if (engine::FindObjectOfType<ConfirmView>()) return;
    engine::UIRoot* root = engine::UIRoot::first();
    if (!root) {
        engine::Log::warning("QuitApp: no interface root for the leave confirmation");
        return;
    }
    engine::GameObject* dialog = engine::UI::addChildFromTemplate(&root->gameObject(), kConfirmTemplate);
    if (!dialog) return;  // logged by the template loader
    if (auto* view = dialog->getComponent<ConfirmView>()) view->BackLevelName = LevelName;
}

}  // namespace game
