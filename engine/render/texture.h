// Textures: RGBA pixels in memory (an SDL_Surface) with lazily made device copies for the current
// drawing device. Sizes in world units follow pixels / pixelsPerUnit; SVG sprites keep the size
// their file gives (px / 100) whatever resolution they are rasterised at.
// A texture read from a file also keeps device copies made at the pixel sizes it is drawn at, so
// drawing it is a plain copy; its memory copy is let go once on the device and remade from the
// file's bytes only when someone reads its pixels.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

struct DecodedPicture;
class SpanRaster;

inline constexpr float kPixelsPerUnit = 100;  // image pixels per world unit

class Texture {
  public:
    // Makes the pixels at w x h where the source can (SVG), else (or for 0 x 0) at its own size.
    using Loader = std::function<SDL_Surface*(int w, int h)>;

    // An editable RGBA image (1x1 textures for flat quads and fades).
    static std::shared_ptr<Texture> create(int w, int h, Color fill = Color::clear(),
                                           float pixelsPerUnit = kPixelsPerUnit);
    // Takes ownership of `surface` (converted to RGBA); null when surface is null.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, float pixelsPerUnit = kPixelsPerUnit);
    // An image whose pixels are made on first use; `worldSize` is known up front. `scalable`: the
    // loader makes any size itself; otherwise other sizes are resampled from its own. `uniformRows`:
    // every row is one colour at any size (a sky), so a raster is made from the picture one pixel wide.
    static std::shared_ptr<Texture> deferred(int w, int h, Vec2 worldSize, Loader load, std::string source,
                                             bool scalable, bool uniformRows = false);
    // A file's picture decoded already; `load` remakes it after its memory copy was let go.
    static std::shared_ptr<Texture> fromFile(SDL_Surface* surface, Loader load, std::string source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }      // pixels
    int height() const { return height_; }    // pixels
    Vec2 size() const { return worldSize_; }  // world units
    float pixelsPerUnit() const {
        return width_ > 0 && worldSize_.x > 0 ? width_ / worldSize_.x : kPixelsPerUnit;
    }
    const std::string& source() const { return source_; }  // file it came from, if any
    bool loaded() const { return surface_ != nullptr; }

    // Pixel access with (0, 0) at the bottom left, as in UVs. Edits show after apply().
    Color getPixel(int x, int y);
    void setPixel(int x, int y, Color c);
    void fill(Color c);
    void apply() { dirty_ = true; }
    bool smooth = true;  // linear filtering when scaled

    // RGBA32 pixels (made now for deferred images); null when the image could not be made. From
    // then on the memory copy is kept: the caller may read or edit it.
    SDL_Surface* surface();
    // The device copy for `renderer`, uploaded on first use and after apply().
    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    // A device copy exactly w x h, mirrored as asked, for drawing without scaling; null when
    // there is none yet (a size drawn in several frames running is then made; the first size a
    // texture is drawn at is made at once). `opaque` says it has no transparent pixel.
    SDL_Texture* deviceTextureAt(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY, uint64_t frame,
                                 bool& opaque);
    // The same prepared for copying straight onto a software target.
    const SpanRaster* softRasterAt(int w, int h, bool flipX, bool flipY, uint64_t frame);
    // A software copy, mirrored as asked, for drawing w x h scaled while its size changes: the
    // smallest held at least that large, else one at most a little smaller (made at w x h when
    // every one is smaller than that); kept while it is drawn. Null for pictures the game edits,
    // which are drawn from their own pixels.
    const SpanRaster* scaledSoftRaster(int w, int h, bool flipX, bool flipY, uint64_t frame);
    // The same on the device (`frame`: kept while it is drawn, so a zoom draws from few copies
    // instead of making new ones).
    SDL_Texture* scaledDeviceTexture(SDL_Renderer* renderer, int w, int h, uint64_t frame);
    // A raster made away from the drawing thread ahead of its first use (see rasterJob).
    struct MadeRaster {
        int w = 0, h = 0;
        bool flipX = false, flipY = false;
        SDL_Surface* pixels = nullptr;     // for a drawing device (owned; null for a software target)
        std::unique_ptr<SpanRaster> soft;  // for a software target
        bool opaque = false;
        MadeRaster();
        MadeRaster(MadeRaster&&) noexcept;
        MadeRaster& operator=(MadeRaster&&) noexcept;
        ~MadeRaster();
    };
    // A job making the raster w x h, mirrored as asked, with the same pixels a draw would make; it
    // shares nothing with the texture, so any thread may run it. Empty for pictures drawn from
    // their own pixels (edited ones, or those without a file).
    std::function<MadeRaster()> rasterJob(int w, int h, bool flipX, bool flipY, bool soft) const;
    // Takes a raster made by such a job (drawing thread; `renderer` null for a software target).
    // Until a draw uses it, it does not count as a size this texture has been drawn at.
    void adoptRaster(MadeRaster made, SDL_Renderer* renderer);
    // Lets go of the adopted rasters no draw has used.
    void dropUndrawnRasters();
    // Sized copies held now, and whether pixels are held in memory (benchmarks and tests).
    int rasterCopies() const { return static_cast<int>(rasters_.size()); }
    bool pixelsInMemory() const { return surface_ != nullptr; }
    // Sized copies made so far by draws of all textures (each one a rasterisation or resampling;
    // rasters made ahead and adopted are not counted).
    static uint64_t rastersMade();

    // The drawing device goes away: device copies made so far must not be touched again.
    static void deviceLost();

  private:
    // One device copy: its size, mirroring and whether it can be copied without blending.
    struct Raster {
        int w, h;
        bool flipX, flipY;
        SDL_Texture* device;  // on the drawing device, or
        SpanRaster* soft;     // in memory, for a software target (owned)
        bool opaque;
        uint64_t lastUse;
        bool undrawn = false;  // made ahead and not drawn yet
    };
    // A size asked for but not made yet, with the last frame it was asked in.
    struct Wish {
        int w, h;
        bool flipX, flipY;
        uint64_t frame;
        int frames;
    };

    Texture() = default;
    void adopt(SDL_Surface* s);
    SDL_Surface* pixels();                   // the memory copy, remade from the loader when let go
    void sameOwner(SDL_Renderer* renderer);  // also takes up edited pixels
    void dropRasters();
    Raster* makeRaster(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY, uint64_t frame);
    Raster* install(MadeRaster made, SDL_Renderer* renderer, uint64_t frame);
    Raster* rasterAt(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY, uint64_t frame);
    // The held raster to draw w x h scaled from, or null; see scaledSoftRaster.
    Raster* scaleSource(int w, int h, bool soft, bool flipX, bool flipY);
    static bool stretchesTooFar(const Raster& r, int w, int h);
    Raster* scaledRaster(SDL_Renderer* renderer, int w, int h, bool flipX, bool flipY, uint64_t frame);
    void freeRaster(Raster& r);
    void letPixelsGo();
    bool wished(int w, int h, bool flipX, bool flipY, uint64_t frame);

    int width_ = 0, height_ = 0;
    Vec2 worldSize_{};
    std::string source_;
    Loader loader_;
    bool scalable_ = false;
    bool uniformRows_ = false;
    bool keepPixels_ = true;
    bool loadFailed_ = false;
    SDL_Surface* surface_ = nullptr;
    std::vector<Raster> rasters_;
    std::vector<Wish> wishes_;
    SDL_Renderer* deviceOwner_ = nullptr;
    uint64_t deviceGeneration_ = 0;
    bool dirty_ = false;
};

// The texture cache and the ways to make textures from files and bytes.
namespace Textures {

// The texture of an asset path ("sprites/truck.svg", relative to Paths::assets(), or absolute):
// SVG, PNG or JPG. Cached by file; null (and one logged error) when missing or undecodable.
std::shared_ptr<Texture> get(const std::string& path);
// A PNG or JPEG picture from memory (downloaded pictures), decoded within the picture limits of
// decodePicture; null (with a logged warning) for anything else or anything too large. Not cached.
std::shared_ptr<Texture> fromBytes(const std::vector<uint8_t>& bytes, float pixelsPerUnit = kPixelsPerUnit);
std::shared_ptr<Texture> fromBytes(std::string_view bytes, float pixelsPerUnit = kPixelsPerUnit);
std::shared_ptr<Texture> fromPicture(const DecodedPicture& picture, float pixelsPerUnit = kPixelsPerUnit);
inline constexpr int kMaxSide = 8192;  // largest texture made at run time

// SVG raster pixels per SVG pixel (1 by default; the render system raises it for big screens).
void setSvgRasterScale(float scale);
float svgRasterScale();
// Forgets every cached texture (tests; asset reloads).
void clear();
// Forgets the cached textures nothing else holds (scene changes); returns how many went.
int releaseUnused();
// The files of the textures cached now (tests and benchmarks).
std::vector<std::string> cachedFiles();
std::string resolve(const std::string& path);  // asset path -> file path

}  // namespace Textures

}  // namespace engine
