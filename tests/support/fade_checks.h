// Reading the white overlay's fades out of a trace.
#pragma once
#include <string>
#include <vector>

#include "support/trace_recorder.h"

namespace testsupport {

// The fade-outs (towards white) that start less than `fullFade` seconds after a fade from white
// began: each cuts the fade from white short and flashes the screen. One line per cut.
std::vector<std::string> fadeOutsCuttingAFadeIn(const std::vector<Json>& fadeEvents, double fullFade);

}  // namespace testsupport
