// Helpers for the platform tests: a temporary folder and a trace recorder.
#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace engine::test {

// A fresh folder under the system's temporary folder, owned by this object alone and removed with
// everything in it when the object goes.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ddplatformXXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records every trace event while alive.
class TraceRecorder {
  public:
    TraceRecorder() {
        id_ = Trace::addListener([this](const Trace::Json& e) { events.push_back(e); });
    }
    ~TraceRecorder() { Trace::removeListener(id_); }
    std::vector<Trace::Json> named(const std::string& event) const {
        std::vector<Trace::Json> out;
        for (const auto& e : events) {
            if (e.value("event", "") == event) out.push_back(e);
        }
        return out;
    }
    // Log lines of one level ("error", "warning", "info").
    std::vector<std::string> logs(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& e : named("log")) {
            if (e.value("level", "") == level) out.push_back(e.value("text", ""));
        }
        return out;
    }
    std::vector<Trace::Json> events;

  private:
    int id_ = 0;
};

}  // namespace engine::test
