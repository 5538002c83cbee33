// A runtime with the drawing subsystem, the source tree's assets and a known screen size, plus
// helpers to build cameras and sprites and to read pixels back from PNG files.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/data/paths.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace rendertest {

// One 60 Hz step, the time each test passes to rt->frame().
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kRed = "sprites/test_square_red.svg";    // 1 x 1 world units
inline constexpr const char* kBlue = "sprites/test_circle_blue.svg";  // 2 x 2

// Channels are ints, not bytes, so near() can subtract them without wrapping and pixel() can
// return -1 for a point outside the picture.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
// Compares channel by channel with an inclusive tolerance, which absorbs the rounding of blending
// and rasterising: at 3, red 252 matches 255 and red 251 does not.
inline bool near(Rgba a, Rgba b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}
inline std::ostream& operator<<(std::ostream& o, Rgba c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A PNG read back into RGBA; pixel() takes screen coordinates (origin bottom left, y up).
class Picture {
  public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            // The loaded format depends on the file. RGBA32 puts the bytes in memory as R, G, B, A
            // on either endianness, which pixel() relies on. The conversion makes a new surface,
            // so the loaded one is freed separately. If loading or converting fails, surface_
            // stays null and ok() is false.
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba pixel(float sx, float sy) const {
        // Surface rows run from the top down, so y is flipped: in a picture 180 high, sy 0 reads
        // row 179 and sy 179 reads row 0. Fractions are cut off.
        const int x = static_cast<int>(sx), y = surface_->h - 1 - static_cast<int>(sy);
        // Alpha -1 is far from 255, so a probe that misses the picture cannot pass for an opaque
        // colour.
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {-1, -1, -1, -1};
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond 4 * w.
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

struct RenderFixture : ::testing::Test {
    // The process id keeps test programs running side by side out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dd_render_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        engine::Paths::setAssets(std::string(DD_SOURCE_DIR) + "/assets");
        // A small screen, set before the runtime is built. TearDown puts 1334 x 750 back, so that
        // later tests in the process don't inherit this one.
        engine::Screen::setSize(320, 180);
        engine::Textures::setSvgRasterScale(1);
        engine::Textures::clear();
        rt = std::make_unique<engine::Runtime>();
        engine::installRender(*rt);
    }
    void TearDown() override {
        // The runtime goes first, so the render system and objects it holds are gone before the
        // textures are cleared.
        rt.reset();
        engine::Textures::clear();
        engine::Screen::setSize(1334, 750);
        std::filesystem::remove_all(dir);
    }
    engine::RenderSystem& render() { return *rt->subsystem<engine::RenderSystem>(); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // The default position looks at the z = 0 plane, where the tests place their sprites, from 10
    // units away. The opaque black background is the colour they expect wherever nothing is drawn.
    static engine::Camera* makeCamera(engine::Vec3 pos = {0, 0, -10}, bool ortho = true, float fov = 60) {
        engine::GameObject* o = engine::CreateObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition(pos);
        auto* cam = o->addComponent<engine::Camera>();
        cam->orthographic = ortho;
        cam->fieldOfView = fov;
        cam->backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    // Scale applies to x and y only: kRed, 1 x 1, covers 2 x 2 world units at scale 2. An empty
    // sprite path suits a caller that sets a texture itself.
    static engine::SpriteRenderer* makeSprite(const std::string& name, const std::string& sprite,
                                              engine::Vec3 pos, float scale = 1) {
        engine::GameObject* o = engine::CreateObject(name);
        o->transform().setPosition(pos);
        o->transform().setLocalScale({scale, scale, 1});
        auto* r = o->addComponent<engine::SpriteRenderer>();
        r->setSprite(sprite);
        return r;
    }
};

}  // namespace rendertest
