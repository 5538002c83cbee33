/*
 * Finds the interface root, then adds the template beneath it; a failure of either step ends in a
 * null return, so a caller must test the panel before using it.
 */
#include "game/frontend/panel_opener.h"

#include "engine/core/log.h"
#include "engine/ui/ui_root.h"
#include "game/framework/seams/interface_hooks.h"

namespace game {

engine::GameObject* OpenPanel(const std::string& templatePath) {
    engine::GameObject* root = InterfaceHooks::findInterfaceRoot();
    if (!root) {
        engine::Log::warning("no interface root for the panel \"" + templatePath + "\"");
        return nullptr;
    }
    return engine::UI::addChildFromTemplate(root, templatePath);  // a missing template is logged there
}

}  // namespace game
