// Keeps the run's idea of "a network is there" current without asking every frame: asks the probe
// when made and then once every `interval` real seconds (at the end of a frame), and tells
// `changed` the first answer and every change after it.
#pragma once
#include <functional>

#include "engine/core/runtime.h"

namespace engine {

class NetworkWatch : public Subsystem {
  public:
    using Probe = std::function<bool()>;
    using Changed = std::function<void(bool up)>;
    using Clock = std::function<double()>;  // real seconds from any fixed start

    static constexpr double kInterval = 5;

    // The probe defaults to SystemInfo::anyNetworkInterfaceUp, the clock to a steady clock.
    explicit NetworkWatch(Changed changed, Probe probe = {}, double interval = kInterval, Clock clock = {});

    void endOfFrame() override;

  private:
    Changed changed_;
    Probe probe_;
    double interval_;
    Clock clock_;
    double lastAsked_ = 0;
    bool up_ = false;
};

}  // namespace engine
