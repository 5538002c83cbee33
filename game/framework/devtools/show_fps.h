// The frame rate in the upper right corner, measured over 0.2 s of real time.
#pragma once
#include <cstdint>
#include <string>

#include "engine/debug/dev_panel.h"

namespace game {

class ShowFPS : public engine::DevPanel {
  public:
    float updateInterval = 0.2f;
    double lastIntervalTime = 0;
    int frameCount = 0;
    float fps = 0;
    std::string labelPrefix = "FPS : ";

    void Start() override;
    void Update() override;
    void OnDevGui() override;
    // "FPS : " and the reading with two decimals.
    std::string Text() const;
};

}  // namespace game
