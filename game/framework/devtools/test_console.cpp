/*
 * Copies engine log messages into a bounded list and draws that list on screen. TestConsole
 * subscribes in Awake, filters and colours each message in OnLogMessage and passes it to
 * MyDebug::AddEntry; MyDebug reads the same list back in OnDevGui. The list is static and belongs
 * to no component, so destroying the console ends the recording but keeps the entries.
 */
#include "game/framework/devtools/test_console.h"

#include <cmath>

#include "engine/data/registry.h"
#include "engine/debug/debug_fonts.h"
#include "engine/debug/dev_gui.h"
#include "engine/render/screen.h"
#include "game/framework/devtools/dev_mode.h"

namespace game {

namespace {
// Two parallel queues: the same index in both makes one entry, so they must grow, shrink and clear
// together.
struct Entries {
    std::deque<std::string> names, messages;
};
// A function-local static is built on first use, so an entry can be added at any point of
// start-up.
Entries& entries() {
    static Entries e;
    return e;
}
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void MyDebug::AddEntry(const std::string& name, const std::string& message) {
    Entries& e = entries();
    // Requests the glyphs when the text arrives, as log text can hold characters outside the
    // font's common set.
    engine::DebugFonts::require(name);
    engine::DebugFonts::require(message);
    e.names.push_back(name);
    e.messages.push_back(message);
    // Entry 1001 pushes out the oldest one, from both queues to keep the indexes matched.
    while (e.names.size() > kCapacity) {
        e.names.pop_front();
        e.messages.pop_front();
    }
}

void MyDebug::ClearEntries() {
    entries().names.clear();
    entries().messages.clear();
}

const std::deque<std::string>& MyDebug::names() { return entries().names; }
const std::deque<std::string>& MyDebug::messages() { return entries().messages; }

void MyDebug::OnDevGui() {
    if (!DevMode::active()) return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    scale = std::floor(w / 720);  // 0 below 720 pixels: drawn with size 0, as designed
    const float s = scale;
    // The button's rectangle works out to a square of 50 * s whose bottom edge is 20 * s above the
    // screen's, and whose right edge is 20 * s in from the side.
    engine::DevStyle button;
    button.fontSize = 20 * s;
    // Top-left placements of the layout, turned into the overlay's bottom-left rectangles.
    if (engine::DevGui::button({w - 70 * s, h - (h - 70 * s) - 50 * s, 50 * s, 50 * s}, toggleLabel,
                               button)) {
        showPanel = !showPanel;
        // The caption names what the next press will do, not the present state.
        toggleLabel = showPanel ? "Hide" : "Show";
    }
    if (!showPanel) return;
    // The content height is fixed and not fitted to the entries; at scale 1 it is 75300.
    const engine::Vec2 content{0.8f * w, 300 * s + 75000};
    const engine::Rect view{25 * s, h - 10 * s - 0.5f * h, 0.8f * w, 0.5f * h};
    engine::DevGui::beginScrollView(view, scrollPosition, content);
    engine::DevStyle label;
    label.fontSize = 10 * s;
    label.wordWrap = true;
    // y is the distance already used from the top of the content, starting with a gap of 50 * s.
    float y = 50 * s;
    const Entries& e = entries();
    for (size_t n = 0; n < e.names.size(); ++n) {
        // The number is the place in the list, not a lasting id: once old entries drop out, the
        // same message shows a lower one.
        const std::string text = " <" + std::to_string(n + 1) + "> " + e.names[n] + " : " + e.messages[n];
        const float lh = engine::DevGui::wrappedHeight(text, h, label);
        // Turns the distance from the top into a bottom-left y: with content 75300 high, y = 50
        // and lh = 20, the first label sits at 75230 and the next starts from y = 70.
        engine::DevGui::label({0, content.y - y - lh, w, lh}, text, label);
        y += lh;
    }
    engine::DevGui::endScrollView();
}

// The m_hooked test keeps a repeated call from subscribing twice, which would record each message
// twice and lose the first token.
void TestConsole::Awake() {
    if (!DevMode::active() || m_hooked) return;
    m_token = engine::Log::messageEvent().add(this, [this](const std::string& c, const std::string& st,
                                                           engine::LogLevel k) { OnLogMessage(c, st, k); });
    m_hooked = true;
    gameObject().getOrAddComponent<MyDebug>();
    // Added straight to the list, so this line appears whatever the four switches say.
    MyDebug::AddEntry("调试测试程序", std::string("已启动！") + "isLog : " + trueFalse(isLog) +
                                          "; isWarning : " + trueFalse(isWarning) + "; isError : " +
                                          trueFalse(isError) + "; isException : " + trueFalse(isException));
}

// The subscribed callback holds a bare this, so it must be removed before the object goes. The
// token means something only while m_hooked is set.
void TestConsole::OnDestroy() {
    if (!m_hooked) return;
    engine::Log::messageEvent().remove(m_token);
    m_hooked = false;
}

void TestConsole::OnLogMessage(const std::string& condition, const std::string& stackTrace,
                               engine::LogLevel kind) {
    // Kept even for messages the switches filter out, so output and stack hold the latest message,
    // plain if it was not recorded.
    output = condition;
    stack = stackTrace;
    const char* tag = nullptr;
    switch (kind) {
        case engine::LogLevel::Error:
            tag = isError ? kErrorTag : nullptr;
            break;
        case engine::LogLevel::Warning:
            tag = isWarning ? kWarningTag : nullptr;
            break;
        case engine::LogLevel::Info:
            tag = isLog ? kLogTag : nullptr;
            break;
        case engine::LogLevel::Exception:
            tag = isException ? kErrorTag : nullptr;
            break;
        // Asserts have no switch and are not listed.
        case engine::LogLevel::Assert:
            break;
    }
    if (!tag) return;
    output = tag + condition + "</color>";
    stack = tag + stackTrace + "</color>";
    MyDebug::AddEntry(output, stack);
}

namespace {
const engine::Registrar<TestConsole> reg("TestConsole", [](auto& t) {
    t.field("isError", &TestConsole::isError)
        .field("isLog", &TestConsole::isLog)
        .field("isWarning", &TestConsole::isWarning)
        .field("isException", &TestConsole::isException);
});
const engine::Registrar<TestConsole::MyDebug> debugReg("MyDebug");
}  // namespace

}  // namespace game
