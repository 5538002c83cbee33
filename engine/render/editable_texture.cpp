/*
 * Keeps an image as RGBA8 bytes with rows from the bottom, next to a drawable texture whose
 * surface has its rows from the top. Edits change only the bytes; the drawable texture stays as it
 * was until apply() copies them across, turning the row order over. Pixel reads and writes ask
 * usable() first, so they are refused once apply() has freed the bytes. loadImage() skips that
 * test and makes such an image editable again.
 */
#include "engine/render/editable_texture.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }
bool sideOk(int s) { return s >= 1 && s <= Textures::kMaxSide; }

}  // namespace

std::shared_ptr<EditableTexture> EditableTexture::create(int width, int height, Color fill) {
    if (!sideOk(width) || !sideOk(height)) {
        Log::error("texture: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture");
        return nullptr;
    }
    std::shared_ptr<EditableTexture> t(new EditableTexture());
    t->resizeTo(width, height);
    if (!t->texture_) return nullptr;
    // Fills only the bytes, so a new image needs an apply() before its colour reaches the drawable
    // texture.
    t->fill(fill);
    return t;
}

std::shared_ptr<EditableTexture> EditableTexture::copyOf(Texture& source) {
    SDL_Surface* s = source.surface();  // RGBA32, rows from the top
    if (!s || !sideOk(s->w) || !sideOk(s->h)) {
        Log::error("texture: nothing to copy from '" + source.source() + "'");
        return nullptr;
    }
    auto t = create(s->w, s->h);
    if (!t) return nullptr;
    const size_t row = static_cast<size_t>(s->w) * 4;
    // Surface rows may be padded, so the source steps by pitch while each copy takes only the
    // pixel bytes. Row order is turned over: with 4 rows, y = 0 reads surface row 3.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(t->pixels_.data() + row * y,
                    static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch, row);
    return t;
}

void EditableTexture::resizeTo(int w, int h) {
    width_ = w;
    height_ = h;
    pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
    texture_ = Texture::create(w, h);
    if (texture_) texture_->smooth = false;
}

bool EditableTexture::usable(const char* what) const {
    if (readable_) return true;
    Log::error(std::string("texture: ") + what + " refused: the texture is no longer readable");
    return false;
}

Color EditableTexture::getPixel(int x, int y) const {
    // Must come before contains(): freeing the bytes leaves width_ and height_ as they were, so
    // the bounds test alone would let a read into an empty buffer.
    if (!usable("GetPixel")) return Color::clear();
    if (!contains(x, y)) return Color::clear();
    // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool EditableTexture::setPixel(int x, int y, Color c) {
    if (!usable("SetPixel")) return false;
    if (!contains(x, y)) return false;  // a brush reaching over the edge: nothing to write
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    return true;
}

std::vector<Color> EditableTexture::getPixels() const {
    std::vector<Color> out;
    if (!usable("GetPixels")) return out;
    out.reserve(pixels_.size() / 4);
    for (size_t i = 0; i < pixels_.size(); i += 4)
        out.push_back(
            {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f});
    return out;
}

bool EditableTexture::setPixels(std::span<const Color> pixels) {
    if (!usable("SetPixels")) return false;
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::error("texture: SetPixels got " + std::to_string(pixels.size()) + " colours for " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint8_t* p = pixels_.data() + i * 4;
        p[0] = toByte(pixels[i].r), p[1] = toByte(pixels[i].g), p[2] = toByte(pixels[i].b),
        p[3] = toByte(pixels[i].a);
    }
    return true;
}

bool EditableTexture::fill(Color c) {
    if (!usable("Fill")) return false;
    const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(pixels_.data() + i, px, 4);
    return true;
}

// The span points into pixels_, so it must not be used after loadImage() replaces that buffer or
// apply(true) frees it.
std::span<uint8_t> EditableTexture::rawData() {
    if (!usable("raw data")) return {};
    return pixels_;
}

std::span<const uint8_t> EditableTexture::rawData() const {
    if (!usable("raw data")) return {};
    return pixels_;
}

bool EditableTexture::loadRawData(std::span<const uint8_t> bytes) {
    if (!usable("LoadRawTextureData")) return false;
    if (bytes.size() != pixels_.size()) {
        Log::error("texture: raw data of " + std::to_string(bytes.size()) + " bytes does not fit " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " RGBA8 (" +
                   std::to_string(pixels_.size()) + " bytes)");
        return false;
    }
    std::memcpy(pixels_.data(), bytes.data(), bytes.size());
    return true;
}

bool EditableTexture::loadImage(std::string_view bytes) {
    std::shared_ptr<Texture> decoded = Textures::fromBytes(bytes);
    if (!decoded) return false;
    auto copy = copyOf(*decoded);
    if (!copy) return false;
    // Compared before the size is overwritten. At equal size the drawable texture stays, so its
    // holders need no new pointer, but it shows the old picture until apply().
    const bool sameSize = copy->width_ == width_ && copy->height_ == height_ && texture_;
    width_ = copy->width_;
    height_ = copy->height_;
    pixels_ = std::move(copy->pixels_);
    if (!sameSize) texture_ = std::move(copy->texture_);
    readable_ = true;
    return true;
}

void EditableTexture::apply(bool makeNoLongerReadable) {
    if (!readable_ || !texture_) return;  // the last upload stands
    SDL_Surface* s = texture_->surface();
    // The row copy below uses width_ and height_ for both buffers, so the surface must match them
    // exactly.
    if (!s || s->w != width_ || s->h != height_) return;
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + (height_ - 1 - y) * s->pitch, pixels_.data() + row * y,
                    row);
    texture_->apply();
    ++applies_;
    if (Runtime::exists())
        if (auto* rs = Runtime::current().subsystem<RenderSystem>(); rs && rs->sdlRenderer())
            texture_->deviceTexture(rs->sdlRenderer());
    if (makeNoLongerReadable) {
        readable_ = false;
        // clear() alone keeps the capacity; shrink_to_fit() asks for the memory back.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine
