// A picture prepared for copying onto a software RGBA32 target: per row, runs of opaque and of
// translucent pixels (fully transparent ones are not stored and cost nothing to draw). A long stretch
// of one colour (flat fills, overlays, gradients along the other axis) is a run that stores its pixel
// once, so a screen-sized flat picture holds almost nothing. At its own size opaque runs are plain
// copies; drawn at another size (a zoom) each target pixel takes its nearest source pixel, so a
// changing size needs no new raster each frame.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SpanRaster {
  public:
    // From RGBA32 pixels; null when `rgba` is not RGBA32.
    static std::unique_ptr<SpanRaster> make(const SDL_Surface* rgba);
    // A w-wide picture whose every row is the pixel of a one-pixel-wide RGBA32 `column` in that row,
    // without making the picture itself (the same raster make() gives for it); null otherwise.
    static std::unique_ptr<SpanRaster> fromColumn(const SDL_Surface* column, int w);

    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }  // no transparent or translucent pixel
    size_t bytes() const;                    // memory held by the runs and pixels

    // Draws the `src` part into `dst` of `target` (RGBA32), scaled when their sizes differ,
    // within `clip`; `mod` tints it as a colour and alpha modulation (white: as it is).
    void blit(SDL_Rect src, SDL_Rect dst, SDL_Surface* target, SDL_Rect clip, SDL_Color mod) const;

  private:
    struct Run {
        uint16_t x, length;
        bool translucent;
        bool flat;            // every pixel is pixels_[firstPixel]
        uint32_t firstPixel;  // index into pixels_
    };
    template <typename RowOf, typename Scan>
    static std::unique_ptr<SpanRaster> build(int w, int h, RowOf&& rowOf, Scan&& scan);

    int width_ = 0, height_ = 0;
    bool opaque_ = true;
    std::vector<uint32_t> rowStart_;  // first run of each row, then the end
    std::vector<Run> runs_;
    std::vector<uint32_t> pixels_;  // the stored pixels as in the surface
};

}  // namespace engine
