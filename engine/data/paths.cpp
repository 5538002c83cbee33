#include "engine/data/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::Paths {

namespace fs = std::filesystem;

namespace {
std::string exeDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}
std::string& assetsDir() {
    static std::string dir = [] {
        if (const char* e = std::getenv("DD_ASSETS")) return std::string(e);
        std::string beside = exeDir() + "/assets/scenes";
        if (fs::exists(beside)) return exeDir() + "/assets";
        return std::string(DD_SOURCE_DIR) + "/assets";
    }();
    return dir;
}
std::string& generatedDir() {
    static std::string dir = [] {
        if (const char* e = std::getenv("DD_GENERATED")) return std::string(e);
        return exeDir() + "/assets";
    }();
    return dir;
}
}  // namespace

const std::string& assets() { return assetsDir(); }
const std::string& generated() { return generatedDir(); }
void setAssets(std::string dir) { assetsDir() = std::move(dir); }
void setGenerated(std::string dir) { generatedDir() = std::move(dir); }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine::Paths
