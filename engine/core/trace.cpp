#include "engine/core/trace.h"

#include <cstdio>
#include <map>

#include "engine/core/time.h"

namespace engine::Trace {

namespace {
FILE* g_file = nullptr;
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
    return true;
}

void close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void emit(const std::string& event, Json fields) {
    if (!g_file && listeners().empty()) return;
    Json line = Json::object();
    line["t"] = Time::clock().time;
    line["event"] = event;
    for (auto& [k, v] : fields.items()) line[k] = v;
    if (g_file) {
        std::string s = line.dump(-1, ' ', false, Json::error_handler_t::replace);
        std::fputs(s.c_str(), g_file);
        std::fputc('\n', g_file);
        std::fflush(g_file);
    }
    auto copy = listeners();
    for (auto& [id, fn] : copy) fn(line);
}

int addListener(std::function<void(const Json&)> fn) {
    listeners()[++g_nextId] = std::move(fn);
    return g_nextId;
}

void removeListener(int id) { listeners().erase(id); }

}  // namespace engine::Trace
