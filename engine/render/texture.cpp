/*
 * Keeps pictures and supplies them at the sizes they are drawn at. A texture has at most one
 * surface of its own pixels, from memory or from a loader, and a short list of rasters: copies at
 * one size and flip, as an SDL texture or, when the renderer is null, a SpanRaster. Drawing calls
 * run `sameOwner` to drop stale rasters, then find or make one, and `install` files it, evicting
 * another if the list is full. `Textures` caches textures by file, and their loaders let pixels be
 * freed and decoded again.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/platform/picture_decode.h"
#include "engine/render/raster_ops.h"
#include "engine/render/span_raster.h"
#include "engine/render/svg_header.h"
#include "engine/render/svg_raster.h"

namespace engine {

namespace {

// Raised by `deviceLost`. Each texture remembers the value its device rasters were made under;
// when the two differ, those handles died with the device and must not be destroyed.
uint64_t g_deviceGeneration = 1;
uint64_t g_rastersMade = 0;
constexpr int kMaxRasterSide = 4096;

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// Takes over `s` and returns either it or a converted copy with the original freed, so callers
// must go on with the result alone. The pixel code below counts on four bytes in R, G, B, A order.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

// ---- Texture ----

namespace {
constexpr int kMaxRastersPerTexture = 4;  // sizes kept on the device per texture
// Frames running a new size must be drawn at before it gets a raster of its own: while a zoom
// changes it, the picture is drawn scaled from a raster it has instead.
constexpr int kSteadyFrames = 8;
// Most a side is stretched when drawn from a smaller raster; past it a raster at the drawn size is
// made at once, so a picture whose size never holds still (a pulse) is not drawn blocky.
constexpr float kMaxUpscale = 1.25f;
}  // namespace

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

// Takes over `surface` and accepts null, so a failed decode can be passed straight in. 200 pixels
// at 50 per unit make 4 world units; a density of zero or less falls back to kPixelsPerUnit.
std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, float pixelsPerUnit) {
    surface = toRgba(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->adopt(surface);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
    t->worldSize_ = {t->width_ / ppu, t->height_ / ppu};
    return t;
}

// Makes a texture without pixels; `load` runs when pixels or a raster are first needed. It is
// called with 0, 0 for its own size or, if scalable, with the size wanted. Uniform rows need a
// scalable loader, because the single column is asked for by size.
std::shared_ptr<Texture> Texture::deferred(int w, int h, Vec2 worldSize, Loader load, std::string source,
                                           bool scalable, bool uniformRows) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->worldSize_ = worldSize;
    t->loader_ = std::move(load);
    t->source_ = std::move(source);
    t->scalable_ = scalable;
    t->uniformRows_ = scalable && uniformRows;
    t->keepPixels_ = false;
    return t;
}

// The pixels are decoded already, but since `load` can bring them back, `letPixelsGo` may free
// them once a raster is made.
std::shared_ptr<Texture> Texture::fromFile(SDL_Surface* surface, Loader load, std::string source) {
    auto t = fromSurface(surface, kPixelsPerUnit);
    if (!t) return nullptr;
    t->loader_ = std::move(load);
    t->source_ = std::move(source);
    t->keepPixels_ = false;
    return t;
}

Texture::~Texture() {
    dropRasters();
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes over `s` and its size but leaves the world size alone. The dirty flag makes the next
// `sameOwner` refresh or drop the rasters.
void Texture::adopt(SDL_Surface* s) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    width_ = s->w;
    height_ = s->h;
    dirty_ = true;
}

SDL_Surface* Texture::pixels() {
    if (!surface_ && loader_ && !loadFailed_) {
        SDL_Surface* s = toRgba(loader_(0, 0));  // its own size
        if (s) {
            // A reload brings back the same picture, so the flag that `adopt` sets is undone;
            // otherwise good rasters would be refreshed or dropped for nothing.
            const bool edited = dirty_;
            adopt(s);  // the world size stays what the source declared
            dirty_ = edited;
        } else {
            loadFailed_ = true;
            // Dropping the loader makes the failure final: decoding is neither tried nor logged
            // again.
            loader_ = nullptr;
            Log::error("texture: cannot decode '" + source_ + "': " + IMG_GetError());
        }
    }
    return surface_;
}

// Whoever gets the surface may write to it, so the pixels are kept from now on; decoding them
// again would lose the edits. It also ends the making of rasters at other sizes, which would come
// from the loader's unedited picture.
SDL_Surface* Texture::surface() {
    keepPixels_ = true;
    return pixels();
}

void Texture::letPixelsGo() {
    if (keepPixels_ || !loader_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

Color Texture::getPixel(int x, int y) {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
    // y counts from the bottom while SDL stores the top row first: in a picture 4 high, y 0 is row
    // 3.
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

// A device handle is destroyed only under the generation it was made in, while a software raster
// is plain memory and can be deleted regardless.
void Texture::freeRaster(Raster& r) {
    if (r.device && deviceGeneration_ == g_deviceGeneration) SDL_DestroyTexture(r.device);
    delete r.soft;
    r.device = nullptr;
    r.soft = nullptr;
}

void Texture::dropRasters() {
    for (Raster& r : rasters_) freeRaster(r);
    rasters_.clear();
    wishes_.clear();
}

// Has to run before the raster list is searched, so that no lookup finds a raster of another
// device or of older pixels. A null renderer means a software target: device rasters are left as
// they are, but edits are still handled.
void Texture::sameOwner(SDL_Renderer* renderer) {
    if (renderer) {
        if (!rasters_.empty() && (deviceGeneration_ != g_deviceGeneration || deviceOwner_ != renderer)) {
            std::erase_if(rasters_, [&](Raster& r) {
                if (!r.device) return false;
                r.device = nullptr;  // gone with its device, or another device's
                freeRaster(r);
                return true;
            });
        }
        deviceOwner_ = renderer;
        deviceGeneration_ = g_deviceGeneration;
    }
    if (dirty_) {  // edited pixels: the own-size copy takes them, the others go
        dirty_ = false;
        SDL_Surface* s = surface_;
        std::erase_if(rasters_, [&](Raster& r) {
            // Only an unflipped device raster at the own size can take the pixels as they are.
            // Other sizes, flips and software rasters are freed, to be made again when drawn.
            if (s && r.device && r.w == s->w && r.h == s->h && !r.flipX && !r.flipY) {
                SDL_SetTextureScaleMode(r.device, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                SDL_UpdateTexture(r.device, nullptr, s->pixels, s->pitch);
                r.opaque = RasterOps::opaque(s);
                return false;
            }
            freeRaster(r);
            return true;
        });
        wishes_.clear();
    }
}

namespace {

// The picture at w x h: resampled from `own` (its own-size pixels) when given, else drawn at that
// size by a scalable loader (resampled when the loader kept the picture's proportions).
SDL_Surface* sizedPicture(SDL_Surface* own, const Texture::Loader& load, int w, int h) {
    // `own` stays with the caller, and the result is a separate surface that is freed on its own.
    if (own) return RasterOps::resized(own, w, h);
    SDL_Surface* made = toRgba(load(w, h));
    if (made && (made->w != w || made->h != h)) {
        SDL_Surface* exact = RasterOps::resized(made, w, h);
        SDL_FreeSurface(made);
        made = exact;
    }
    return made;
}

// A sized picture mirrored and, for a software target, prepared for copying; takes `made`.
Texture::MadeRaster finishRaster(SDL_Surface* made, int w, int h, bool flipX, bool flipY, bool soft) {
    Texture::MadeRaster out;
    if (!made) return out;
    RasterOps::mirror(made, flipX, flipY);
    out.w = w, out.h = h, out.flipX = flipX, out.flipY = flipY;
    out.opaque = RasterOps::opaque(made);
    if (soft) {
        out.soft = SpanRaster::make(made);
        SDL_FreeSurface(made);
    } else {
        out.pixels = made;
    }
    return out;
}

// A picture whose every row is one colour, made one pixel wide by a scalable loader and spread over
// w: a screen-wide sky costs one column, and a software target never holds it whole.
Texture::MadeRaster columnRaster(const Texture::Loader& load, int w, int h, bool flipX, bool flipY,
                                 bool soft) {
    Texture::MadeRaster out;
    // A 1920 x 1080 sky needs only a 1 x 1080 drawing. flipX changes nothing when rows are one
    // colour, but it is recorded below because lookups compare it.
    SDL_Surface* column = sizedPicture(nullptr, load, 1, h);
    if (!column) return out;
    RasterOps::mirror(column, false, flipY);
    out.opaque = RasterOps::opaque(column);
    if (soft)
        out.soft = SpanRaster::fromColumn(column, w);
    else
        out.pixels = RasterOps::widened(column, w);
    SDL_FreeSurface(column);
    if (out.soft || out.pixels) out.w = w, out.h = h, out.flipX = flipX, out.flipY = flipY;
    return out;
}

}  // namespace

Texture::MadeRaster::MadeRaster() = default;
// The assignment frees any pixels already held, so this relies on `pixels` starting as null.
Texture::MadeRaster::MadeRaster(MadeRaster&& o) noexcept { *this = std::move(o); }
Texture::MadeRaster& Texture::MadeRaster::operator=(MadeRaster&& o) noexcept {
    if (this == &o) return *this;
    if (pixels) SDL_FreeSurface(pixels);
    w = o.w, h = o.h, flipX = o.flipX, flipY = o.flipY, opaque = o.opaque;
    // Emptying the source keeps its destructor from freeing the surface that now belongs here.
    pixels = std::exchange(o.pixels, nullptr);
    soft = std::move(o.soft);
    return *this;
}
Texture::MadeRaster::~MadeRaster() {
    if (pixels) SDL_FreeSurface(pixels);
}

Texture::Raster* Texture::makeRaster(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY,
                                     uint64_t frame) {
    SDL_Surface* own = nullptr;
    // Own pixels serve the own size, and any size when the loader cannot draw to order. Otherwise
    // the picture is drawn afresh at w x h, which is sharper than resampling.
    if ((w == width_ && h == height_) || !scalable_) {
        own = pixels();
        if (!own) return nullptr;
    } else if (!loader_ || loadFailed_) {
        return nullptr;
    }
    const bool soft = renderer == nullptr;
    MadeRaster made = uniformRows_ && !own
                          ? columnRaster(loader_, w, h, flipX, flipY, soft)
                          : finishRaster(sizedPicture(own, loader_, w, h), w, h, flipX, flipY, soft);
    ++g_rastersMade;
    return install(std::move(made), renderer, frame);
}

// Files `made` under its size and flip. The pointer returned points into `rasters_`, so it holds
// only until that list next changes. On an early return the destructor of `made` frees what it
// holds.
Texture::Raster* Texture::install(MadeRaster made, SDL_Renderer* renderer, uint64_t frame) {
    if (!made.pixels && !made.soft) return nullptr;
    const int w = made.w, h = made.h;
    Raster raster{w, h, made.flipX, made.flipY, nullptr, nullptr, made.opaque, frame};
    if (renderer) {
        if (!made.pixels) return nullptr;
        raster.device = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!raster.device) {
            Log::error(std::string("texture: cannot upload '") + source_ + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(raster.device, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(raster.device, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_UpdateTexture(raster.device, nullptr, made.pixels->pixels, made.pixels->pitch);
    } else {
        if (!made.soft) return nullptr;
        raster.soft = made.soft.release();
    }
    // Room is made before adding. Rasters made ahead and not yet drawn carry frame 0, so they are
    // among the first to go.
    if (static_cast<int>(rasters_.size()) >= kMaxRastersPerTexture) {
        auto oldest =
            std::min_element(rasters_.begin(), rasters_.end(),
                             [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
        freeRaster(*oldest);
        rasters_.erase(oldest);
    }
    std::erase_if(wishes_, [&](const Wish& x) {
        return x.w == w && x.h == h && x.flipX == raster.flipX && x.flipY == raster.flipY;
    });
    rasters_.push_back(raster);
    // The own pixels have served their purpose; a texture that can load them again gives the
    // memory back here.
    letPixelsGo();
    return &rasters_.back();
}

// The job holds a copy of the loader and plain values instead of `this`, so it may run after the
// texture has changed or gone; `adoptRaster` takes its result. An empty function means nothing can
// be made ahead: no loader, a failed load, pixels handed out through `surface`, or a size out of
// range.
std::function<Texture::MadeRaster()> Texture::rasterJob(int w, int h, bool flipX, bool flipY,
                                                        bool soft) const {
    if (!loader_ || keepPixels_ || loadFailed_ || w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide)
        return {};
    const bool fromOwn = (w == width_ && h == height_) || !scalable_;
    return [load = loader_, fromOwn, fromColumn = uniformRows_ && !fromOwn, w, h, flipX, flipY, soft] {
        if (fromColumn) return columnRaster(load, w, h, flipX, flipY, soft);
        // Decodes a copy for the job alone instead of using `surface_`, and frees it below.
        SDL_Surface* own = fromOwn ? toRgba(load(0, 0)) : nullptr;
        if (fromOwn && !own) return MadeRaster{};
        MadeRaster made = finishRaster(sizedPicture(own, load, w, h), w, h, flipX, flipY, soft);
        if (own) SDL_FreeSurface(own);
        return made;
    };
}

void Texture::adoptRaster(MadeRaster made, SDL_Renderer* renderer) {
    sameOwner(renderer);
    const bool soft = renderer == nullptr;
    // A draw may have made this size since the job was created; the duplicate is then freed along
    // with `made`.
    for (const Raster& r : rasters_)
        if ((r.soft != nullptr) == soft && r.w == made.w && r.h == made.h && r.flipX == made.flipX &&
            r.flipY == made.flipY)
            return;  // drawn at that size already
    // The mark keeps this raster from counting as drawn in `rasterAt` and lets
    // `dropUndrawnRasters` discard it until a draw uses it.
    if (Raster* r = install(std::move(made), renderer, 0)) r->undrawn = true;
}

void Texture::dropUndrawnRasters() {
    std::erase_if(rasters_, [&](Raster& r) {
        if (!r.undrawn) return false;
        freeRaster(r);
        return true;
    });
}

SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    sameOwner(renderer);
    for (Raster& r : rasters_)
        if (r.device && r.w == width_ && r.h == height_ && !r.flipX && !r.flipY) {
            r.undrawn = false;
            return r.device;
        }
    Raster* made = makeRaster(renderer, width_, height_, false, false, 0);
    return made ? made->device : nullptr;
}

// Counts the frames in a row in which a size is asked for. First asked for at frame 100, a size
// passes at frame 107, its eighth. A second request in one frame adds nothing, and a skipped frame
// starts the count at 1 again.
bool Texture::wished(int w, int h, bool flipX, bool flipY, uint64_t frame) {
    for (Wish& x : wishes_)
        if (x.w == w && x.h == h && x.flipX == flipX && x.flipY == flipY) {
            if (x.frame + 1 == frame)
                ++x.frames;
            else if (x.frame != frame)
                x.frames = 1;
            x.frame = frame;
            return x.frames >= kSteadyFrames;
        }
    // Drops wishes not renewed in this frame or the last, so a zoom asking for a new size each
    // frame does not pile them up.
    std::erase_if(wishes_, [&](const Wish& x) { return x.frame + 1 < frame; });
    wishes_.push_back({w, h, flipX, flipY, frame, 1});
    return false;
}

// Finds or makes a raster of exactly this size and flip. Null is an ordinary answer and not only a
// failure: the size may be out of range, not yet steady, or not makeable from the loader.
Texture::Raster* Texture::rasterAt(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY,
                                   uint64_t frame) {
    if (w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    sameOwner(renderer);
    const bool wantSoft = renderer == nullptr;
    for (Raster& r : rasters_)
        if ((r.soft != nullptr) == wantSoft && r.w == w && r.h == h && r.flipX == flipX && r.flipY == flipY) {
            r.lastUse = frame;
            r.undrawn = false;
            return &r;
        }
    // Pictures the game edits, or that only exist in memory, are drawn scaled from their own size.
    const bool ownSize = w == width_ && h == height_ && !flipX && !flipY;
    if ((!ownSize || wantSoft) && (!loader_ || keepPixels_)) return nullptr;
    // Rasters made ahead that no draw used say nothing about the sizes it is drawn at.
    const bool drawnBefore =
        std::any_of(rasters_.begin(), rasters_.end(), [](const Raster& r) { return !r.undrawn; });
    // The first size drawn is made at once, since there may be nothing to scale from, and so is
    // the own size; later sizes have to hold steady first.
    if (drawnBefore && !ownSize && !wished(w, h, flipX, flipY, frame)) return nullptr;
    return makeRaster(renderer, w, h, flipX, flipY, frame);
}

SDL_Texture* Texture::deviceTextureAt(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY,
                                      uint64_t frame, bool& opaque) {
    if (!renderer) return nullptr;
    Raster* r = rasterAt(renderer, w, h, flipX, flipY, frame);
    if (!r) return nullptr;
    // Written only on success; the caller's value stands when null is returned.
    opaque = r->opaque;
    return r->device;
}

const SpanRaster* Texture::softRasterAt(int w, int h, bool flipX, bool flipY, uint64_t frame) {
    Raster* r = rasterAt(nullptr, w, h, flipX, flipY, frame);
    return r ? r->soft : nullptr;
}

// Prefers shrinking to enlarging: with rasters 100, 200 and 400 square, a request for 150 square
// takes the 200, and one for 500 square takes the 400. A raster too small on just one side counts
// as smaller.
Texture::Raster* Texture::scaleSource(int w, int h, bool soft, bool flipX, bool flipY) {
    Raster* larger = nullptr;   // the smallest at least w x h
    Raster* smaller = nullptr;  // else the largest
    auto area = [](const Raster* r) { return static_cast<long>(r->w) * r->h; };
    for (Raster& r : rasters_) {
        if ((soft ? r.soft == nullptr : r.device == nullptr) || r.flipX != flipX || r.flipY != flipY)
            continue;
        if (r.w >= w && r.h >= h) {
            if (!larger || area(&r) < area(larger)) larger = &r;
        } else if (!smaller || area(&r) > area(smaller)) {
            smaller = &r;
        }
    }
    return larger ? larger : smaller;
}

// Either side alone can decide: a raster 100 wide serves widths up to 125 and is refused at 126.
bool Texture::stretchesTooFar(const Raster& r, int w, int h) {
    return static_cast<float>(r.w) * kMaxUpscale < static_cast<float>(w) ||
           static_cast<float>(r.h) * kMaxUpscale < static_cast<float>(h);
}

// Unlike `rasterAt`, this does not wait for a steady size. It makes a raster when there is none to
// scale from or the best would be enlarged too far, and otherwise settles for that best one.
Texture::Raster* Texture::scaledRaster(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY,
                                       uint64_t frame) {
    const bool soft = renderer == nullptr;
    Raster* best = scaleSource(w, h, soft, flipX, flipY);
    const bool makeable =
        loader_ && !keepPixels_ && w >= 1 && h >= 1 && w <= kMaxRasterSide && h <= kMaxRasterSide;
    if (makeable && (!best || stretchesTooFar(*best, w, h))) {
        Raster* made = makeRaster(renderer, w, h, flipX, flipY, frame);
        best = made ? made : scaleSource(w, h, soft, flipX, flipY);  // making may have dropped one
    }
    if (best) {
        // Noting the use keeps a raster that is only drawn scaled from being evicted as the
        // oldest.
        best->lastUse = frame;
        best->undrawn = false;
    }
    return best;
}

const SpanRaster* Texture::scaledSoftRaster(int w, int h, bool flipX, bool flipY, uint64_t frame) {
    if (!loader_ || keepPixels_ || w < 1 || h < 1 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    sameOwner(nullptr);
    Raster* best = scaledRaster(nullptr, w, h, flipX, flipY, frame);
    return best ? best->soft : nullptr;
}

SDL_Texture* Texture::scaledDeviceTexture(SDL_Renderer* renderer, int w, int h, uint64_t frame) {
    if (!renderer) return nullptr;
    sameOwner(renderer);
    Raster* best = scaledRaster(renderer, w, h, false, false, frame);
    if (!best) {  // pictures drawn from their own pixels
        if (!deviceTexture(renderer)) return nullptr;
        // With an unflipped device raster in the list, `scaleSource` would have found it; so
        // `deviceTexture` has just made one, and it stands last.
        best = &rasters_.back();
        best->lastUse = frame;
    }
    return best->device;
}

uint64_t Texture::rastersMade() { return g_rastersMade; }

// Only raises the number. Each texture compares it at its next `sameOwner` or when freeing a
// raster, so no list of textures is needed.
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
    // The side limit wins over the scale and keeps the proportions: 8192 x 100 at scale 1 comes
    // out at 0.5, as 4096 x 50. Both sides must be above zero, which `SvgHeader::size` ensures.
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
        // Without a loader this picture keeps its pixels and is drawn scaled from this one size.
        return Texture::fromSurface(s, kPixelsPerUnit);
    }
    // Rasterised on first use, at the scale in force then, or at the size it is drawn at.
    const SDL_Point guess = svgRasterSize(*native);
    // Has to be read before `text` is moved into the loader below.
    const bool uniformRows = SvgHeader::rowsAreUniform(text);
    auto loader = [text = std::move(text), n = *native](int w, int h) -> SDL_Surface* {
        if (w <= 0 || h <= 0) {
            // Worked out anew at each call, so a changed raster scale takes effect when own pixels
            // are next loaded, and their size may then differ from the guess.
            const SDL_Point own = svgRasterSize(n);
            w = own.x;
            h = own.y;
        }
        return SvgRaster::draw(text, n, w, h);
    };
    return Texture::deferred(guess.x, guess.y, *native / kPixelsPerUnit, std::move(loader), file, true,
                             uniformRows);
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
        // Copies of this loader share the encoded bytes, which must outlive each decode because
        // SDL reads them in place. The final 1 has SDL_image close the stream.
        auto decode = [bytes = std::make_shared<const std::string>(std::move(bytes))](int, int) {
            return IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        };
        t = Texture::fromFile(decode(0, 0), decode, file);
        if (!t) Log::error("texture: cannot decode '" + path + "': " + IMG_GetError());
    }
    // Failures are stored as null too, so a missing file is read and logged once and not at every
    // call.
    c.emplace(file, t);
    return t;
}

std::shared_ptr<Texture> fromPicture(const DecodedPicture& p, float pixelsPerUnit) {
    // The copy below reads width * height * 4 bytes, so shorter data is refused. The cast widens
    // before multiplying, which keeps large sizes from overflowing an int.
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<size_t>(p.width) * p.height * 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied by rows because SDL may pad them: the source is packed at width * 4 bytes, while the
    // surface advances by its pitch.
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

// Existing pixels and rasters are not touched; the scale counts the next time an SVG's own size is
// worked out.
void setSvgRasterScale(float scale) { g_svgScale = std::clamp(scale, 0.05f, 8.0f); }
float svgRasterScale() { return g_svgScale; }
// Drops only the cache's share: a texture held elsewhere lives on, and the next `get` of its file
// loads a second one.
void clear() { cache().clear(); }
std::vector<std::string> cachedFiles() {
    std::vector<std::string> files;
    for (const auto& [file, texture] : cache()) files.push_back(file);
    return files;
}
int releaseUnused() {
    // A count of 1 means that only the cache holds the texture. Null entries for failed files
    // count 0, so they stay and the files are not tried again.
    return static_cast<int>(
        std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() == 1; }));
}

}  // namespace Textures

}  // namespace engine
