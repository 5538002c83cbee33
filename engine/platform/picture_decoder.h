// Decodes downloaded pictures (decodePictureSurface) on a worker thread, so a large one never
// stalls a frame; or at once on the caller's thread (the inline mode, for tests that step frames
// faster than a worker decodes). A job is waited for like any other operation and its pixels, an
// RGBA32 surface ready to become a texture without a copy, taken on the main thread. A job dropped before its
// turn is skipped; one dropped while it decodes is thrown away when it is done.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/routine.h"
#include "engine/platform/picture_decode.h"

namespace engine {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class PictureDecodeJob : public AsyncOperation {
  public:
    PictureDecodeJob(std::vector<uint8_t> bytes, const PictureLimits& limits);
    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    // Once done: the pixels, handed out once; null, with `error` set, when they could not be
    // decoded, were taken already, or the job is not done.
    SurfacePtr take(std::string* error = nullptr);

  private:
    friend class PictureDecoder;
    void run();
    void finish(SurfacePtr picture, std::string error);

    std::vector<uint8_t> bytes_;
    PictureLimits limits_;
    SurfacePtr picture_;
    std::string error_;
    std::atomic<bool> done_{false};
};

class PictureDecoder {
  public:
    enum class Mode { Worker, Inline };
    explicit PictureDecoder(Mode mode = Mode::Worker);
    // Stops the worker after the job it is on; jobs not decoded yet end with the error "cancelled".
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::shared_ptr<PictureDecodeJob> decode(std::vector<uint8_t> bytes, const PictureLimits& limits = {});
    Mode mode() const { return mode_; }

  private:
    void work();

    Mode mode_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PictureDecodeJob>> queue_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace engine
