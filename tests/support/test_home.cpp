// Every test process gets its own folder in the system's temporary folder, removed when the process
// ends. The user-data folder (XDG_DATA_HOME) is inside it, so preferences, analytics files and
// caches written by one test never reach another test or the machine's real game data; so is the
// temporary folder the tests see (TMPDIR, TEST_TMPDIR), so nothing a test writes there outlives
// the run. A test process that ended without its clean-up (a crash, the watchdog's exit, a kill)
// leaves its folder behind: the next test process removes it.
#include "support/test_home.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "dd-test-";  // then the owner's process id, '-', a unique tail

// The process id in a folder name made by this file, or 0.
pid_t ownerOf(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) return 0;
    const std::string rest = name.substr(kPrefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool processEnded(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

void removeFoldersOfEndedProcesses(const fs::path& temp) {
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = ownerOf(it->path().filename().string());
        std::error_code ignored;
        if (pid > 0 && pid != getpid() && processEnded(pid) && it->is_directory(ignored))
            fs::remove_all(it->path(), ignored);
    }
}

namespace {

class TestProcessFolder {
  public:
    TestProcessFolder() {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        if (ec) return;
        removeFoldersOfEndedProcesses(temp);
        std::string pattern = (temp / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        const std::string home = root_ + "/home", scratch = root_ + "/tmp";
        if (!fs::create_directory(home, ec) || !fs::create_directory(scratch, ec)) return;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("TMPDIR", scratch.c_str(), 1);
        setenv("TEST_TMPDIR", scratch.c_str(), 1);
    }
    ~TestProcessFolder() {
        if (root_.empty()) return;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TestProcessFolder(const TestProcessFolder&) = delete;
    TestProcessFolder& operator=(const TestProcessFolder&) = delete;

  private:
    std::string root_;
};

const TestProcessFolder kTestProcessFolder;

}  // namespace

}  // namespace testsupport
