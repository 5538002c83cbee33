// A request to end the run after the current frame with an exit status (automated players use it
// to report a scene that did not finish; the game's start-up uses it when it cannot boot).
#pragma once
#include <optional>
#include <string>

namespace engine::Run {

struct ExitRequest {
    int status = 0;
    std::string reason;  // printed to standard error when not empty
};

// The first request wins; later ones are ignored.
void requestExit(int status, std::string reason = {});
const std::optional<ExitRequest>& exitRequest();
void clearExitRequest();

}  // namespace engine::Run
