#include "engine/render/raster_prefetch.h"

#include <algorithm>

namespace engine {

RasterPrefetch::~RasterPrefetch() { stop(); }

void RasterPrefetch::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    made_.clear();
}

void RasterPrefetch::start(const std::string& scene, const std::vector<RasterWish>& wishes, bool soft) {
    stop();
    finish();
    scene_ = scene;
    adopted_ = 0;
    std::vector<Job> jobs;
    for (const RasterWish& w : wishes) {
        std::shared_ptr<Texture> texture = w.texture ? Textures::get(w.texture->source()) : nullptr;
        if (texture.get() != w.texture) continue;  // not a file's texture
        if (auto make = texture->rasterJob(w.w, w.h, w.flipX, w.flipY, soft)) {
            held_.push_back(texture);
            jobs.push_back({std::move(texture), std::move(make), static_cast<long>(w.w) * w.h});
        }
    }
    if (jobs.empty()) return;
    // Taken from the back, largest first: the drawing thread that helps at the end (collect) and
    // the worker then finish close together.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.pixels < b.pixels; });
    jobs_ = std::move(jobs);
    worker_ = std::thread([this] { run(); });
}

void RasterPrefetch::run() {
    std::unique_lock lock(mutex_);
    while (makeOne(lock)) {
    }
}

bool RasterPrefetch::makeOne(std::unique_lock<std::mutex>& lock) {
    if (stopping_ || jobs_.empty()) return false;
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    ++working_;
    lock.unlock();
    Texture::MadeRaster raster = job.make();
    lock.lock();
    --working_;
    if (!stopping_) made_.push_back({std::move(job.texture), std::move(raster)});
    changed_.notify_all();
    return true;
}

bool RasterPrefetch::busy() const {
    std::lock_guard lock(mutex_);
    return working_ > 0 || !jobs_.empty() || !made_.empty();
}

void RasterPrefetch::collect(SDL_Renderer* renderer, bool wait) {
    std::vector<Made> made;
    {
        std::unique_lock lock(mutex_);
        if (wait) {
            // The frame waits (the switch came before the worker was done, as for the first scene
            // of a run): this thread makes what is left beside the worker.
            while (makeOne(lock)) {
            }
            changed_.wait(lock, [&] { return working_ == 0; });
        }
        made.swap(made_);
    }
    for (Made& m : made) {
        m.texture->adoptRaster(std::move(m.raster), renderer);
        ++adopted_;
    }
    if (wait && worker_.joinable()) worker_.join();
}

void RasterPrefetch::finish() {
    for (const std::shared_ptr<Texture>& t : held_) t->dropUndrawnRasters();
    held_.clear();
    scene_.clear();
}

}  // namespace engine
