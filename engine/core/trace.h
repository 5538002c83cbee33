// The trace: JSON lines, one event per line, each with "t" (game seconds) and "event".
// Every layer emits through this one API; tests can also subscribe in-process.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::Trace {

using Json = nlohmann::json;

// Opens the trace file (truncating it); false with a logged error when it cannot be opened.
bool open(const std::string& path);
// Closes the file; false with the reason in `error` when a line or the close did not reach it
// (a full disk), so a run whose trace is incomplete does not pass for a good one.
bool close(std::string& error);
void close();
// Writes {"t": <game time>, "event": name, ...fields} to the file and to listeners.
void emit(const std::string& event, Json fields = Json::object());
// In-process listener (tests); returns an id for removeListener.
int addListener(std::function<void(const Json&)> fn);
void removeListener(int id);

}  // namespace engine::Trace
