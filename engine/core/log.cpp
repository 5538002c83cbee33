/*
 * Sends each line through write(), which hands it to the trace, then if asked to standard error,
 * then to the event's subscribers. Two file-wide flags steer this: one mutes ordinary lines and
 * the event, the other turns on the echo.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/trace.h"

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Assert:
            return "assert";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

namespace {
bool g_enabled = true;
bool g_echo = false;
}  // namespace

namespace Log {

Event<const std::string&, const std::string&, LogLevel>& messageEvent() {
    static Event<const std::string&, const std::string&, LogLevel> e;
    return e;
}

void write(LogLevel level, std::string_view text) {
    bool severe = level != LogLevel::Info && level != LogLevel::Warning;
    // With logging off, errors, asserts and exceptions still reach the trace and the echo, but not
    // the event.
    if (!g_enabled && !severe) return;
    // The copy guarantees the terminating null that %s needs; a string_view may lack one.
    std::string s(text);
    Trace::emit("log", {{"level", logLevelName(level)}, {"text", s}});
    if (g_echo) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), s.c_str());
    if (g_enabled) messageEvent()(s, std::string(), level);
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
void setEnabled(bool on) { g_enabled = on; }
bool enabled() { return g_enabled; }
void setEcho(bool on) { g_echo = on; }

}  // namespace Log
}  // namespace engine
