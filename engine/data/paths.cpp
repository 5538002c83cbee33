/*
 * Locates the asset and generated-data folders and reads and writes whole files. Each folder is
 * worked out on first use, kept in a function-local static and replaceable through its setter.
 * readFile takes anything a stream can open, while readRegularFile and writeFile use POSIX
 * descriptors and return the reason for a failure. The two readers assign their output only on
 * success.
 */
#include "engine/data/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::Paths {

namespace fs = std::filesystem;

namespace {
std::string exeDir() {
    char buf[4096];
    // readlink adds no terminator; asking for one byte less than the buffer leaves room for it at
    // buf[n].
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}
std::string& assetsDir() {
    // Runs once. The environment variable wins, then a folder beside the executable if it contains
    // scenes, then the source tree.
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

// The reference stays bound to the same string, so a later setAssets changes what its holder sees.
const std::string& assets() { return assetsDir(); }
const std::string& generated() { return generatedDir(); }
void setAssets(std::string dir) { assetsDir() = std::move(dir); }
void setGenerated(std::string dir) { generatedDir() = std::move(dir); }

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports false for an unreadable path where the other would throw.
    return fs::is_regular_file(path, ec);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    // Read at its size in one go (sounds run to megabytes); what shows no size is read as a stream.
    f.seekg(0, std::ios::end);
    // A size of zero or -1 leads to the stream path below, which also handles an empty file: out
    // becomes empty and the result is true.
    if (const std::streamoff size = f.tellg(); size > 0 && f.seekg(0)) {
        std::string text(static_cast<size_t>(size), '\0');
        if (f.read(text.data(), size)) {
            out = std::move(text);
            return true;
        }
        // A short read sets the fail bit, which would make the seek fail, so it is cleared before
        // starting over.
        f.clear();
        if (!f.seekg(0)) return false;
    } else {
        f.clear();
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    // Non-blocking open so a FIFO in the file's place does not stop the caller.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checking the open descriptor, not the path, guarantees that the file examined is the one
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses by the reported size before reading anything; a file of exactly maxBytes is
    // accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = tooLarge;
        ::close(fd);
        return false;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the call before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
            error = tooLarge;
            ::close(fd);
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

// Creates the file or replaces its content. Empty data skips the loop and leaves an empty file.
bool writeFile(const std::string& path, std::string_view data, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        // write may accept only part of the data: if 4 of 10 bytes go out, the next round starts
        // at offset 4 with 6 left.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Treating zero as a failure keeps the loop from spinning without progress.
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a delayed write error only at close, so its result decides success
    // too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine::Paths
