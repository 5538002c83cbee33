// Outside JSON files nested too deep are refused with a message naming the file, before the
// recursive scene builder or a later dump can run out of stack on them.
#include "engine/data/bounded_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/scene_file.h"

namespace engine {
namespace {

std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A scene whose objects each hold the next as their only child, `depth` objects deep.
std::string nestedScene(int depth) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(BoundedJson, DepthLimit) {
    const struct {
        std::string text;
        bool ok;
        std::string error;
    } cases[] = {
        {nestedArrays(kMaxJsonDepth), true, ""},
        {nestedArrays(kMaxJsonDepth + 1), false, "nested deeper than 256 levels"},
        {nestedArrays(100000), false, "nested deeper than 256 levels"},
        {"{\"a\": [1, {\"b\": 2}]}", true, ""},
        {"{\"a\": ", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(parseBoundedJson(c.text, out, error), c.ok) << c.text.substr(0, 30);
        EXPECT_EQ(error, c.error);
        if (c.ok) EXPECT_EQ(out, nlohmann::json::parse(c.text));
    }
}

TEST(BoundedJson, DeepSceneFileIsRefusedNamingTheFile) {
    const std::string dir = testing::TempDir() + "bounded_json";
    std::filesystem::create_directories(dir);
    const std::string deep = dir + "/deep.json", shallow = dir + "/shallow.json";
    std::ofstream(deep) << nestedScene(10000);
    std::ofstream(shallow) << nestedScene(20);
    Json doc;
    std::string error;
    EXPECT_FALSE(SceneFile::parseFile(deep, doc, error));
    EXPECT_EQ(error, deep + ": nested deeper than 256 levels");
    EXPECT_FALSE(SceneFile::parseFile(dir, doc, error));
    EXPECT_EQ(error, dir + ": cannot be read: not a regular file");
    EXPECT_TRUE(SceneFile::parseFile(shallow, doc, error)) << error;
    EXPECT_TRUE(doc.contains("objects"));
}

}  // namespace
}  // namespace engine
