/*
 * Keeps one process-wide request in a function-local static; it stays set until cleared, so a new
 * run must clear it first.
 */
#include "engine/runner/exit_request.h"

namespace engine::Run {

namespace {
std::optional<ExitRequest>& slot() {
    static std::optional<ExitRequest> r;
    return r;
}
}  // namespace

void requestExit(int status, std::string reason) {
    if (!slot()) slot() = ExitRequest{status, std::move(reason)};
}
const std::optional<ExitRequest>& exitRequest() { return slot(); }
void clearExitRequest() { slot().reset(); }

}  // namespace engine::Run
