/*
 * Builds objects from JSON scene documents and checks both the failures and the results. Broken
 * documents must yield an error that names the file, the object and the field, and no objects at
 * all. Valid ones are built, handed over to the runtime and then looked up by name to compare
 * values and references. A last test covers the helpers for counting characters and reading
 * numbers in names.
 */
#include "engine/data/scene_file.h"

#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {

enum class Mood { Happy, Cry, Idle };

struct Moody : Component {
    Mood mood = Mood::Idle;
    Handle<Probe> probe;
    std::vector<Vec2> points;
    float pace = 1;
};

}  // namespace

template <>
struct engine::EnumNames<Mood> {
    // Same order as the enumerators of Mood: the round trip test reads "Cry" and expects
    // Mood::Cry.
    static constexpr std::array names{"Happy", "Cry", "Idle"};
};

namespace {
const engine::Registrar<Moody> reg("Moody", [](auto& t) {
    t.field("mood", &Moody::mood)
        .field("probe", &Moody::probe)
        .field("points", &Moody::points)
        .field("pace", &Moody::pace);
    // A Moody without points is refused, so the error cases aimed at its other fields supply one
    // point to get past this rule.
    t.minSize("points", 1);
});

Json parse(const char* s) { return Json::parse(s); }
}  // namespace

TEST(SceneFileErrors, BrokenFilesNameFileObjectAndField) {
    Runtime rt;
    struct Case {
        const char* doc;
        // Must appear in the error between single quotes; says is a fragment of the reason.
        const char* field;
        const char* says;
    };
    // Two limits apply to numbers. 1e39 fits a double but not a float, whose largest value is
    // about 3.4e38, so it counts as not finite. -2e6 is finite but lies outside the range of
    // ±1000000.
    const Case cases[] = {
        {R"({"objects":[{"name":"car","components":[{"type":"Nope"}]}]})", "type", "unknown component type"},
        {R"({"objects":[{"name":"car","components":[{"type":"Probe","speed":1}]}]})", "speed",
         "unknown field"},
        {R"({"objects":[{"name":"car","components":[{"type":"Probe","other":42}]}]})", "other",
         "does not resolve"},
        {R"({"objects":[{"name":"car","components":[{"type":"Probe","value":"fast"}]}]})", "value",
         "expected a number"},
        {R"({"objects":[{"name":"car","components":[{"type":"Moody","mood":"Angry","points":[[0,0]]}]}]})",
         "mood", "Angry"},
        {R"({"objects":[{"name":"car","components":[{"type":"Moody"}]}]})", "points", "at least 1"},
        {R"({"objects":[{"id":1,"name":"a"},{"name":"car","components":[{"type":"Moody","probe":1,"points":[[0,0]]}]}]})",
         "probe", "no component"},
        {R"({"objects":[{"name":"car","children":[{"name":"wheel","layer":99}]}]})", "layer",
         "unknown layer"},
        {R"({"objects":[{"name":"car","add":{"wheel":{"components":[]}}}]})", "add", "no child 'wheel'"},
        {R"({"objects":[{"name":"car","children":[{"name":"wheel"}],"add":{"wheel":{"parts":[]}}}]})", "add",
         "'parts'"},
        // Numbers the physics and drawing cannot take: infinite as floats, or far beyond any level.
        {R"({"objects":[{"name":"car","position":[1e39,0,0]}]})", "position", "expected a finite number"},
        {R"({"objects":[{"name":"car","position":[0,-2e6]}]})", "position", "beyond ±1000000"},
        {R"({"objects":[{"name":"car","rotation":1e300}]})", "rotation", "expected a finite number"},
        {R"({"objects":[{"name":"car","scale":3e6}]})", "scale", "beyond ±1000000"},
        {R"({"objects":[{"name":"car","components":[{"type":"Moody","pace":1e300,"points":[[0,0]]}]}]})",
         "pace", "finite"},
        {R"({"objects":[{"name":"car","components":[{"type":"Moody","points":[[0,1e40]]}]}]})", "points",
         "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        auto built = SceneFile::build(parse(c.doc), "level.json");
        ASSERT_FALSE(built.ok());
        // One bad field fails the whole build: no partly built objects are returned.
        EXPECT_TRUE(built.roots.empty());
        EXPECT_NE(built.error.find("level.json"), std::string::npos) << built.error;
        // Holds for faults inside a child too: the bad layer sits on "wheel", yet the message must
        // still mention "car".
        EXPECT_NE(built.error.find("car"), std::string::npos) << built.error;
        EXPECT_NE(built.error.find(std::string("'") + c.field + "'"), std::string::npos) << built.error;
        EXPECT_NE(built.error.find(c.says), std::string::npos) << built.error;
    }
}

TEST(SceneFileData, ReferencesEnumsAndChineseNamesRoundTrip) {
    Runtime rt;
    auto built = SceneFile::build(parse(R"({"objects":[
        {"id":1,"name":"传送带","tag":"Interactive","position":[1,2],"rotation":90,"scale":2,
         "components":[{"type":"Probe","tag":"belt","value":7}],
         "children":[{"id":2,"name":"car_ retreat_sta","active":false}]},
        {"name":"dino","components":[{"type":"Moody","mood":"Cry","probe":1,"points":[[1,2],[3,4]]}]}]})"),
                                  "ok.json");
    ASSERT_TRUE(built.ok()) << built.error;
    // Building does not place the objects in the runtime; the roots are moved into it here, before
    // Find is used to look them up.
    for (auto& r : built.roots) rt.adopt(std::move(r), nullptr);
    GameObject* belt = Find("传送带");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->tag(), "Interactive");
    EXPECT_NEAR(belt->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(belt->transform().eulerAngles().z, 90, 1e-3);
    // The name has a space after the first underscore, and the lookup needs it exactly as written
    // in the file.
    EXPECT_EQ(belt->transform().find("car_ retreat_sta")->activeSelf(), false);
    auto* m = Find("dino")->getComponent<Moody>();
    EXPECT_EQ(m->mood, Mood::Cry);
    // The file gives the id of an object, 1, but the field is a handle to a Probe, so it resolves
    // to the Probe component on that object.
    EXPECT_EQ(m->probe.get(), belt->getComponent<Probe>());
    EXPECT_EQ(m->points.size(), 2u);
    EXPECT_EQ(belt->getComponent<Probe>()->value, 7);
}

// "add" gives an object inside a template instance (or any child) components and children of the
// file, referring to the file's own ids.
TEST(SceneFileData, AddGivesAChildComponentsAndChildrenOfTheFile) {
    Runtime rt;
    // The key "arm/head" is a path below the car. The Moody added there refers to id 3, which
    // appears later in the same block, so a reference may come before the object it names.
    auto built = SceneFile::build(parse(R"({"objects":[
        {"id":1,"name":"car","children":[{"name":"arm","children":[{"name":"head"}]}],
         "add":{"arm/head":{"components":[{"type":"Moody","probe":3,"points":[[0,0]]}],
                            "children":[{"id":3,"name":"brush","components":[{"type":"Probe","value":4}]}]}}}]})"),
                                  "add.json");
    ASSERT_TRUE(built.ok()) << built.error;
    for (auto& r : built.roots) rt.adopt(std::move(r), nullptr);
    GameObject* head = Find("car")->transform().find("arm/head");
    ASSERT_NE(head, nullptr);
    auto* m = head->getComponent<Moody>();
    ASSERT_NE(m, nullptr);
    GameObject* brush = head->transform().find("brush");
    ASSERT_NE(brush, nullptr);
    // Shows that the added component and the added child were linked to each other, not just
    // created.
    EXPECT_EQ(m->probe.get(), brush->getComponent<Probe>());
}

TEST(Utf8Names, LengthCountsCodePointsAndSuffixParsingNeverThrows) {
    // Two characters of three bytes each: six bytes, but a length of 2.
    EXPECT_EQ(utf8Length("宝石"), 2u);
    EXPECT_EQ(utf8Length("塔顶11"), 4u);
    EXPECT_EQ(utf8Length("Car06"), 5u);
    struct Case {
        const char* name;
        // Empty when the name does not end in digits. "Car06" gives 6, as the leading zero has no
        // effect, and a name that is all digits, like "0", counts as a suffix.
        std::optional<int> suffix;
    } cases[] = {{"Car", std::nullopt}, {"CarXY", std::nullopt}, {"Car15", 15}, {"Car06", 6}, {"0", 0},
                 {"", std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(numericSuffix(c.name), c.suffix) << c.name;
    // Text after the digits makes the whole parse fail instead of giving 12; a leading minus sign
    // is accepted.
    EXPECT_EQ(parseInt("12x"), std::nullopt);
    EXPECT_EQ(parseInt("-3"), -3);
}
