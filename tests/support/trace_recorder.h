// Records every trace event of the process while it lives (a signal recorder for tests):
// scene loads, sounds, analytics, log lines, opened URLs...
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/trace.h"

namespace testsupport {

using Json = engine::Trace::Json;

class TraceRecorder {
  public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<Json>& all() const { return events_; }
    size_t size() const { return events_.size(); }
    // Events of that name, recorded at position `since` or later.
    std::vector<Json> events(std::string_view name, size_t since = 0) const;
    size_t count(std::string_view name, size_t since = 0) const { return events(name, since).size(); }
    // Events of that name whose fields include `fields`.
    size_t count(std::string_view name, const Json& fields, size_t since = 0) const;
    // True when an event of that name, recorded at `since` or later, carries every field of `fields`.
    bool contains(std::string_view name, const Json& fields = Json::object(), size_t since = 0) const;
    // Frame time ("t") of the first such event at `since` or later; -1 when there is none.
    double firstTime(std::string_view name, const Json& fields = Json::object(), size_t since = 0) const;
    // Log texts (of the "log" events), in order.
    std::vector<std::string> logTexts(std::string_view level = {}) const;
    void clear() { events_.clear(); }

  private:
    int id_;
    std::vector<Json> events_;
};

// Fields of `want` all present with equal values in `event`.
bool matchesFields(const Json& event, const Json& want);

}  // namespace testsupport
