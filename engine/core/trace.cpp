/*
 * Builds one JSON line per event and hands it to an optional file and to the registered listeners.
 * The first write error is kept while the file stays open, and close(error) reports it, so emit
 * itself never signals a failure to its caller.
 */
#include "engine/core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/core/time.h"

namespace engine::Trace {

namespace {
FILE* g_file = nullptr;
std::string g_path;
int g_writeError = 0;  // errno of the first line that did not reach the file
// A function-local static is built on first use, so registering works even during static
// initialisation.
std::map<int, std::function<void(const Json&)>>& listeners() {
    static std::map<int, std::function<void(const Json&)>> l;
    return l;
}
int g_nextId = 0;
}  // namespace

bool open(const std::string& path) {
    close();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        std::fprintf(stderr, "cannot open trace file %s\n", path.c_str());
        return false;
    }
    g_path = path;
    g_writeError = 0;
    return true;
}

bool close(std::string& error) {
    if (!g_file) return true;
    const bool closed = std::fclose(g_file) == 0;
    // An earlier write error takes precedence over the one from closing.
    if (!closed && g_writeError == 0) g_writeError = errno;
    g_file = nullptr;
    if (g_writeError == 0) return true;
    error = "cannot write the trace file " + g_path + ": " + std::strerror(g_writeError);
    return false;
}

void close() {
    std::string ignored;
    close(ignored);
}

void emit(const std::string& event, Json fields) {
    if (!g_file && listeners().empty()) return;
    Json line = Json::object();
    line["t"] = Time::clock().time;
    line["event"] = event;
    // Copied last, so a field named "t" or "event" replaces the standard value.
    for (auto& [k, v] : fields.items()) line[k] = v;
    if (g_file) {
        // The replace handler substitutes invalid UTF-8, where the default would throw.
        std::string s = line.dump(-1, ' ', false, Json::error_handler_t::replace);
        s += '\n';
        // Flushing each line brings a full disk to light at that line.
        const bool written = std::fputs(s.c_str(), g_file) >= 0 && std::fflush(g_file) == 0;
        if (!written && g_writeError == 0) g_writeError = errno ? errno : EIO;
    }
    // Iterating over a copy lets a listener add or remove listeners during the call; one removed
    // meanwhile still gets this line.
    auto copy = listeners();
    for (auto& [id, fn] : copy) fn(line);
}

int addListener(std::function<void(const Json&)> fn) {
    listeners()[++g_nextId] = std::move(fn);
    return g_nextId;
}

void removeListener(int id) { listeners().erase(id); }

}  // namespace engine::Trace
