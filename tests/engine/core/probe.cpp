/*
 * Holds the call log shared by the core tests and registers the probe component, so it can be
 * built and called by name.
 */
#include "probe.h"

namespace coretest {

std::vector<std::string>& calls() {
    // Created on first use, whatever the order of static initialisation.
    static std::vector<std::string> c;
    return c;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

static const engine::Registrar<Probe> reg("Probe", [](auto& t) {
    t.field("tag", &Probe::tag).field("other", &Probe::other).field("value", &Probe::value);
    t.field("destroySelfInAwake", &Probe::destroySelfInAwake);
    t.method("Ping", &Probe::Ping).method("Say", &Probe::Say);
});

}  // namespace coretest
