// The folder each test process owns: what the tests write goes into it, and folders that ended test
// processes left behind are removed, while those of running processes and anything else stay.
#include "support/test_home.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(TestProcessFolder, TemporaryAndUserDataFoldersAreThisProcesssOwn) {
    const fs::path temp = fs::temp_directory_path();
    const std::string owned = "dd-test-" + std::to_string(getpid()) + "-";
    EXPECT_EQ(temp.parent_path().filename().string().rfind(owned, 0), 0u) << temp;
    const char* home = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(fs::path(home).parent_path(), temp.parent_path());
    EXPECT_EQ(testing::TempDir().rfind(temp.string(), 0), 0u) << testing::TempDir();
}

TEST(TestProcessFolder, FoldersOfEndedTestProcessesAreRemoved) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);

    engine::test::TempFolder temp;
    const std::string endedName = "dd-test-" + std::to_string(ended) + "-a1b2c3";
    const std::string kept[] = {
        "dd-test-" + std::to_string(getpid()) + "-a1b2c3",   // this process
        "dd-test-" + std::to_string(getppid()) + "-a1b2c3",  // a running process
        "dd-test-home-a1b2c3",                               // not named by this scheme
        "dd-test--a1b2c3",
        "other",
    };
    engine::test::writeFile(temp / endedName + "/home/prefs.json", "{}");
    engine::test::writeFile(temp / ("dd-test-" + std::to_string(ended) + "-file"), "a file, not a folder");
    for (const std::string& name : kept) fs::create_directory(temp / name);

    testsupport::removeFoldersOfEndedProcesses(temp.path());

    EXPECT_FALSE(fs::exists(temp / endedName));
    EXPECT_TRUE(fs::exists(temp / ("dd-test-" + std::to_string(ended) + "-file")));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;
}

}  // namespace
