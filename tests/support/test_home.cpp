// Every test process gets its own empty user-data folder, so preferences, analytics files and
// caches written by one test never reach another test or the machine's real game data.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string& testHome() {
    static std::string path;
    return path;
}

struct TestHome {
    TestHome() {
        char pattern[] = "/tmp/dd-test-home-XXXXXX";
        if (!mkdtemp(pattern)) return;
        testHome() = pattern;
        setenv("XDG_DATA_HOME", pattern, 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(testHome(), ignored);
        });
    }
};

const TestHome kTestHome;

}  // namespace
