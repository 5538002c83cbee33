// Shared by the runner and harness tests: probe components and a throw-away assets folder with a
// camera scene on a 640x360 screen.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/runner/run_main.h"

namespace runnertest {

// Logs "down 0 at x,y", "move ...", "up ..." for every finger event, "back" on the back key and
// "quit after frame N" at application quit.
struct FingerProbe : engine::Component {
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
};

// Loads `target` once `after` seconds of the scene have passed.
struct SceneSwitcher : engine::Component {
    float after = 0.5f;
    std::string target;
    bool done = false;
    void Update() override;
};

// Logs "<name> awake".
struct AwakeLogger : engine::Component {
    void Awake() override;
};

// Asks to close the window (an SDL quit event) in its first Update.
struct WindowCloser : engine::Component {
    void Update() override;
};

// Never lets its first Update end.
struct Hang : engine::Component {
    void Update() override;
};

// A temporary assets folder (project.json and scenes) made current for the test's lifetime.
// Scenes: "probe" (main camera, orange background, "Button" with a FingerProbe at world (2, 1),
// which the camera puts at screen pixel (392, 216) on a 640x360 screen), "a" (switches to "b"
// after 0.5 s), "b", "hang", "closer" (a FingerProbe and a WindowCloser).
class TempAssets {
  public:
    TempAssets();
    ~TempAssets();
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void writeFile(const std::string& name, const std::string& text) const;
    void writeScene(const std::string& name, const std::string& json) const;

  private:
    std::filesystem::path dir_;
    std::string previous_;
};

// runMain with these arguments (the program name is added).
int runWith(const std::vector<std::string>& args, const engine::GameHooks& hooks = {});
std::vector<std::string> readLines(const std::string& path);

}  // namespace runnertest
