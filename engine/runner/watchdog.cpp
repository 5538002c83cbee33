/*
 * Runs a second thread that times frames through atomics written by the frame loop. Calls to
 * frameBegin and frameEnd must come in pairs, since a frame left open counts as still running. The
 * mutex and condition variable serve to stop the thread early at destruction.
 */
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
    frame_.store(frameNumber, std::memory_order_relaxed);
    serial_.fetch_add(1, std::memory_order_release);
    // Stored last with release: when the thread reads true here, it also sees the new serial and
    // frame number.
    inFrame_.store(true, std::memory_order_release);
}

void Watchdog::frameEnd() { inFrame_.store(false, std::memory_order_release); }

void Watchdog::watch() {
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::duration<double>(limit_);
    const auto poll = std::chrono::duration<double>(limit_ / 10);
    uint64_t seen = 0;
    Clock::time_point since = Clock::now();
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, poll, [&] { return stop_; })) {
        if (!inFrame_.load(std::memory_order_acquire)) {
            // Serials start at 1, so 0 matches no frame.
            seen = 0;
            continue;
        }
        const uint64_t serial = serial_.load(std::memory_order_acquire);
        if (serial != seen) {  // a frame we have not timed yet
            seen = serial;
            // Timing starts at the poll that first sees the frame: a 20 s limit fires about 20 to
            // 22 s in.
            since = Clock::now();
            continue;
        }
        if (Clock::now() - since >= limit) {
            std::fprintf(stderr, "watchdog: frame %llu has not ended after %.1f s; the run fails\n",
                         static_cast<unsigned long long>(frame_.load()), limit_);
            std::fflush(stderr);
            // Skips destructors and exit handlers, which could wait on the stuck thread; hence the
            // flush by hand.
            std::_Exit(kWatchdogStatus);
        }
    }
}

}  // namespace engine
