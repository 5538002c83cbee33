// UTF-8 text (Chinese included) drawn `fontSize` virtual pixels high, lines broken at '\n'. The
// widget's width and height follow the text; `pivot` places it (centred by default). Text is
// rasterised at the screen's pixel size, so it stays sharp in any window.
#pragma once
#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UILabel : public UIWidget {
  public:
    std::string text;
    int fontSize = 24;  // virtual pixels

    // Size of the text in virtual pixels (also written to width and height).
    Vec2 textSize();
    void MakePixelPerfect() override { textSize(); }
    void draw(DrawContext& ctx, const Camera& cam, Color tint) override;
};

}  // namespace engine
