// Turns a frame that never ends (an endless loop in game code, a wait that cannot finish inside a
// frame) into a failed run instead of a stuck one: when one frame has run longer than the limit,
// the watchdog thread (polling ten times per limit) prints the frame number to standard error and ends the
// process with kWatchdogStatus.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace engine {

class Watchdog {
  public:
    static constexpr int kWatchdogStatus = 70;
    // limitSeconds <= 0 disables the watchdog.
    explicit Watchdog(double limitSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void frameBegin(uint64_t frameNumber);
    void frameEnd();

  private:
    void watch();

    // The frame loop only writes these; the watchdog thread polls them, so a frame costs no wake-up.
    double limit_;
    std::atomic<bool> inFrame_{false};
    std::atomic<uint64_t> frame_{0};
    std::atomic<uint64_t> serial_{0};  // bumped at every frame start, so a new frame restarts the timer
    std::mutex mutex_;                 // guards stop_ for the thread's timed waits
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
