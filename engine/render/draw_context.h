// What renderers and overlays draw through: world drawing in the current camera's projection
// (sprites as quads, triangle meshes, thick lines) and screen drawing in pixels (origin bottom
// left, y up) for overlays and the interface toolkit. Scratch buffers are reused between calls.
#pragma once
#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class SpanRaster;
class Texture;

// UVs run 0..1 with v = 0 at the bottom of the texture.
struct DrawVertex {
    Vec2 position;  // world units (world calls) or pixels, y up (screen calls)
    Color color = Color::white();
    Vec2 uv{};
};

// A raster a draw would copy a texture from: its size and mirroring.
struct RasterWish {
    Texture* texture;
    int w, h;
    bool flipX, flipY;
};

class DrawContext {
  public:
    DrawContext(SDL_Renderer* renderer, int screenWidth, int screenHeight);
    // Starts a new frame on (possibly another) target, keeping the scratch buffers. `frame` counts
    // drawn frames (textures keep the sizes they are drawn at in frames running). `softTarget`: the
    // surface a software renderer draws into, unscaled, for blitting pictures onto it directly.
    void begin(SDL_Renderer* renderer, int screenWidth, int screenHeight, uint64_t frame = 0,
               SDL_Surface* softTarget = nullptr);

    // A frame that draws nothing: the pictures world calls would copy from rasters are listed in
    // `wishes` instead (what a scene's first frame needs, made ahead of it).
    void beginPlan(int screenWidth, int screenHeight, std::vector<RasterWish>* wishes);

    // The SDL renderer, for drawing past this context (a fill still waiting is done first).
    SDL_Renderer* sdl() {
        flushFill();
        return renderer_;
    }
    // Fills `pixels` (SDL's y down) with an opaque colour before whatever is drawn next, or not at
    // all when that is an opaque picture covering it.
    void fillLater(SDL_Rect pixels, Color color);
    void flushFill();
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // The camera world drawing goes through (null: world calls draw nothing).
    const Camera* camera() const { return camera_; }
    void setCamera(const Camera* cam);
    // World z of the plane that 2D world points lie in (set to each renderer's plane before it draws).
    float planeZ() const { return planeZ_; }
    void setPlaneZ(float z) { planeZ_ = z; }
    // World point in the current plane -> screen pixels (y up).
    Vec2 worldToScreen(Vec2 world) const;
    // Screen pixels per world unit at the current plane (for sizes that must look the same everywhere).
    float pixelsPerUnit() const;

    // ---- world drawing ----
    // A textured quad with corners bottom-left, bottom-right, top-right, top-left; `uv` picks the
    // part of the texture (x, y, w, h in 0..1). A null texture draws a flat quad of `color`.
    void drawSprite(Texture* texture, const std::array<Vec2, 4>& corners, Rect uv = {0, 0, 1, 1},
                    Color color = Color::white(), bool flipX = false, bool flipY = false);
    // Triangles (three indices each) over world vertices; texture may be null.
    void drawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices, Texture* texture);
    // A polyline `width` world units thick with mitred joins.
    void drawLine(std::span<const Vec2> points, float width, Color color, bool loop = false);

    // ---- screen drawing (pixels, y up) ----
    void drawRectScreen(Rect pixels, Color color);
    void drawTextureScreen(Texture* texture, Rect pixels, Rect uv = {0, 0, 1, 1},
                           Color color = Color::white());
    void drawGeometryScreen(std::span<const DrawVertex> vertices, std::span<const int> indices,
                            Texture* texture);
    // UTF-8 text `px` pixels high; `anchor` says which point of the text box sits at `pos`
    // ((0, 0) bottom left, (0.5, 0.5) centre). Lines break at '\n'.
    void drawTextScreen(std::string_view utf8, Vec2 pos, float px, Color color, Vec2 anchor = {0, 0});

  private:
    SDL_FPoint toSdl(Vec2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }
    void submit(Texture* texture);
    void submitQuadOrTriangles(Texture* texture);
    // One upright quad of one colour, with a texture running straight along its edges (or none),
    // drawn as a copy from a raster made at its scale or as a filled rectangle; false when the quad
    // is not like that or there is no such raster yet.
    bool submitAsCopy(Texture* texture);
    void planCopy(Texture* texture);  // lists the raster submitAsCopy would use
    SDL_Texture* deviceFor(Texture* texture);
    // Copies onto the software target: at the raster's own scale (edges repeated) or scaled.
    void blitSoft(const SpanRaster& raster, SDL_Rect src, SDL_Rect dst, SDL_Color color, bool scaled);
    void fillRect(SDL_Rect pixels, SDL_Color color);

    struct PendingFill {
        SDL_Rect rect;
        SDL_Color color;
    };

    SDL_Renderer* renderer_;
    int width_, height_;
    const Camera* camera_ = nullptr;
    float planeZ_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> offsets_;
    uint64_t frame_ = 0;
    SDL_Surface* softTarget_ = nullptr;
    bool software_ = false;
    std::optional<PendingFill> pendingFill_;
    std::vector<RasterWish>* plan_ = nullptr;
};

}  // namespace engine
