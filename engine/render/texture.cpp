#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/platform/picture_decode.h"
#include "engine/render/svg_header.h"

namespace engine {

namespace {

uint64_t g_deviceGeneration = 1;
constexpr int kMaxRasterSide = 4096;

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

// ---- Texture ----

std::shared_ptr<Texture> Texture::create(int w, int h, Color fill, float pixelsPerUnit) {
    w = std::clamp(w, 1, Textures::kMaxSide);
    h = std::clamp(h, 1, Textures::kMaxSide);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::error(std::string("texture: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    auto t = fromSurface(s, pixelsPerUnit);
    t->fill(fill);
    return t;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, float pixelsPerUnit) {
    surface = toRgba(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->adopt(surface);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
    t->worldSize_ = {t->width_ / ppu, t->height_ / ppu};
    return t;
}

std::shared_ptr<Texture> Texture::deferred(int w, int h, Vec2 worldSize, Loader load, std::string source) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->worldSize_ = worldSize;
    t->loader_ = std::move(load);
    t->source_ = std::move(source);
    return t;
}

Texture::~Texture() {
    if (device_ && deviceGeneration_ == g_deviceGeneration) SDL_DestroyTexture(device_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::adopt(SDL_Surface* s) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    width_ = s->w;
    height_ = s->h;
    dirty_ = true;
}

SDL_Surface* Texture::surface() {
    if (!surface_ && loader_ && !loadFailed_) {
        SDL_Surface* s = toRgba(loader_());
        if (s) {
            adopt(s);  // the world size stays what the source declared
        } else {
            loadFailed_ = true;
            Log::error("texture: cannot decode '" + source_ + "': " + IMG_GetError());
        }
        loader_ = nullptr;
    }
    return surface_;
}

Color Texture::getPixel(int x, int y) {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    Uint8* p = static_cast<Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Texture::fill(Color c) {
    SDL_Surface* s = surface();
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)));
    dirty_ = true;
}

SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    SDL_Surface* s = surface();
    if (!s) return nullptr;
    if (device_ && (deviceGeneration_ != g_deviceGeneration || deviceOwner_ != renderer)) {
        if (deviceGeneration_ == g_deviceGeneration) SDL_DestroyTexture(device_);
        device_ = nullptr;
    }
    if (!device_) {
        device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (!device_) {
            Log::error(std::string("texture: cannot upload '") + source_ + "': " + SDL_GetError());
            return nullptr;
        }
        deviceOwner_ = renderer;
        deviceGeneration_ = g_deviceGeneration;
        SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_SetTextureScaleMode(device_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_UpdateTexture(device_, nullptr, s->pixels, s->pitch);
        dirty_ = false;
    }
    return device_;
}

void Texture::deviceLost() { ++g_deviceGeneration; }

// ---- cache ----

namespace Textures {

namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
    return c;
}
float g_svgScale = 1;

// Raster size for an SVG of natural size `native` at the current raster scale.
SDL_Point svgRasterSize(Vec2 native) {
    const float scale = std::min({g_svgScale, kMaxRasterSide / native.x, kMaxRasterSide / native.y});
    return {std::max(1, static_cast<int>(std::ceil(native.x * scale))),
            std::max(1, static_cast<int>(std::ceil(native.y * scale)))};
}

std::shared_ptr<Texture> loadSvg(const std::string& file, std::string text) {
    std::optional<Vec2> native = SvgHeader::size(text);
    if (!native) {
        // Sizes in other units: let the decoder tell the natural size.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        return Texture::fromSurface(s, kPixelsPerUnit);
    }
    // Rasterised on first use, at the scale in force then.
    const SDL_Point guess = svgRasterSize(*native);
    auto loader = [text = std::move(text), n = *native]() -> SDL_Surface* {
        const SDL_Point px = svgRasterSize(n);
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, px.x, px.y);
        SDL_RWclose(rw);
        return s;
    };
    return Texture::deferred(guess.x, guess.y, *native / kPixelsPerUnit, std::move(loader), file);
}

}  // namespace

std::string resolve(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return Paths::assets() + "/" + path;
}

std::shared_ptr<Texture> get(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string file = resolve(path);
    auto& c = cache();
    if (auto it = c.find(file); it != c.end()) return it->second;
    std::shared_ptr<Texture> t;
    std::string bytes;
    if (!Paths::readFile(file, bytes)) {
        Log::error("texture not found: " + path);
    } else if (SvgHeader::isSvg(bytes)) {
        t = loadSvg(file, std::move(bytes));
        if (!t) Log::error("texture: cannot decode '" + path + "': " + IMG_GetError());
    } else {
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        t = Texture::fromSurface(s, kPixelsPerUnit);
        if (!t) Log::error("texture: cannot decode '" + path + "': " + IMG_GetError());
    }
    c.emplace(file, t);
    return t;
}

std::shared_ptr<Texture> fromPicture(const DecodedPicture& p, float pixelsPerUnit) {
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<size_t>(p.width) * p.height * 4) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < p.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    &p.rgba[static_cast<size_t>(y) * p.width * 4], static_cast<size_t>(p.width) * 4);
    return Texture::fromSurface(s, pixelsPerUnit);
}

std::shared_ptr<Texture> fromBytes(const std::vector<uint8_t>& bytes, float pixelsPerUnit) {
    std::string error;
    std::optional<DecodedPicture> p = decodePicture(bytes, &error);
    if (!p) {
        Log::warning("texture: " + error);
        return nullptr;
    }
    return fromPicture(*p, pixelsPerUnit);
}

std::shared_ptr<Texture> fromBytes(std::string_view bytes, float pixelsPerUnit) {
    return fromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), pixelsPerUnit);
}

void setSvgRasterScale(float scale) { g_svgScale = std::clamp(scale, 0.05f, 8.0f); }
float svgRasterScale() { return g_svgScale; }
void clear() { cache().clear(); }

}  // namespace Textures

}  // namespace engine
