// A developer grid of scene buttons: `rowNumber` rows (at most three) of as many buttons as
// `row1Scenes` has keys, spread evenly over the screen. A row list shorter than the first row
// leaves its missing buttons out.
#pragma once
#include <string>
#include <vector>

#include "engine/debug/dev_gui.h"
#include "engine/debug/dev_panel.h"

namespace game {

class TitleSceneSelecter : public engine::DevPanel {
  public:
    int32_t rowNumber = 1;
    std::vector<std::string> row1Scenes, row2Scenes, row3Scenes;
    float width = 160, height = 60;
    engine::DevStyle _style;
    float rowStep = 0, columnStep = 0;

    struct Button {
        engine::Rect rect;  // screen pixels, origin bottom left
        std::string scene;
    };
    // The buttons drawn now.
    std::vector<Button> Buttons() const;
    static void Press(const std::string& scene);

    void Start() override;
    void OnDevGui() override;
};

}  // namespace game
