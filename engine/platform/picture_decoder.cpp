/*
 * Hands encoded pictures to one worker thread and gives the caller a job to poll. decode() queues
 * the job, work() takes it off and runs it, and take() hands out the pixels once isDone() is true.
 * The mutex guards the queue and the stop flag, while a job's result is published through its
 * atomic flag alone.
 */
#include "engine/platform/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

PictureDecodeJob::PictureDecodeJob(std::vector<uint8_t> bytes, const PictureLimits& limits)
    : bytes_(std::move(bytes)), limits_(limits) {}

void PictureDecodeJob::run() {
    std::string error;
    SurfacePtr picture(decodePictureSurface(bytes_, &error, limits_));
    bytes_ = {};
    finish(std::move(picture), std::move(error));
}

void PictureDecodeJob::finish(SurfacePtr picture, std::string error) {
    picture_ = std::move(picture);
    error_ = std::move(error);
    // Stored last and with release order, so a thread that sees isDone() true also sees the
    // picture and error written above.
    done_.store(true, std::memory_order_release);
}

SurfacePtr PictureDecodeJob::take(std::string* error) {
    if (!isDone()) {
        if (error) *error = "picture not decoded yet";
        return nullptr;
    }
    if (!picture_ && error) *error = error_.empty() ? "picture taken already" : error_;
    // The move leaves picture_ null with error_ still empty, which tells a second call apart from
    // a failed decode.
    return std::move(picture_);
}

PictureDecoder::PictureDecoder(Mode mode) : mode_(mode) {
    // Once here, so decoding threads never set up the image loaders.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureDecoder::~PictureDecoder() {
    std::deque<std::weak_ptr<PictureDecodeJob>> left;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        left.swap(queue_);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // These jobs never started, so they are ended here for callers still waiting on them.
    for (auto& weak : left)
        if (auto job = weak.lock()) job->finish(nullptr, "cancelled");
}

std::shared_ptr<PictureDecodeJob> PictureDecoder::decode(std::vector<uint8_t> bytes,
                                                         const PictureLimits& limits) {
    auto job = std::make_shared<PictureDecodeJob>(std::move(bytes), limits);
    if (mode_ == Mode::Inline) {
        job->run();
        return job;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
    return job;
}

void PictureDecoder::work() {
    while (true) {
        std::shared_ptr<PictureDecodeJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            // This shared_ptr keeps the job alive through run() even if the caller drops it
            // meanwhile.
            job = queue_.front().lock();
            queue_.pop_front();
        }
        if (job) job->run();  // a job nobody holds any more is skipped
    }
}

}  // namespace engine
