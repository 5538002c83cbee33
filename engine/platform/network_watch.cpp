/*
 * Asks a probe at intervals and reports only changes, after a first report from the constructor.
 */
#include "engine/platform/network_watch.h"

#include <chrono>

#include "engine/platform/system_info.h"

namespace engine {

namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

NetworkWatch::NetworkWatch(Changed changed, Probe probe, double interval, Clock clock)
    : changed_(std::move(changed)),
      probe_(probe ? std::move(probe) : Probe(SystemInfo::anyNetworkInterfaceUp)),
      interval_(interval),
      clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    // changed_ runs during construction, so whatever it uses must already exist.
    lastAsked_ = clock_();
    up_ = probe_();
    if (changed_) changed_(up_);
}

void NetworkWatch::endOfFrame() {
    const double now = clock_();
    if (now - lastAsked_ < interval_) return;
    // Counted from now, so one very long frame causes a single probe, not several to catch up.
    lastAsked_ = now;
    const bool up = probe_();
    if (up == up_) return;
    up_ = up;
    if (changed_) changed_(up_);
}

}  // namespace engine
