/*
 * Lays out a grid of scene buttons and loads the scene of the one pressed. Start works out the
 * spacing from the screen size, Buttons turns it into rectangles with scene names, and OnDevGui
 * draws these and passes a pressed name to Press. Start must come first, since both steps are 0
 * until then.
 */
#include "game/framework/devtools/title_scene_selecter.h"

#include "engine/data/registry.h"
#include "engine/render/screen.h"
#include "game/framework/devtools/dev_mode.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

// Dividing by one more than the count leaves a margin at both ends: four scenes on a width of 1000
// give a step of 200 and centres at 200, 400, 600 and 800. The steps are not worked out again if
// the screen size or the lists change later.
void TitleSceneSelecter::Start() {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    rowStep = h / static_cast<float>(rowNumber + 1);
    columnStep = w / static_cast<float>(row1Scenes.size() + 1);
}

std::vector<TitleSceneSelecter::Button> TitleSceneSelecter::Buttons() const {
    std::vector<Button> out;
    const float h = static_cast<float>(engine::Screen::height());
    const std::vector<std::string>* rows[] = {&row1Scenes, &row2Scenes, &row3Scenes};
    // Capped at 3, the number of lists. The spacing still follows rowNumber, so 5 would fill only
    // the upper three of five rows. Names beyond the length of row1Scenes in the other lists get
    // no button.
    for (int i = 0; i < rowNumber && i < 3; ++i)
        for (size_t j = 0; j < row1Scenes.size(); ++j) {
            const std::vector<std::string>& row = *rows[i];
            if (j >= row.size()) continue;  // a shorter list: no button there
            const float cx = columnStep * static_cast<float>(j + 1), cy = rowStep * static_cast<float>(i + 1);
            // Converts a centre measured from the top into a bottom-left corner: centre (400, 200)
            // on a height of 600 with a 160 x 60 button gives x = 320 and y = 370.
            out.push_back({{cx - width / 2, h - cy - height / 2, width, height}, row[j]});
        }
    return out;
}

void TitleSceneSelecter::Press(const std::string& scene) {
    App::Level().LoadScene(scene, 0, SceneLoadType::LoadingStreamFadeAsync);
}

void TitleSceneSelecter::OnDevGui() {
    if (!DevMode::active()) return;
    // The list is built anew for each call and lives until the loop ends, so b.scene stays valid
    // while Press runs.
    for (const Button& b : Buttons())
        if (engine::DevGui::button(b.rect, b.scene, _style)) Press(b.scene);
}

namespace {
// rowStep and columnStep are not fields here because Start derives them.
const engine::Registrar<TitleSceneSelecter> reg("TitleSceneSelecter", [](auto& t) {
    t.field("rowNumber", &TitleSceneSelecter::rowNumber)
        .field("row1Scenes", &TitleSceneSelecter::row1Scenes)
        .field("row2Scenes", &TitleSceneSelecter::row2Scenes)
        .field("row3Scenes", &TitleSceneSelecter::row3Scenes)
        .field("width", &TitleSceneSelecter::width)
        .field("height", &TitleSceneSelecter::height);
});
}  // namespace

}  // namespace game
