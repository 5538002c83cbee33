// The in-game console: TestConsole records the engine's log messages in colour (errors and
// exceptions red, warnings blue, plain lines black) and MyDebug shows them in a scroll list behind
// a Show / Hide button. The list keeps the last kCapacity entries across scenes; the console
// unhooks from the log when it is destroyed.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/debug/dev_panel.h"

namespace game {

class TestConsole : public engine::Component {
  public:
    static constexpr const char* kErrorTag = "<color=#A90404FF>";
    static constexpr const char* kWarningTag = "<color=#0002FFFF>";
    static constexpr const char* kLogTag = "<color=#000000FF>";

    class MyDebug : public engine::DevPanel {
      public:
        static constexpr size_t kCapacity = 1000;

        engine::Vec2 scrollPosition{};
        bool showPanel = false;
        std::string toggleLabel = "Show";
        float scale = 0;

        // Shared by every instance, for as long as the application runs; oldest dropped first.
        static void AddEntry(const std::string& name, const std::string& message);
        static void ClearEntries();
        static const std::deque<std::string>& names();
        static const std::deque<std::string>& messages();

        void OnDevGui() override;
    };

    std::string output, stack;
    bool isError = true, isLog = true, isWarning = true, isException = true;

    void Awake() override;
    void OnDestroy() override;
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogLevel kind);
    bool hooked() const { return m_hooked; }

  private:
    engine::Event<const std::string&, const std::string&, engine::LogLevel>::Token m_token = 0;
    bool m_hooked = false;
};

using MyDebug = TestConsole::MyDebug;

}  // namespace game
