// Game clocks. Scaled time drives waits, delays, tweens and fixed steps; unscaled time keeps
// running at time scale 0. Read through engine::Time::... from anywhere below the main loop.
#pragma once
#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;            // scaled seconds since start
    double unscaledTime = 0;    // real seconds since start
    double fixedTime = 0;       // scaled seconds of fixed steps run
    double sceneStartTime = 0;  // scaled time when the active scene loaded
    float deltaTime = 0;        // scaled delta of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maxCatchUp = 0.1f;  // at most this much scaled time is simulated per frame
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

namespace Time {
Clock& clock();
inline double time() { return clock().inFixedStep ? clock().fixedTime : clock().time; }
inline float deltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime; }
inline float fixedDeltaTime() { return clock().fixedDeltaTime; }
inline double unscaledTime() { return clock().unscaledTime; }
inline float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
inline float timeScale() { return clock().timeScale; }
void setTimeScale(float s);  // logged to the trace: a stuck 0 must be visible
inline uint64_t frameCount() { return clock().frameCount; }
inline double timeSinceSceneLoad() { return clock().time - clock().sceneStartTime; }
}  // namespace Time

}  // namespace engine
