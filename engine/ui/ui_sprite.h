// A sprite of an atlas, by name, stretched over the widget rectangle.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UIAtlas;

class UISprite : public UIWidget {
  public:
    std::string atlas;       // atlas name (assets/atlases/<atlas>.json)
    std::string spriteName;  // may change at any time; the image follows

    // The image drawn now, or null (unknown atlas or sprite).
    Texture* texture() const;
    void MakePixelPerfect() override;
    void draw(DrawContext& ctx, const Camera& cam, Color tint) override;

  private:
    mutable std::string resolvedAtlas_, resolvedName_;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace engine
