// The developer overlay: debug drawing and a Dear ImGui frame (developer panels, the console)
// drawn after the interface. With a window it uses the SDL2 platform backend for input; on the
// off-screen target (and in frames run without drawing) the pointer comes from the input system.
// The SDL renderer backend draws the frame when it is built in; the font texture is an engine
// texture, so losing the drawing device never leaves the backend holding a dead texture.
// Nothing is made while the developer tools are not allowed; nothing needs a window.
#pragma once
#include <memory>

#include "engine/core/runtime.h"

struct ImGuiContext;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DrawContext;
class RenderSystem;
class Texture;

class DebugOverlay : public Subsystem {
  public:
    DebugOverlay();
    ~DebugOverlay() override;
    static DebugOverlay* current();

    // One immediate-mode frame: DevPanel::OnDevGui of every active panel; drawn when `ctx` has
    // a renderer. Skipped (false) when the developer tools are not allowed.
    bool runFrame(DrawContext* ctx);
    bool hasContext() const { return context_ != nullptr; }
    uint64_t framesRun() const { return frames_; }

    // Draws through the render system's overlays (install does it; the draw phase catches a
    // render system installed later).
    void attach(RenderSystem& rs);
    void draw() override;
    void endOfFrame() override;

  private:
    void overlay(DrawContext& ctx);
    void ensureContext();
    void syncBackends(SDL_Window* window, SDL_Renderer* renderer);
    void shutdown();

    ImGuiContext* context_ = nullptr;
    SDL_Window* platformWindow_ = nullptr;
    SDL_Renderer* backendRenderer_ = nullptr;
    bool videoHeld_ = false;
    std::shared_ptr<Texture> fontTexture_;
    int overlayId_ = 0;
    uint64_t overlayOwner_ = 0;  // serial of the render system the overlay is registered with
    uint64_t frames_ = 0;
};

}  // namespace engine
