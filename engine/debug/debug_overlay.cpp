/*
 * Draws pending debug shapes from a render system callback, then runs one Dear ImGui frame for the
 * active DevPanels. runFrame() keeps a fixed order: make the context current, match the SDL
 * backends to this frame's window and renderer, refresh the font texture, feed input, then call
 * the panels between DevGui::beginFrame and endFrame. The context is made by the first frame with
 * a panel to show and lives until shutdown(). Without the ImGui backends only the debug shapes
 * remain.
 */
#include "engine/debug/debug_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef DD_HAVE_IMGUI_BACKENDS
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#ifdef DD_HAVE_IMGUI_BACKENDS
#include <backends/imgui_impl_sdlrenderer.h>
#endif
#endif

#include "engine/core/log.h"
#include "engine/debug/debug_draw.h"
#include "engine/debug/debug_fonts.h"
#include "engine/debug/dev_gui.h"
#include "engine/debug/dev_panel.h"
#include "engine/debug/dev_tools.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

#ifdef DD_HAVE_IMGUI_BACKENDS
// Window events reach the platform backend as SDL queues them (the runner owns the event loop).
int SDLCALL watchEvents(void* userdata, SDL_Event* e) {
    auto* ctx = static_cast<ImGuiContext*>(userdata);
    // Frames can run with another context current, and the backend reads its state from the
    // current one, so events are passed on only while ours is current and its platform backend is
    // up.
    if (ImGui::GetCurrentContext() == ctx && ImGui::GetIO().BackendPlatformUserData)
        ImGui_ImplSDL2_ProcessEvent(e);
    return 0;
}
#endif

}  // namespace

DebugOverlay::DebugOverlay() = default;

// The render system is made and destroyed before this subsystem (it is installed first) and
// never draws while it is being destroyed, so the overlay is left registered.
DebugOverlay::~DebugOverlay() { shutdown(); }

DebugOverlay* DebugOverlay::current() {
    return Runtime::exists() ? Runtime::current().subsystem<DebugOverlay>() : nullptr;
}

void DebugOverlay::attach(RenderSystem& rs) {
    // Compares the serial, not the address, so a new render system gets its own registration while
    // repeated calls for the same one do nothing.
    if (overlayId_ && overlayOwner_ == rs.serial()) return;
    overlayId_ = rs.addOverlay(RenderSystem::kOverlayDebug, [this](DrawContext& ctx) { overlay(ctx); });
    overlayOwner_ = rs.serial();
}

// Draws nothing itself: it only makes sure the callback is registered, which costs little once
// attach() has done it.
void DebugOverlay::draw() {
    if (RenderSystem* rs = Runtime::current().subsystem<RenderSystem>()) attach(*rs);
}

void DebugOverlay::endOfFrame() { DebugDraw::clear(); }

void DebugOverlay::overlay(DrawContext& ctx) {
    // Shapes need a main camera, the panels do not. Shapes go first so that the panels cover them.
    if (DebugDraw::enabled())
        if (const Camera* cam = Camera::main()) DebugDraw::drawPending(ctx, *cam);
    runFrame(&ctx);
}

#ifdef DD_HAVE_IMGUI_BACKENDS

void DebugOverlay::ensureContext() {
    if (context_) {
        ImGui::SetCurrentContext(context_);
        return;
    }
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so ours has to be selected before
    // its IO is changed.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    (void)previous;
}

void DebugOverlay::syncBackends(SDL_Window* window, SDL_Renderer* renderer) {
    // Backends are rebuilt only when the pointer changes. A failed init leaves the member null, so
    // the next frame tries again.
    if (window != platformWindow_) {
        if (platformWindow_) {
            // SDL finds a watch by callback and userdata together, so context_ must still be the
            // value it was added with. Removing it first keeps events from a backend that is
            // shutting down.
            SDL_DelEventWatch(watchEvents, context_);
            ImGui_ImplSDL2_Shutdown();
            platformWindow_ = nullptr;
        }
        if (window) {
            // Hold video ourselves: the backend's cursors must outlive whoever closes the window.
            if (!videoHeld_) videoHeld_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (videoHeld_ && ImGui_ImplSDL2_InitForSDLRenderer(window)) {
                platformWindow_ = window;
                SDL_AddEventWatch(watchEvents, context_);
            }
        }
    }
#ifdef DD_HAVE_IMGUI_BACKENDS
    if (renderer != backendRenderer_) {
        // The backend only keeps the renderer pointer (fonts are ours), so a gone renderer is safe.
        if (backendRenderer_) ImGui_ImplSDLRenderer_Shutdown();
        // The backend keeps its state in the ImGui context, one per context, so the old one must
        // be gone before the next init.
        backendRenderer_ = nullptr;
        if (renderer && ImGui_ImplSDLRenderer_Init(renderer)) backendRenderer_ = renderer;
    }
#else
    (void)renderer;
#endif
}

bool DebugOverlay::runFrame(DrawContext* ctx) {
    if (!DevTools::allowed() || !Runtime::exists()) return false;
    // Handles, not pointers: one panel's OnDevGui may destroy or disable a later one, so each is
    // checked again just before its call.
    std::vector<Handle<DevPanel>> panels;
    for (DevPanel* p : Runtime::current().findObjectsOfType<DevPanel>(false))
        if (p->isActiveAndEnabled()) panels.emplace_back(p);
    if (panels.empty()) return false;  // nothing to show: no context, no font atlas
    ImGuiContext* outer = ImGui::GetCurrentContext();
    ensureContext();
    RenderSystem* rs = Runtime::exists() ? Runtime::current().subsystem<RenderSystem>() : nullptr;
    SDL_Renderer* renderer = ctx ? ctx->sdl() : nullptr;
    // A frame without a renderer passes null for both, which shuts down the backends of an earlier
    // drawn frame and leads to the InputSystem branch below.
    syncBackends(rs && renderer ? rs->window() : nullptr, renderer);

    // The atlas must be built before ImGui::NewFrame. Testing fontTexture_ as well retries when no
    // texture could be made before.
    if (DebugFonts::build() || !fontTexture_) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            // Copied row by row because the surface's pitch may be larger than a packed row; at w
            // = 512 the source row y starts at byte y * 2048.
            for (int y = 0; y < h; ++y)
                std::memcpy(static_cast<unsigned char*>(s->pixels) +
                                static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                            pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                            static_cast<size_t>(w) * 4);
            fontTexture_ = Texture::fromSurface(s);
        }
    }
    ImGuiIO& io = ImGui::GetIO();
    // Set on each frame because the device texture belongs to the renderer in use. Without a
    // renderer the engine texture's own pointer serves as the ID.
    io.Fonts->SetTexID(renderer && fontTexture_
                           ? static_cast<ImTextureID>(fontTexture_->deviceTexture(renderer))
                           : static_cast<ImTextureID>(fontTexture_.get()));
    const Vec2 display{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (platformWindow_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = {display.x, display.y};
        // ImGui needs a time step above zero, so a frame with a delta of 0 counts as 0.0001 s.
        io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
        if (const InputSystem* in = InputSystem::current()) {
            const Vec2 p = InputSystem::screenToWindow(in->pointerPosition());
            io.MousePos = {p.x, p.y};
            io.MouseDown[0] = in->pointerHeld();
        }
    }
    ImGui::NewFrame();
    DevGui::beginFrame(renderer, {io.DisplaySize.x, io.DisplaySize.y});
    for (const Handle<DevPanel>& h : panels)
        if (DevPanel* p = h.get(); p && p->isActiveAndEnabled()) p->OnDevGui();
    DevGui::endFrame();
    ImGui::Render();
#ifdef DD_HAVE_IMGUI_BACKENDS
    if (backendRenderer_) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
#endif
    ++frames_;
    // With no outer context ours stays current, which lets watchEvents pass on events between
    // frames.
    if (outer && outer != context_) ImGui::SetCurrentContext(outer);
    return true;
}

void DebugOverlay::shutdown() {
    if (!context_) return;
    ImGuiContext* outer = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // Both backends must shut down while their context is alive and current.
    syncBackends(nullptr, nullptr);
    ImGuiContext* dead = context_;
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    fontTexture_.reset();
    // Gives up the video hold only after the platform backend has freed its cursors.
    if (videoHeld_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoHeld_ = false;
    }
    // The context current on entry may be the one just destroyed, which must not be selected
    // again.
    if (outer && outer != dead) ImGui::SetCurrentContext(outer);
}

#else

void DebugOverlay::ensureContext() {}
void DebugOverlay::syncBackends(SDL_Window*, SDL_Renderer*) {}
bool DebugOverlay::runFrame(DrawContext*) { return false; }
void DebugOverlay::shutdown() {}

#endif

}  // namespace engine
