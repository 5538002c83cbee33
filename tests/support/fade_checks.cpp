/*
 * Scans the fade events in order, keeping the start of the latest fade from white and measuring
 * later fade-outs against it.
 */
#include "support/fade_checks.h"

#include <optional>

namespace testsupport {

std::vector<std::string> fadeOutsCuttingAFadeIn(const std::vector<Json>& fadeEvents, double fullFade) {
    // With fullFade 0.5 the limit is 0.4999, so a fade-out 0.49995 s later is no cut.
    constexpr double kClockSlack = 1e-4;  // the trace's clock sums frame times
    std::vector<std::string> cuts;
    std::optional<double> fadeInAt;
    for (const Json& e : fadeEvents) {
        const double t = e.value("t", 0.0);
        if (e.value("direction", 0.0) < 0) {
            fadeInAt = t;
        } else if (fadeInAt && t - *fadeInAt < fullFade - kClockSlack) {
            // fadeInAt stays set, so a second early fade-out gives another line.
            cuts.push_back("a fade-out from alpha " + std::to_string(e.value("alpha", 0.0)) + " at " +
                           std::to_string(t) + " s, " + std::to_string(t - *fadeInAt) +
                           " s after a fade from white began");
        }
    }
    return cuts;
}

}  // namespace testsupport
