/*
 * Each event reaches the trace and the log first, then memory while recording, and the optional
 * file last, so a failing file cannot cost the earlier copies. A null file_ means no file is open,
 * and closing as well as writing tests for it.
 */
#include "engine/platform/analytics.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

Analytics::~Analytics() { closeFile(); }

bool Analytics::openFile(const std::string& path) {
    closeFile();
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        failed(path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void Analytics::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Analytics::failed(const std::string& reason) {
    Log::error("analytics sink failed: " + reason);
    closeFile();
}

void Analytics::LogEvent(const std::string& name) {
    Trace::emit("analytics", {{"name", name}});
    Log::info("analytics: " + name);
    if (recording_) recorded_.push_back(name);
    if (!file_) return;
    nlohmann::json line = {{"event", "analytics"}, {"name", name}};
    // Invalid UTF-8 in a name is written as replacement characters; the default handler would
    // throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        // errno is saved first because fclose may overwrite it.
        int err = errno;
        std::fclose(file_);
        file_ = nullptr;
        Log::error(std::string("analytics sink failed: ") + std::strerror(err));
    }
}

}  // namespace engine
