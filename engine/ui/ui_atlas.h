// Atlases: an asset assets/atlases/<name>.json naming sprites in atlas order, each an image file
// of the assets (SVG or PNG):
//   { "sprites": [ { "name": "btn_play", "file": "sprites/ui/btn_play.svg" }, ... ] }
// Sprites are looked up by name; names are unique. Atlases are cached by name.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

class Texture;

class UIAtlas {
  public:
    struct Sprite {
        std::string name;
        std::string file;  // asset path of the image
    };

    // The atlas of that name (cached), or null with one logged error when missing or malformed.
    static std::shared_ptr<const UIAtlas> get(const std::string& name);
    // An atlas from a parsed document; null with the reason in `error`.
    static std::shared_ptr<UIAtlas> parse(const Json& doc, const std::string& name, std::string& error);
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }  // atlas order
    const Sprite* find(std::string_view spriteName) const;
    // The sprite's image (from the texture cache), or null.
    std::shared_ptr<Texture> texture(std::string_view spriteName) const;

  private:
    std::string name_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine
