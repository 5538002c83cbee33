// Whole-file reads: every byte of a file at its size, and files that show no size (proc files)
// read to their end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/paths.h"

namespace {

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    std::string bytes;
};

TEST(PathsReadFile, ReadsEveryByte) {
    const fs::path dir = fs::temp_directory_path() / ("dd-paths-read-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 3 << 20 is 3,145,728 bytes. Zeros fall every 4099 bytes, three more than 4096, so their
    // place shifts from one 4096-byte block to the next.
    std::string large(3 << 20, 'a');
    for (size_t i = 0; i < large.size(); i += 4099) large[i] = '\0';
    const ReadCase cases[] = {
        {"empty", ""},
        {"binary with zero bytes", std::string("RIFF\0\0\x01\xff", 8)},
        {"megabytes", large},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "f").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.bytes.data(), c.bytes.size());
        // Starting with old text makes the empty case prove that the output is replaced, not
        // appended to or left alone.
        std::string out = "left over";
        ASSERT_TRUE(engine::Paths::readFile(path, out));
        EXPECT_EQ(out.size(), c.bytes.size());
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes.
        EXPECT_TRUE(out == c.bytes);
    }
    std::string out;
    EXPECT_FALSE(engine::Paths::readFile((dir / "missing").string(), out));
    fs::remove_all(dir);
}

// Linux reports size zero for this file though it has content, so trusting the size would give an
// empty string.
TEST(PathsReadFile, AFileWithoutASizeIsReadToItsEnd) {
    std::string out;
    ASSERT_TRUE(engine::Paths::readFile("/proc/self/status", out));
    EXPECT_NE(out.find("Name:"), std::string::npos);
}

}  // namespace
