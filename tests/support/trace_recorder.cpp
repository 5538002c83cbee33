/*
 * Collects the engine's trace events through a listener and answers searches over them. Positions
 * in events_ serve as bookmarks: a test notes size(), acts, then passes that number as `since` to
 * look at later events. clear() restarts positions at zero, so older bookmarks no longer fit.
 */
#include "support/trace_recorder.h"

namespace testsupport {

// The listener holds `this`, so it has to be removed when the recorder goes, and the recorder must
// not be copied or moved.
TraceRecorder::TraceRecorder()
    : id_(engine::Trace::addListener([this](const Json& e) { events_.push_back(e); })) {}
TraceRecorder::~TraceRecorder() { engine::Trace::removeListener(id_); }

std::vector<Json> TraceRecorder::events(std::string_view name, size_t since) const {
    std::vector<Json> out;
    for (size_t i = since; i < events_.size(); ++i)
        if (events_[i].value("event", "") == name) out.push_back(events_[i]);
    return out;
}

bool matchesFields(const Json& event, const Json& want) {
    // Extra fields in the event are ignored, and an empty `want` object matches whatever the event
    // holds.
    for (auto& [k, v] : want.items())
        if (!event.contains(k) || event[k] != v) return false;
    return true;
}

bool TraceRecorder::contains(std::string_view name, const Json& fields, size_t since) const {
    for (size_t i = since; i < events_.size(); ++i)
        if (events_[i].value("event", "") == name && matchesFields(events_[i], fields)) return true;
    return false;
}

size_t TraceRecorder::count(std::string_view name, const Json& fields, size_t since) const {
    size_t n = 0;
    for (size_t i = since; i < events_.size(); ++i)
        if (events_[i].value("event", "") == name && matchesFields(events_[i], fields)) ++n;
    return n;
}

double TraceRecorder::firstTime(std::string_view name, const Json& fields, size_t since) const {
    for (size_t i = since; i < events_.size(); ++i)
        if (events_[i].value("event", "") == name && matchesFields(events_[i], fields))
            return events_[i].value("t", -1.0);
    return -1;
}

std::vector<std::string> TraceRecorder::logTexts(std::string_view level) const {
    std::vector<std::string> out;
    for (const Json& e : events_)
        if (e.value("event", "") == "log" && (level.empty() || e.value("level", "") == level))
            out.push_back(e.value("text", ""));
    return out;
}

}  // namespace testsupport
