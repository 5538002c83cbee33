// Rasters made ahead of a scene's first drawn frame on a worker thread, while another scene still
// shows: the drawing thread hands each finished one to its texture, and before the first frame of
// the scene they were made for it waits for the rest, so that frame copies instead of rasterising.
// The textures are held until then; rasters made ahead that no draw used are let go after it.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/texture.h"

namespace engine {

class RasterPrefetch {
  public:
    RasterPrefetch() = default;
    ~RasterPrefetch();
    RasterPrefetch(const RasterPrefetch&) = delete;
    RasterPrefetch& operator=(const RasterPrefetch&) = delete;

    // Starts making `wishes` for `scene`, for a software target (`soft`) or a drawing device;
    // what an earlier start still had to make is dropped.
    void start(const std::string& scene, const std::vector<RasterWish>& wishes, bool soft);
    const std::string& scene() const { return scene_; }
    // Rasters made and not yet handed over, or still to make.
    bool busy() const;
    // Hands what is made to the textures (drawing thread); `wait`: everything, making what is left
    // beside the worker and waiting for it.
    void collect(SDL_Renderer* renderer, bool wait);
    // After the scene's first drawn frame: the textures and their unused rasters made ahead go.
    void finish();
    // Rasters handed to textures since the last start.
    int adopted() const { return adopted_; }

  private:
    struct Job {
        std::shared_ptr<Texture> texture;
        std::function<Texture::MadeRaster()> make;
        long pixels;
    };
    struct Made {
        std::shared_ptr<Texture> texture;
        Texture::MadeRaster raster;
    };
    void stop();
    void run();
    // Makes the next job, unlocking `lock` meanwhile; false when there is none (or stopping).
    bool makeOne(std::unique_lock<std::mutex>& lock);

    std::string scene_;
    std::vector<std::shared_ptr<Texture>> held_;
    int adopted_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;  // still to make, taken from the back
    std::vector<Made> made_;
    int working_ = 0;  // jobs being made (by the worker, and the drawing thread waiting in collect)
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
