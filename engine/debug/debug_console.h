// The console feed: keeps the last `capacity` log lines (text, stack, level, game time) from the
// log-message event, oldest dropped first, and shows them in a developer window while `visible`.
// It subscribes when it wakes (only if the developer tools are allowed) and unsubscribes when it
// is destroyed, so no handler outlives it.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/debug/dev_panel.h"

namespace engine {

class DebugConsole : public DevPanel {
  public:
    static constexpr size_t kDefaultCapacity = 1000;

    struct Entry {
        std::string text;
        std::string stack;
        LogLevel level = LogLevel::Info;
        double time = 0;
    };

    int capacity = static_cast<int>(kDefaultCapacity);
    bool visible = false;

    const std::deque<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    bool subscribed() const { return subscribed_; }

    void Awake() override;
    void OnDestroy() override;
    void OnDevGui() override;

  private:
    void add(const std::string& text, const std::string& stack, LogLevel level);
    std::deque<Entry> entries_;
    Event<const std::string&, const std::string&, LogLevel>::Token token_ = 0;
    bool subscribed_ = false;
    Vec2 scroll_{};
};

}  // namespace engine
