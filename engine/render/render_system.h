// The drawing subsystem. Reports OnBecameVisible / OnBecameInvisible edges in the visibility phase
// (also headless, with or without drawing), and in the draw phase draws every enabled camera by
// depth: clear to its background, every drawable renderer it sees in draw order (sorting layer,
// sortingOrder, creation), then the overlays by order, then presents.
// Drawing goes to a window (openWindow) or to an off-screen surface (openHeadless), so screenshots
// work without a display. Nothing is opened until one of them is called.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/data/field_codec.h"
#include "engine/render/draw_context.h"
#include "engine/render/raster_plan.h"
#include "engine/render/raster_prefetch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public Subsystem {
  public:
    // Overlay orders of the engine's own layers: interface toolkit, full-screen fade, debug panels.
    static constexpr int kOverlayInterface = 0;
    static constexpr int kOverlayFade = 1000;
    static constexpr int kOverlayDebug = 2000;

    RenderSystem();
    ~RenderSystem() override;

    // An SDL window with an accelerated renderer (vsync), falling back to software. Sets the Screen size.
    bool openWindow(int w, int h, const std::string& title);
    // A software renderer drawing into a w x h RGBA surface. Sets the Screen size.
    bool openHeadless(int w, int h);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    bool headless() const { return surface_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Overlays run after every camera, in ascending order (ties: the order added). Returns an id.
    int addOverlay(int order, std::function<void(DrawContext&)> fn);
    void removeOverlay(int id);

    // Writes the current frame as a PNG (draws it first unless this frame was drawn). False with a
    // logged error when nothing is open or the file cannot be written.
    bool screenshot(const std::string& path);
    // Draws a frame now (the draw phase calls this).
    void renderFrame();
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Input phases run so far in this process (a renderer made after one reports edges from the next).
    static uint64_t inputPhases();
    // Distinguishes render systems across runtimes (a stale overlay id never reaches a new one).
    uint64_t serial() const { return serial_; }

    // Makes ahead, on a worker thread, the rasters the first drawn frame of a scene not yet
    // switched to will copy from (nothing while no drawing target is open); the first frame drawn
    // in that scene waits for what is still being made. The scene loader's preparer.
    void prepareScene(const std::string& name, const Json& doc, const std::string& file);
    // What an overlay would show of a scene not switched to yet, for the rasters made ahead of it.
    void addOverlayPlan(RasterPlan::OverlayPlan plan) { overlayPlans_.push_back(std::move(plan)); }
    // Rasters made ahead are still being made or handed over (benchmarks and tests).
    bool preparing() const { return prefetch_.busy(); }
    int preparedRasters() const { return prefetch_.adopted(); }

    // Subsystem phases.
    void input() override;
    void visibility() override;
    void draw() override;
    // Textures only the old scene used are let go once the new one has drawn (or, not drawing,
    // has passed its first visibility phase), so pictures both use are not made twice.
    void afterSceneLoad() override {
        releaseTexturesDue_ = true;
        ++scenesLoaded_;
    }

  private:
    void drawFrame(bool present);
    void syncScreen();
    bool makeHeadlessTarget(int w, int h);
    void notify(Renderer& r, bool visible);

    struct Overlay {
        int id;
        int order;
        std::function<void(DrawContext&)> fn;
        bool removed = false;
    };
    struct DrawItem {
        int layer;
        int order;
        uint64_t serial;
        Renderer* renderer;
    };

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoStarted_ = false;
    uint64_t framesDrawn_ = 0;
    uint64_t lastDrawnFrame_ = UINT64_MAX;
    uint64_t serial_;
    int nextOverlayId_ = 1;
    bool inOverlays_ = false;
    bool releaseTexturesDue_ = false;
    std::vector<Overlay> overlays_;
    std::vector<Overlay> addedDuringPass_;
    std::vector<DrawItem> drawList_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> heardScratch_;
    std::vector<Handle<Renderer>> visibilityScratch_;
    std::unique_ptr<DrawContext> ctx_;
    RasterPrefetch prefetch_;
    std::vector<RasterPlan::OverlayPlan> overlayPlans_;
    uint64_t scenesLoaded_ = 0, scenesLoadedAtPrepare_ = 0;  // the prepared scene came after its prepare
};

}  // namespace engine
