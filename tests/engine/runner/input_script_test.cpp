/*
 * Checks that a JSON-lines input script becomes a list of timed steps, and that bad text or an
 * unsuitable file is refused with a precise message. The parse tests pass text and a display name
 * straight in, and that name prefixes the errors. The load test uses real paths, because its rules
 * concern the kind and size of the file and not its contents.
 */
#include "engine/runner/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(RunnerInputScript, ParsesEveryStepKind) {
    // The text mixes in an empty line, a CRLF ending, a non-ASCII name and several steps with
    // equal times, all of which must be accepted.
    const char* text =
        "{\"t\": 0, \"down\": [10, 20]}\n"
        "\n"
        "{\"t\": 0.25, \"move\": [11.5, 21], \"finger\": 0}\r\n"
        "{\"t\": 0.5, \"down\": [300, 40], \"finger\": 1}\n"
        "{\"t\": 0.5, \"up\": 1}\n"
        "{\"t\": 1, \"tap\": \"开始按钮\"}\n"
        "{\"t\": 1, \"tap\": \"Play\", \"finger\": 2}\n"
        "{\"t\": 2, \"key\": \"Escape\"}\n";
    std::string err;
    auto s = InputScript::parse(text, "play.jsonl", err);
    ASSERT_TRUE(s) << err;
    using K = ScriptStep::Kind;
    ASSERT_EQ(s->steps.size(), 7u);
    struct Want {
        double t;
        K kind;
        int finger;
        Vec2 window;
        const char* object;
        int line;
    };
    const std::vector<Want> want = {
        {0, K::Down, 0, {10, 20}, "", 1},    {0.25, K::Move, 0, {11.5f, 21}, "", 3},
        {0.5, K::Down, 1, {300, 40}, "", 4}, {0.5, K::Up, 1, {}, "", 5},
        {1, K::Tap, 0, {}, "开始按钮", 6},   {1, K::Tap, 2, {}, "Play", 7},
        {2, K::Key, 0, {}, "", 8},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        const ScriptStep& got = s->steps[i];
        SCOPED_TRACE(i);
        // Exact comparison works here because times such as 0.25 and 0.5 have exact binary forms.
        EXPECT_EQ(got.t, want[i].t);
        EXPECT_EQ(got.kind, want[i].kind);
        EXPECT_EQ(got.finger, want[i].finger);
        EXPECT_EQ(got.window, want[i].window);
        EXPECT_EQ(got.object, want[i].object);
        EXPECT_EQ(got.line, want[i].line);
    }
    // The key is checked apart from the table, since Want has no field for it and only the last
    // step carries one.
    EXPECT_EQ(s->steps[6].key, Key::Escape);
}

TEST(RunnerInputScript, BadLinesGiveAnErrorNamingTheLine) {
    // Each pair holds one bad line and the start of the error it must give.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "in.jsonl:2: not valid JSON"},
        {"[1, 2]", "in.jsonl:2: a step must be a JSON object"},
        {R"({"down": [1, 2]})", "in.jsonl:2: missing \"t\""},
        {R"({"t": -1, "up": 0})", "in.jsonl:2: \"t\" must be a number of seconds"},
        {R"({"t": "1", "up": 0})", "in.jsonl:2: \"t\" must be a number of seconds"},
        {R"({"t": 1})", "in.jsonl:2: needs one of"},
        {R"({"t": 1, "down": [1, 2], "up": 0})", "in.jsonl:2: one step holds one of"},
        {R"({"t": 1, "down": [1]})", "in.jsonl:2: \"down\" must be [x, y]"},
        {R"({"t": 1, "move": ["a", 2]})", "in.jsonl:2: \"move\" must be [x, y]"},
        {R"({"t": 1, "up": 10})", "in.jsonl:2: \"up\" must be a finger number 0..9"},
        {R"({"t": 1, "up": 0, "finger": 1})", "in.jsonl:2: \"finger\" does not go with \"up\""},
        {R"({"t": 1, "down": [1, 2], "finger": 1.5})", "in.jsonl:2: \"finger\" must be an integer 0..9"},
        {R"({"t": 1, "down": [1, 2], "finger": -1})", "in.jsonl:2: \"finger\" must be an integer 0..9"},
        {R"({"t": 1, "tap": ""})", "in.jsonl:2: \"tap\" must be an object name"},
        {R"({"t": 1, "tap": 3})", "in.jsonl:2: \"tap\" must be an object name"},
        {R"({"t": 1, "key": "F5"})", "in.jsonl:2: \"key\" must be one of"},
        {R"({"t": 1, "fingr": 0, "up": 0})", "in.jsonl:2: unknown field \"fingr\""},
        {R"({"t": 0.5, "up": 0})", "in.jsonl:2: \"t\" goes back in time (after 1"},
        // A deep line would cost memory for every level while it is read.
        {std::string(300, '[') + std::string(300, ']'), "in.jsonl:2: nested deeper than 256 levels"},
    };
    for (auto& [line, want] : cases) {
        std::string err;
        // The bad line sits between two good ones, so the reported number must be 2. The first
        // step also sets the clock to 1, which is what makes a following 0.5 go back in time.
        auto s = InputScript::parse("{\"t\": 1, \"up\": 0}\n" + line + "\n{\"t\": 3, \"up\": 0}\n",
                                    "in.jsonl", err);
        EXPECT_FALSE(s) << line;
        // rfind from position 0 is a prefix test: it yields 0 only when the error begins with the
        // wanted text, and leaves room for details after it.
        EXPECT_EQ(err.rfind(want, 0), 0u) << line << " gave: " << err;
    }
}

TEST(RunnerInputScript, OnlyBoundedRegularFilesAreRead) {
    const std::string dir = testing::TempDir() + "input_script_files";
    // Files left by an earlier run must go first, because mkfifo fails when the path already
    // exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/fifo.jsonl", huge = dir + "/huge.jsonl", good = dir + "/good.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge).close();
    // resize_file needs an existing file, hence the empty one made above. One byte past the limit
    // is the smallest size that must be refused, and growing the file this way avoids writing 16
    // MiB of data.
    std::filesystem::resize_file(huge, InputScript::kMaxBytes + 1);
    std::ofstream(good) << "{\"t\": 1, \"up\": 0}\n";
    const std::pair<std::string, std::string> refused[] = {
        {"/nonexistent/dir/in.jsonl", "No such file or directory"},
        {"/dev/zero", "not a regular file"},  // would be read until memory runs out
        {dir, "not a regular file"},
        {fifo, "not a regular file"},  // would block the start
        {huge, "larger than 16777216 bytes"},
    };
    for (const auto& [path, why] : refused) {
        std::string err;
        EXPECT_FALSE(InputScript::load(path, err)) << path;
        // The whole message is compared, so the path, the fixed wording and the reason must all
        // match.
        EXPECT_EQ(err, path + ": cannot read the input script: " + why);
    }
    std::string err;
    // An ordinary small file in the same folder must still load, which shows that the refusals
    // above depend on the file itself.
    auto script = InputScript::load(good, err);
    ASSERT_TRUE(script) << err;
    EXPECT_EQ(script->steps.size(), 1u);
}
