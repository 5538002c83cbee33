/*
 * Owns the SDL window or off-screen surface and turns the world into frames on it. Opening a
 * target sets the screen size; the input phase then advances a counter that the visibility phase
 * compares with a renderer's age before it calls listeners. Drawing syncs the target's size, takes
 * up prepared rasters, sorts renderers and cameras, runs the cameras and then the overlays, and
 * lets go of old textures near the end. Screenshots use the same frame function without its
 * presenting step. The phase counters are shared by the whole process.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/png_file.h"
#include "engine/render/raster_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

uint64_t g_nextSerial = 1;
uint64_t g_inputPhases = 0;
uint64_t g_visibilityPhases = 0;

// SVGs are rasterised finer on screens taller than the phone-sized default.
void chooseSvgScale(int h) { Textures::setSvgRasterScale(std::max(1.0f, h / 750.0f)); }

}  // namespace

RenderSystem::RenderSystem() : serial_(g_nextSerial++), ctx_(std::make_unique<DrawContext>(nullptr, 1, 1)) {}

RenderSystem::~RenderSystem() { close(); }

// Whatever was open is closed first, and a failure after video has started goes through close(),
// which undoes just the steps that succeeded. The SDL error is logged before that, while it still
// describes the failure.
bool RenderSystem::openWindow(int w, int h, const std::string& title) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("render: cannot start video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                               std::max(1, h), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Log::error(std::string("render: cannot open a window: ") + SDL_GetError());
        close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::error(std::string("render: cannot make a renderer: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The requested size is only a first value: syncScreen() replaces it with the size the window
    // really got. The SVG scale comes last because it reads the resulting height: 1500 gives 2,
    // 600 stays at 1.
    Screen::setSize(w, h);
    syncScreen();
    chooseSvgScale(Screen::height());
    return true;
}

bool RenderSystem::makeHeadlessTarget(int w, int h) {
    // The renderer draws into the surface's memory, so it goes first and the surface after it.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        Texture::deviceLost();
        renderer_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::error(std::string("render: cannot make an off-screen surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(std::string("render: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool RenderSystem::openHeadless(int w, int h) {
    close();
    if (!makeHeadlessTarget(w, h)) return false;
    Screen::setSize(w, h);
    chooseSvgScale(Screen::height());
    return true;
}

// Takes things down in the reverse order of opening and clears each member, so it can be called
// twice or after an opening that stopped halfway.
void RenderSystem::close() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);  // frees the device copies of every texture
        Texture::deviceLost();
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
    // No frame count matches this mark, so a screenshot from a newly opened surface draws first
    // instead of saving the still empty pixels.
    lastDrawnFrame_ = UINT64_MAX;
}

// ---- overlays ----

int RenderSystem::addOverlay(int order, std::function<void(DrawContext&)> fn) {
    Overlay o{nextOverlayId_++, order, std::move(fn)};
    const int id = o.id;
    // The pass is running a function stored in overlays_, and an insertion could move it; the new
    // overlay waits and first runs in the next frame.
    if (inOverlays_) {
        addedDuringPass_.push_back(std::move(o));
        return id;
    }
    // upper_bound lands after equal orders: with 0, 0 and 1000 present, another 0 goes in at index
    // 2.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int ord, const Overlay& x) { return ord < x.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderSystem::removeOverlay(int id) {
    for (auto* list : {&overlays_, &addedDuringPass_})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->id == id) {
                // During the pass the entry is only marked, which keeps the indexes and the
                // running function in place; drawFrame() drops it afterwards.
                if (inOverlays_)
                    it->removed = true;
                else
                    list->erase(it);
                return;
            }
}

// ---- phases ----

void RenderSystem::syncScreen() {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::setSize(w, h);
        int ow = 0, oh = 0;
        // Window size and pixel output can differ on dense displays: a width of 800 with 1600
        // pixels of output gives a scale of 2, so drawing keeps using window units.
        if (renderer_ && SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && w > 0 && h > 0)
            SDL_RenderSetScale(renderer_, static_cast<float>(ow) / w, static_cast<float>(oh) / h);
    } else if (surface_ && (surface_->w != Screen::width() || surface_->h != Screen::height())) {
        makeHeadlessTarget(Screen::width(), Screen::height());  // someone resized the screen
    }
}

uint64_t RenderSystem::inputPhases() { return g_inputPhases; }

void RenderSystem::input() {
    if (window_) syncScreen();
    // Renderers made before this point may report edges from this frame on, so a renderer visible
    // at once is reported after the Starts that subscribe to it.
    ++g_inputPhases;
}

void RenderSystem::notify(Renderer& r, bool visible) {
    Runtime& rt = Runtime::current();
    GameObject& go = r.gameObject();
    Handle<GameObject> alive(&go);
    for (size_t i = 0; i < go.components().size() && alive; ++i) {
        Component* c = go.components()[i].get();
        if (c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
        rt.callLifecycle(c, visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
    }
}

namespace {
bool anyHearsVisibility(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->hears() & Component::HearsVisibility) return true;
    return false;
}
}  // namespace

void RenderSystem::visibility() {
    if (Runtime::current().quitRequested()) return;
    // Without drawing, no frame comes to release the textures, so it is done here; otherwise
    // drawFrame() does it near its end.
    if (releaseTexturesDue_ && !Runtime::current().drawing()) {
        releaseTexturesDue_ = false;
        Textures::releaseUnused();
    }
    const uint64_t phase = ++g_visibilityPhases;
    // Only renderers someone hears are tested: those on the objects of the components that hear
    // the edges, in creation order. The others are not looked at.
    heardScratch_.clear();
    for (const Handle<Component>& h : Runtime::current().visibilityHearers()) {
        const Component* listener = h.get();
        if (!listener) continue;
        // Two listeners on one object lead to the same renderers; the phase number stored below
        // keeps a renderer from being listed twice.
        for (const auto& c : listener->gameObject().components())
            if (auto* r = fastCast<Renderer>(c.get()); r && r->heardInPhase_ != phase) {
                // Newly heard: one that was on screen unheard since before the last phase takes up
                // its state silently, any other starts unseen.
                if (r->heardInPhase_ + 1 != phase) {
                    // Reached only after a gap: last heard in phase 7, a renderer skips this in
                    // phase 8 but not in phase 10. One made after input phase 3 can count as
                    // already on screen from input phase 5 on.
                    r->unheard_ = r->madeAfterInputs_ + 1 < g_inputPhases && r->drawable();
                    if (!r->unheard_) r->reportedVisible_ = false;
                }
                r->heardInPhase_ = phase;
                heardScratch_.push_back(r);
            }
    }
    std::sort(heardScratch_.begin(), heardScratch_.end(),
              [](const Renderer* a, const Renderer* b) { return a->serial_ < b->serial_; });
    // Kept by handle: the callbacks may destroy renderers.
    visibilityScratch_.assign(heardScratch_.begin(), heardScratch_.end());
    for (const Handle<Renderer>& h : visibilityScratch_) {
        Renderer* r = h.get();
        if (!r) continue;
        const GameObject& go = r->gameObject();
        if (!go.inWorld() || !go.activeInHierarchy() || r->isPendingDestroy()) {
            // Inactive objects hear nothing; they start afresh when they come back.
            r->reportedVisible_ = false;
            r->unheard_ = false;
            continue;
        }
        if (!r->enabled()) {
            r->unheard_ = false;
            if (r->reportedVisible_) {
                // The state is stored before the callback, which may destroy the renderer.
                r->reportedVisible_ = false;
                notify(*r, false);
            }
            continue;
        }
        // A renderer made after input phase 5 is passed over while the count is 5 and tested from
        // 6.
        if (r->madeAfterInputs_ >= g_inputPhases) continue;  // made in this frame, after its Starts
        if (!anyHearsVisibility(go)) {                       // its listener went in an earlier callback
            // Zero cannot be the phase just before the next one, so if it is heard again it counts
            // as newly heard.
            r->heardInPhase_ = 0;
            continue;
        }
        const bool visible = r->isVisible();
        // The state is taken over without a callback: a renderer on screen before anyone listened
        // gives no edge until its visibility changes.
        if (r->unheard_) {
            r->unheard_ = false;
            r->reportedVisible_ = visible;
            continue;
        }
        if (visible == r->reportedVisible_) continue;
        r->reportedVisible_ = visible;
        notify(*r, visible);
    }
}

void RenderSystem::draw() { renderFrame(); }

// Builds the scene's objects only to plan from them; they are destroyed on return. They have to
// outlive start(), because the wishes carry plain texture pointers until it has taken shared
// ownership.
void RenderSystem::prepareScene(const std::string& name, const Json& doc, const std::string& file) {
    if (!renderer_) return;
    syncScreen();
    SceneFile::Built built = SceneFile::build(doc, file);
    if (!built.ok()) return;  // the switch reports it
    // The active scene may already have the prepared name, as on a reload, so drawFrame() also
    // needs this count to have grown before it treats a frame as the prepared scene's first.
    scenesLoadedAtPrepare_ = scenesLoaded_;
    prefetch_.start(name,
                    RasterPlan::firstFrame(built.roots, Screen::width(), Screen::height(), overlayPlans_),
                    headless());
}

void RenderSystem::renderFrame() { drawFrame(true); }

void RenderSystem::drawFrame(bool present) {
    if (!renderer_) return;
    syncScreen();
    // syncScreen() may have tried to rebuild the headless target and failed, leaving no renderer.
    if (!renderer_) return;
    const int W = Screen::width(), H = Screen::height();
    // Rasters made ahead: taken up as they are made, all of them before the scene's first frame.
    const bool preparedScene = !prefetch_.scene().empty() && scenesLoaded_ > scenesLoadedAtPrepare_ &&
                               prefetch_.scene() == Runtime::current().scenes().activeSceneName();
    if (!prefetch_.scene().empty()) prefetch_.collect(headless() ? nullptr : renderer_, preparedScene);
    DrawContext& ctx = *ctx_;
    ctx.begin(renderer_, W, H, framesDrawn_,
              surface_ && surface_->w == W && surface_->h == H ? surface_ : nullptr);

    drawList_.clear();
    for (Renderer* r : Renderer::all())
        if (r->drawable())
            drawList_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->creationIndex(), r});
    // The layer outweighs the order: layer 0 with order 9 is drawn before layer 1 with order 0.
    // The creation index settles ties, so overlapping pictures do not swap between frames.
    std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });
    Camera::enabledCameras(cameras_);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Camera rectangles count up from the bottom, SDL from the top: with H 600, y 0 and height
    // 150, the clip starts at 450.
    auto clipOf = [H](const Camera& cam) {
        const Rect pr = cam.pixelRect();
        return SDL_Rect{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(H - (pr.y + pr.h))),
                        static_cast<int>(std::lround(pr.w)), static_cast<int>(std::lround(pr.h))};
    };
    // The screen is cleared to black unless the first camera paints all of it anyway; a camera's
    // background is left out when an opaque picture drawn first covers it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool firstCoversScreen =
        !cameras_.empty() && cameras_.front()->clearFlags == CameraClearFlags::SolidColor && [&] {
            const SDL_Rect c = clipOf(*cameras_.front());
            return c.x <= 0 && c.y <= 0 && c.x + c.w >= W && c.y + c.h >= H;
        }();
    if (!firstCoversScreen) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (Camera* cam : cameras_) {
        SDL_Rect clip = clipOf(*cam);
        if (clip.w <= 0 || clip.h <= 0) continue;
        // A background still held back from the camera before is painted now, under its own clip
        // and before this camera's pictures.
        ctx.flushFill();
        SDL_RenderSetClipRect(renderer_, &clip);
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            SDL_Rect visible{};
            const SDL_Rect screen{0, 0, W, H};
            if (SDL_IntersectRect(&clip, &screen, &visible)) ctx.fillLater(visible, cam->backgroundColor);
        }
        ctx.setCamera(cam);
        for (const DrawItem& item : drawList_) {
            Renderer* r = item.renderer;
            if (!r->isVisibleTo(*cam)) continue;
            ctx.setPlaneZ(r->worldZ());
            try {
                r->draw(ctx);
            } catch (const std::exception& e) {
                Log::write(LogLevel::Exception, std::string("draw of '") + r->name() + "': " + e.what());
            }
        }
    }
    ctx.flushFill();
    SDL_RenderSetClipRect(renderer_, nullptr);

    ctx.setCamera(Camera::main());
    ctx.setPlaneZ(0);
    inOverlays_ = true;
    // The list keeps its length during the pass, since additions and removals are put off, so
    // indexing stays valid.
    for (size_t i = 0; i < overlays_.size(); ++i) {
        if (overlays_[i].removed) continue;
        try {
            overlays_[i].fn(ctx);
        } catch (const std::exception& e) {
            Log::write(LogLevel::Exception, std::string("overlay: ") + e.what());
        }
    }
    inOverlays_ = false;
    std::erase_if(overlays_, [](const Overlay& o) { return o.removed; });
    for (Overlay& o : addedDuringPass_)
        if (!o.removed) {
            // An overlay added and removed within one pass never gets here; the others take their
            // place by order as in addOverlay().
            auto at = std::upper_bound(overlays_.begin(), overlays_.end(), o.order,
                                       [](int ord, const Overlay& x) { return ord < x.order; });
            overlays_.insert(at, std::move(o));
        }
    addedDuringPass_.clear();

    Text::collect();
    // Overlays may draw prepared rasters too, so unused ones are dropped only after them. This
    // also precedes the release below, because the prefetch's shared pointers would still keep its
    // textures in use.
    if (preparedScene) prefetch_.finish();
    if (releaseTexturesDue_) {
        releaseTexturesDue_ = false;
        Textures::releaseUnused();
    }
    if (present && window_) SDL_RenderPresent(renderer_);
    ++framesDrawn_;
    lastDrawnFrame_ = Time::frameCount();
}

bool RenderSystem::screenshot(const std::string& path) {
    if (!renderer_) {
        Log::error("screenshot: no window or off-screen surface is open");
        return false;
    }
    SDL_Surface* shot = nullptr;
    bool ownShot = false;
    if (window_) {
        // The back buffer is only defined before presenting: draw, read, then present.
        drawFrame(false);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
        ownShot = true;
        if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) != 0) {
            Log::error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
        SDL_RenderPresent(renderer_);
    } else {
        // The off-screen surface keeps its pixels, so a frame already drawn is reused rather than
        // drawn twice.
        if (lastDrawnFrame_ != Time::frameCount() || framesDrawn_ == 0) drawFrame(false);
        // Taken after drawing because drawFrame() may replace the surface when the size changed.
        // It still belongs to the system, hence ownShot stays false.
        shot = surface_;
    }
    if (!shot) return false;
    std::string error;
    const bool ok = PngFile::save(shot, path, error);
    if (!ok) Log::error("screenshot: cannot write " + path + ": " + error);
    if (ownShot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
