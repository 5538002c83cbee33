// A texture stretched over the widget rectangle: an image asset (`texturePath`) or a texture made
// at run time, such as a downloaded picture (setTexture). `uvRect` picks the part shown.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UITexture : public UIWidget {
  public:
    std::string texturePath;  // asset path; ignored while a run-time texture is set
    Vec4 uvRect{0, 0, 1, 1};  // x, y, w, h in 0..1 (v = 0 at the bottom)

    void setTexture(std::shared_ptr<Texture> texture);
    Texture* texture() const;
    void MakePixelPerfect() override;
    void draw(DrawContext& ctx, const Camera& cam, Color tint) override;

  private:
    std::shared_ptr<Texture> runtime_;
    mutable std::string resolvedPath_;
    mutable std::shared_ptr<Texture> file_;
};

}  // namespace engine
