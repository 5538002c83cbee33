/*
 * Supplies the runner tests with probe components, a throw-away project on disk and a way to call
 * runMain like a command line. The registrars tie type names to the probes, the scenes written by
 * TempAssets refer to those names, and the probes report through the log, which the tests read
 * back from a trace. A TempAssets must be alive while a run uses its scenes, since it also
 * redirects the global assets path.
 */
#include "runner_fixture.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"

namespace runnertest {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// These names must match the "type" strings in the scene JSON below. As namespace-scope objects
// they register during static initialisation, before any test body runs.
const Registrar<FingerProbe> regProbe("RunnerFingerProbe", [](auto&) {});
const Registrar<SceneSwitcher> regSwitch("RunnerSceneSwitcher", [](auto& t) {
    t.field("after", &SceneSwitcher::after).field("target", &SceneSwitcher::target);
});
const Registrar<AwakeLogger> regAwake("RunnerAwakeLogger", [](auto&) {});
const Registrar<Hang> regHang("RunnerHang", [](auto&) {});
const Registrar<WindowCloser> regCloser("RunnerWindowCloser", [](auto&) {});

std::string where(const char* what, int index, Vec2 p) {
    std::ostringstream s;
    // Default stream formatting prints whole floats without decimals, for example "down 0 at
    // 392,216", so tests can compare the text exactly.
    s << what << ' ' << index << " at " << p.x << ',' << p.y;
    return s.str();
}

constexpr const char* kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 0.5, 0, 1]}]})";

}  // namespace

void FingerProbe::Awake() {
    InputSystem* in = InputSystem::current();
    // Without a current input system the probe subscribes to nothing and logs no finger events.
    if (!in) return;
    in->fingerDown.add(this, [](int i, Vec2 p) { Log::info(where("down", i, p)); });
    in->fingerMove.add(this, [](int i, Vec2 p) { Log::info(where("move", i, p)); });
    in->fingerUp.add(this, [](int i, Vec2 p) { Log::info(where("up", i, p)); });
}

void FingerProbe::Update() {
    if (InputSystem* in = InputSystem::current(); in && in->backPressed()) Log::info("back");
}

void FingerProbe::OnApplicationQuit() { Log::info("quit after frame " + std::to_string(Time::frameCount())); }

void SceneSwitcher::Update() {
    // The small slack absorbs rounding: thirty frames of 1/60 s may add up to slightly under 0.5,
    // which would otherwise delay the switch by a frame.
    if (done || Time::timeSinceSceneLoad() + 1e-6 < after) return;
    // Set before the request, so another Update of this object cannot ask for the scene a second
    // time.
    done = true;
    LoadScene(target);
}

void AwakeLogger::Awake() { Log::info(gameObject().name() + " awake"); }

void WindowCloser::Update() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&e);
}

void Hang::Update() {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TempAssets::TempAssets() : previous_(Paths::assets()) {
    static std::atomic<int> serial{0};
    // The process id separates test programs running at once, and the serial separates objects
    // within one process, so nested folders never share a path.
    dir_ = fs::temp_directory_path() /
           ("dd_runner_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    writeFile("project.json", R"({"layers": {"0": "Default", "5": "UI"}, "sortingLayers": ["Default"],
                                  "fixedDeltaTime": 0.02, "scenes": ["probe", "a", "b"]})");
    writeScene("probe", std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Button", "position": [2, 1, 0], "components": [{"type": "RunnerFingerProbe"}]}]})");
    writeScene("a", std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "switch", "components": [{"type": "RunnerSceneSwitcher", "after": 0.5, "target": "b"}]}]})");
    writeScene("b", std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "b", "components": [{"type": "RunnerAwakeLogger"}]}]})");
    writeScene("hang", R"({"objects": [{"name": "stuck", "components": [{"type": "RunnerHang"}]}]})");
    writeScene("closer", R"({"objects": [{"name": "w", "components": [{"type": "RunnerFingerProbe"},
                                                                   {"type": "RunnerWindowCloser"}]}]})");
    // Done last, when the project and scenes are already on disk.
    Paths::setAssets(dir_.string());
}

TempAssets::~TempAssets() {
    // Puts back the path saved at construction, so nested objects unwind in reverse order. The
    // error_code overload below keeps a failed removal from throwing out of the destructor.
    Paths::setAssets(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void TempAssets::writeFile(const std::string& name, const std::string& text) const {
    // Binary mode keeps line endings as given, and the temporary stream closes at the end of the
    // statement, so the text can be read at once.
    std::ofstream(dir_ / name, std::ios::binary) << text;
}

void TempAssets::writeScene(const std::string& name, const std::string& json) const {
    writeFile("scenes/" + name + ".json", json);
}

int runWith(const std::vector<std::string>& args, const GameHooks& hooks) {
    std::vector<std::string> all{"dinodrive"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in `all`, which must not change from here on. The closing
    // null follows the argv convention and is left out of the count.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runMain(static_cast<int>(all.size()), argv.data(), hooks);
}

std::vector<std::string> readLines(const std::string& path) {
    // A file that cannot be opened gives an empty list, the same as an empty file.
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);) out.push_back(line);
    return out;
}

}  // namespace runnertest
