// Textures edited pixel by pixel at run time: RGBA8, no mipmaps, (0, 0) at the bottom left as in
// UVs. Pixels are kept in memory; apply() hands them to the drawable texture (texture()), which
// goes to the drawing device at once when one is open, else at the next draw.
// Every access is bounds-checked: a pixel outside the image is refused through the return value
// (a brush reaching over the edge is normal); a pixel list or raw buffer of the wrong size, and
// any access to an image no longer CPU-readable, are refused and logged.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

class EditableTexture {
  public:
    // Null (and an error) when a side is outside 1..Textures::kMaxSide.
    static std::shared_ptr<EditableTexture> create(int width, int height, Color fill = Color::clear());
    // A copy of every pixel of another image (a sprite, a downloaded picture); null when it has none.
    static std::shared_ptr<EditableTexture> copyOf(Texture& source);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Clear for a pixel outside the image or an unreadable image.
    Color getPixel(int x, int y) const;
    // False (nothing written) outside the image or when no longer readable.
    bool setPixel(int x, int y, Color c);
    // Row by row from the bottom; empty when not readable.
    std::vector<Color> getPixels() const;
    // Exactly width() * height() colours, else false and nothing changes.
    bool setPixels(std::span<const Color> pixels);
    bool fill(Color c);
    // Bytes R, G, B, A per pixel, rows from the bottom, no padding (width() * height() * 4).
    std::span<uint8_t> rawData();
    std::span<const uint8_t> rawData() const;
    // Exactly width() * height() * 4 bytes, else false and nothing changes (a reload with another
    // size must never write past the image).
    bool loadRawData(std::span<const uint8_t> bytes);
    // A PNG or JPEG picture replaces the image; false on bad data (nothing changes). A new size
    // makes a new drawable texture(): whoever holds the old one must take the new one.
    bool loadImage(std::string_view bytes);

    // Hands the pixels to the drawable texture. `makeNoLongerReadable` frees the memory copy:
    // later reads and writes are refused.
    void apply(bool makeNoLongerReadable = false);
    uint64_t applyCount() const { return applies_; }
    // What renderers and materials draw (stays valid after this object is gone).
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    EditableTexture() = default;
    bool usable(const char* what) const;
    void resizeTo(int w, int h);

    int width_ = 0, height_ = 0;
    bool readable_ = true;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<Texture> texture_;
    uint64_t applies_ = 0;
};

}  // namespace engine
