// A headless run of the engine for tests: the same session and modules as `--headless`, stepped
// by hand. Fingers go in through the input system's queue, the same path as SDL events, so the
// finger table, gestures and the interface toolkit see what a child's finger would produce.
//
// Positions are screen pixels (origin bottom left, y up), as the game sees them; `finger` names
// the touch (it gets the lowest free finger index, so fingers pressed in order get 0, 1, 2).
// Times are seconds of the frame clock: 1/60 s per frame.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/runner/session.h"
#include "support/trace_recorder.h"

namespace testsupport {

struct HarnessOptions {
    int width = 1334, height = 750;
    uint32_t seed = 1;                               // the random source is seeded, so runs repeat
    bool offscreen = false;                          // open the off-screen render target (screenshots)
    std::vector<engine::Installer> extraInstallers;  // after the engine's default modules
    double watchdogSeconds = 60;
};

class Harness {
  public:
    static constexpr size_t kFromNow = static_cast<size_t>(-1);

    explicit Harness(HarnessOptions options = {});
    ~Harness();

    engine::Session& session() { return *session_; }
    engine::Runtime& runtime() { return session_->runtime(); }
    engine::InputSystem& input();
    TraceRecorder& trace() { return trace_; }
    const TraceRecorder& trace() const { return trace_; }
    std::vector<Json> events(std::string_view name, size_t since = 0) const {
        return trace_.events(name, since);
    }

    // Switches to a scene at once (as the runner does for the first scene); false on failure.
    bool loadScene(const std::string& name);

    void frames(int n = 1);
    void step(double seconds);  // the whole frames that make up `seconds` (at least one)
    double time() const;        // frame clock since start

    // Fingers.
    void down(engine::Vec2 screen, int finger = 0);
    void move(engine::Vec2 screen, int finger = 0);
    void up(int finger = 0);  // where the finger last was
    // Down and up on the screen point of the first active object of that name (or of `obj`), then
    // two frames so both are applied. False (with a test failure) when it has no screen point.
    bool tap(std::string_view objectName, int finger = 0);
    bool tap(const engine::GameObject& obj, int finger = 0);
    void tapAt(engine::Vec2 screen, int finger = 0);
    void hold(engine::Vec2 screen, double seconds, int finger = 0);
    // Down at `from`, one move per frame along the line for `seconds`, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds, int finger = 0);
    void pressKey(engine::Key key);  // down, then up in the next frame
    std::optional<engine::Vec2> screenPointOf(std::string_view objectName) const;

    // Steps frames until `done` holds (checked before each frame, so true at once needs none);
    // false when `timeout` seconds pass first.
    bool runUntil(const std::function<bool()>& done, double timeout);
    bool runUntilScene(const std::string& scene, double timeout);
    // Until a trace event of that name with those fields is recorded at `since` or later
    // (kFromNow: recorded during this call).
    bool runUntilEvent(const std::string& event, const Json& fields, double timeout, size_t since = kFromNow);
    bool runUntilLog(const std::string& text, double timeout, size_t since = kFromNow);

  private:
    TraceRecorder trace_;  // first: sees the events of start-up too
    std::unique_ptr<engine::Session> session_;
    std::array<engine::Vec2, 10> last_{};
};

}  // namespace testsupport
