/*
 * Counts frames in Update and, whenever the interval has passed, turns the count into an average
 * rate that OnDevGui prints. The reading stays at 0 until the first interval ends. Unscaled time
 * is used, so slowing or pausing the game's time does not distort it.
 */
#include "game/framework/devtools/show_fps.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/debug/dev_gui.h"
#include "engine/render/screen.h"
#include "game/framework/devtools/dev_mode.h"

namespace game {

void ShowFPS::Start() {
    frameCount = 0;
    updateInterval = 0.2f;
    lastIntervalTime = engine::Time::unscaledTime();
}

void ShowFPS::Update() {
    if (!DevMode::active()) return;
    ++frameCount;
    const double now = engine::Time::unscaledTime();
    // Divides by the time really elapsed, not by updateInterval, since a frame seldom ends exactly
    // on it: 13 frames in 0.21 s give 61.90.
    if (now > lastIntervalTime + updateInterval) {
        fps = static_cast<float>(frameCount / (now - lastIntervalTime));
        frameCount = 0;
        lastIntervalTime = now;
    }
}

std::string ShowFPS::Text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(fps));
    return labelPrefix + buf;
}

void ShowFPS::OnDevGui() {
    if (!DevMode::active()) return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    engine::DevStyle style;
    // The size grows in whole steps: width 1080 gives 20, width 1440 gives 40.
    style.fontSize = std::floor(w / 720) * 20;  // 0 below 720 pixels, as designed
    engine::DevGui::label({0.85f * w, h - 0.05f * h - 0.1f * h, 0.1f * w, 0.1f * h}, Text(), style);
}

namespace {
const engine::Registrar<ShowFPS> reg("ShowFPS");
}  // namespace

}  // namespace game
