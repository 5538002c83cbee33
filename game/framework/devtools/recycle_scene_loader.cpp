/*
 * Counts pointer presses to toggle a grid of buttons, and loads the scene of the button pressed.
 * Update flips the shared showMenu, OnDevGui draws the grid while it is set, and Press turns a
 * column and row into a load request. Each of the three callbacks checks developer mode for
 * itself.
 */
#include "game/framework/devtools/recycle_scene_loader.h"

#include <string>

#include "engine/data/registry.h"
#include "engine/debug/debug_fonts.h"
#include "engine/debug/dev_gui.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/framework/devtools/dev_mode.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

bool RecycleSceneLoader::showMenu = false;

// Rows are laid out from the top and then flipped to a bottom-left origin. On a 1000 x 600 screen,
// column 1, row 1 gives w = 190, x = 200, top = 70 and y = 600 - 70 - 60 = 470.
engine::Rect RecycleSceneLoader::CellRect(int column, int row, float screenW, float screenH) {
    const float w = screenW / kColumns - 10, h = 60;
    const float x = static_cast<float>(column) * screenW / kColumns, top = static_cast<float>(row) * 70;
    return {x, screenH - top - h, w, h};
}

void RecycleSceneLoader::Press(int column, int row) {
    // Checked before the casts to size_t, which would turn a negative index into a huge one.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
    const Cell& cell = kCells[static_cast<size_t>(column)][static_cast<size_t>(row)];
    App::Level().LoadScene(std::string(cell.scene), 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

void RecycleSceneLoader::Awake() {
    if (!DevMode::active()) return;
    // Captions beyond the font's common set get their glyphs too.
    for (const auto& column : kCells)
        for (const Cell& cell : column) engine::DebugFonts::require(cell.caption);
}

void RecycleSceneLoader::Update() {
    if (!DevMode::active()) return;
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in || !in->pointerPressed()) return;
    // The count belongs to this instance, while showMenu is shared, so two instances would each
    // flip the same menu on their own twentieth press.
    if (++pressCount >= kPressesToToggle) {
        showMenu = !showMenu;
        pressCount = 0;
    }
}

void RecycleSceneLoader::OnDevGui() {
    if (!showMenu || !DevMode::active()) return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const Cell& cell = kCells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (engine::DevGui::button(CellRect(c, r, w, h), cell.caption)) Press(c, r);
        }
}

namespace {
const engine::Registrar<RecycleSceneLoader> reg("RecycleSceneLoader");
}  // namespace

}  // namespace game
