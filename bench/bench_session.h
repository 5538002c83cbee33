// A headless game session for the benchmark's in-process sections, seeded alike every time.
#pragma once
#include <memory>
#include <vector>

#include "engine/runner/session.h"

namespace bench {

std::unique_ptr<engine::Session> newSession(std::vector<engine::Installer> extra = {});

}  // namespace bench
