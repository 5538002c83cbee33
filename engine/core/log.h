// Engine log. Texts are kept exactly; every line also goes to the trace with game time and to
// the log-message event (for in-game consoles). Switched on or off as a whole.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Assert, Exception };
const char* logLevelName(LogLevel level);  // "info", "warning", "error", "assert", "exception"

namespace Log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
// Global switch (the application root's debug flag). Errors are always kept in the trace.
void setEnabled(bool on);
bool enabled();
// Also print to standard error (the runner turns this on; tests keep it quiet).
void setEcho(bool on);
// (message, stack trace, level) for every line written while logging is on.
Event<const std::string&, const std::string&, LogLevel>& messageEvent();
}  // namespace Log

}  // namespace engine
