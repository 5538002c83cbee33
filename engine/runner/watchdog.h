// Turns a frame that never ends (an endless loop in game code, a wait that cannot finish inside a
// frame) into a failed run instead of a stuck one: when one frame has run longer than the limit,
// the watchdog thread prints the frame number to standard error and ends the process with
// kWatchdogStatus.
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

    double limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool inFrame_ = false;
    uint64_t frame_ = 0;
    uint64_t serial_ = 0;  // bumped at every frame start, so a new frame restarts the timer
    std::thread thread_;
};

}  // namespace engine
