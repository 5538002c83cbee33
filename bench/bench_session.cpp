/*
 * Builds a session from the default installers followed by the caller's extras, after reseeding
 * the shared random generator with 1.
 */
#include "bench/bench_session.h"

#include "engine/core/random.h"

namespace bench {

std::unique_ptr<engine::Session> newSession(std::vector<engine::Installer> extra) {
    engine::Random::seed(1);
    engine::SessionConfig cfg;
    cfg.headless = true;
    cfg.watchdogSeconds = 0;
    cfg.installers = engine::defaultInstallers();
    for (auto& i : extra) cfg.installers.push_back(i);
    return std::make_unique<engine::Session>(std::move(cfg));
}

}  // namespace bench
