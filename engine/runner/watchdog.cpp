#include "engine/runner/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

Watchdog::Watchdog(double limitSeconds) : limit_(limitSeconds) {
    if (limit_ > 0) thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::frameBegin(uint64_t frameNumber) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        inFrame_ = true;
        frame_ = frameNumber;
        ++serial_;
    }
    wake_.notify_all();
}

void Watchdog::frameEnd() {
    if (!thread_.joinable()) return;
    std::lock_guard lock(mutex_);
    inFrame_ = false;
}

void Watchdog::watch() {
    const auto limit = std::chrono::duration<double>(limit_);
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!inFrame_) {
            wake_.wait(lock, [&] { return stop_ || inFrame_; });
            continue;
        }
        const uint64_t serial = serial_;
        const bool ended = wake_.wait_for(lock, limit, [&] { return stop_ || !inFrame_ || serial_ != serial; });
        if (!ended) {
            std::fprintf(stderr, "watchdog: frame %llu has not ended after %.1f s; the run fails\n",
                         static_cast<unsigned long long>(frame_), limit_);
            std::fflush(stderr);
            std::_Exit(kWatchdogStatus);
        }
    }
}

}  // namespace engine
