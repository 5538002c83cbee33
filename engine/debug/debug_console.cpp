/*
 * Collects log messages in a bounded queue and paints them as a scrolling window, newest at the
 * top. Awake hooks the queue to the log event, and OnDestroy must unhook it because the handler
 * captures this. The registrar at the end exposes the two settings as fields by name.
 */
#include "engine/debug/debug_console.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/debug/dev_gui.h"
#include "engine/debug/dev_tools.h"
#include "engine/render/screen.h"

namespace engine {

void DebugConsole::Awake() {
    // The subscribed_ test keeps a second call from adding another handler and losing the first
    // token.
    if (!DevTools::allowed() || subscribed_) return;
    token_ = Log::messageEvent().add(this, [this](const std::string& text, const std::string& stack,
                                                  LogLevel level) { add(text, stack, level); });
    subscribed_ = true;
}

void DebugConsole::OnDestroy() {
    if (!subscribed_) return;
    Log::messageEvent().remove(token_);
    subscribed_ = false;
}

void DebugConsole::add(const std::string& text, const std::string& stack, LogLevel level) {
    // A zero or negative capacity counts as 1, so the newest message is kept. A lowered capacity
    // takes effect at the next message.
    const size_t cap = static_cast<size_t>(std::max(1, capacity));
    entries_.push_back({text, stack, level, Time::time()});
    while (entries_.size() > cap) entries_.pop_front();
}

void DebugConsole::OnDevGui() {
    if (!visible) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Rect view{w * 0.05f, h * 0.05f, w * 0.9f, h * 0.6f};
    DevStyle style;
    style.fontSize = 18;
    style.wordWrap = true;
    const float lineWidth = view.w - 24;
    // The total is needed before the scroll view opens; the 4 is the gap between entries and must
    // match the one used below.
    float contentHeight = 0;
    for (const Entry& e : entries_) contentHeight += DevGui::wrappedHeight(e.text, lineWidth, style) + 4;
    DevGui::box(view, {});
    DevGui::beginScrollView(view, scroll_, {view.w - 16, std::max(contentHeight, view.h)});
    // Starts at the bottom and moves up per entry, oldest first. With a height of 400 and two
    // 20-high entries, y becomes 376, then 352.
    float y = std::max(contentHeight, view.h);
    for (const Entry& e : entries_) {
        const float lh = DevGui::wrappedHeight(e.text, lineWidth, style);
        y -= lh + 4;
        style.color = e.level == LogLevel::Info      ? Color::white()
                      : e.level == LogLevel::Warning ? Color{1, 0.85f, 0.2f, 1}
                                                     : Color{1, 0.35f, 0.3f, 1};
        DevGui::label({4, y, lineWidth, lh}, e.text, style);
    }
    DevGui::endScrollView();
}

namespace {
const Registrar<DebugConsole> reg("DebugConsole", [](auto& t) {
    t.field("capacity", &DebugConsole::capacity).field("visible", &DebugConsole::visible);
});
}  // namespace

}  // namespace engine
