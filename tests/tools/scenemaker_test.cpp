// The scene maker: references by name, kinds, repeats, ground strips and the short numbers of
// the scene text, each with the mistakes a person editing a source makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/data/paths.h"
#include "tools/scenemaker/scene_files.h"
#include "tools/scenemaker/scene_source.h"
#include "tools/scenemaker/scene_text.h"

using scenemaker::Json;

namespace {

// Sprites of the tests: a 4 x 1.4 grass strip and a 4 x 4 soil tile.
std::optional<scenemaker::ImageSize> testSizes(const std::string& sprite) {
    // These sizes fix the tile arithmetic of the ground test; another name gives no size, which is
    // how the 'x.svg' case gets its error.
    if (sprite == "grass.svg") return scenemaker::ImageSize{4, 1.4};
    if (sprite == "soil.svg") return scenemaker::ImageSize{4, 4};
    return std::nullopt;
}

Json make(const char* source) { return scenemaker::makeScene(Json::parse(source), "test", testSizes); }

std::string makeError(const char* source) {
    try {
        // Only SourceError is caught, so a JSON syntax error in a test's own source escapes and
        // fails the test instead of passing for a message of the maker.
        make(source);
    } catch (const scenemaker::SourceError& e) {
        return e.what();
    }
    // Contains none of the fragments the tests look for, so a faulty source that is accepted fails
    // its check.
    return "(made without error)";
}

}  // namespace

TEST(SceneMakerRefs, NamedObjectsGetIdsAndReferencesFollowThem) {
    // The camera refers to objects that come after it, so ids must be settled before references
    // can be replaced. They follow the order of the objects with a `ref`: Input gets 1 and Truck
    // 2, although Truck is mentioned first.
    Json scene = make(R"({"objects": [
        {"name": "Camera", "components": [{"type": "Follow", "target": "@Truck", "driver": "@Truck:Cab/Driver",
                                           "label": "@@home", "list": ["@Input", 3]}]},
        {"ref": "Input", "name": "UserInput"},
        {"template": "Prefabs/Truck", "ref": "Truck", "position": [1, 2], "set": {"": {"Car": {"input": "@Input"}}}}]})");
    const Json& o = scene["objects"];
    EXPECT_FALSE(o[0].contains("id")) << "objects nobody names get no id";
    EXPECT_EQ(o[1]["id"], 1);
    EXPECT_EQ(o[2]["id"], 2);
    const Json& follow = o[0]["components"][0];
    EXPECT_EQ(follow["target"], 2);
    // With a path the name alone is replaced, so the result stays text; a bare reference such as
    // `target` becomes the number itself.
    EXPECT_EQ(follow["driver"], "2:Cab/Driver");
    EXPECT_EQ(follow["label"], "@home") << "a doubled @ is the text itself";
    EXPECT_EQ(follow["list"], Json::parse("[1, 3]"));
    EXPECT_EQ(o[2]["set"][""]["Car"]["input"], 1);
    // The loader's key order: template and id first, then the name and the transform.
    std::vector<std::string> keys;
    for (auto& [k, v] : o[2].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"template", "id", "position", "set"}));
}

TEST(SceneMakerRefs, MistakesNameThePlace) {
    struct Case {
        const char* source;
        const char* message;
    };
    // The messages are fragments. The first shows the place in full: the scene name that make()
    // passes, then the object. In the second, one X is at the top level and one inside B's
    // children, so refs must be unique across nesting levels.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "T", "to": "@Nobody"}]}]})",
         "test: objects 'A': no object has the ref 'Nobody' (@Nobody)"},
        {R"({"objects": [{"ref": "X"}, {"name": "B", "children": [{"ref": "X"}]}]})",
         "two objects have this ref"},
        {R"({"objects": [{"id": 4, "name": "Old"}]})", "objects[0] 'Old': give the object a \"ref\" name"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object key \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"sprite": "x"}]}]})", "a component needs a \"type\""},
        {R"({"objects": [], "layers": 3})", "unknown key \"layers\""},
    };
    for (const Case& c : cases)
        EXPECT_NE(makeError(c.source).find(c.message), std::string::npos) << makeError(c.source);
}

TEST(SceneMakerKinds, AnInstanceReplacesKeysAndChangesFieldsOfTheKind) {
    // Keys given by an instance replace the kind's, while `with` changes fields inside the
    // component of that type. The far hill passes through two kinds: sortingOrder is -30 in Hill
    // and -31 after BigHill, and the object adds its colour last.
    Json scene = make(R"({
        "kinds": {
            "Hill": {"name": "Hills", "position": [0, -1], "components": [
                {"type": "SpriteRenderer", "sprite": "hill.svg", "sortingOrder": -30}, {"type": "Wobble"}]},
            "BigHill": {"kind": "Hill", "scale": 2, "with": {"SpriteRenderer": {"sortingOrder": -31}}}},
        "objects": [
            {"kind": "Hill", "position": [5, -1]},
            {"kind": "BigHill", "name": "Far", "with": {"SpriteRenderer": {"color": "#ffffff80"}}}]})");
    const Json& o = scene["objects"];
    EXPECT_EQ(o[0], Json::parse(R"({"name": "Hills", "position": [5, -1], "components": [
        {"type": "SpriteRenderer", "sprite": "hill.svg", "sortingOrder": -30}, {"type": "Wobble"}]})"));
    EXPECT_EQ(o[1]["name"], "Far");
    EXPECT_EQ(o[1]["scale"], 2);
    EXPECT_EQ(
        o[1]["components"][0],
        Json::parse(
            R"({"type": "SpriteRenderer", "sprite": "hill.svg", "sortingOrder": -31, "color": "#ffffff80"})"));

    EXPECT_NE(makeError(R"({"objects": [{"kind": "Tree"}]})").find("no kind 'Tree'"), std::string::npos);
    // `with` changes components the kind has and does not add one, so a mistyped component name is
    // an error.
    EXPECT_NE(
        makeError(
            R"({"kinds": {"A": {"name": "A"}}, "objects": [{"kind": "A", "with": {"Rigidbody2D": {}}}]})")
            .find("has no 'Rigidbody2D' component"),
        std::string::npos);
    EXPECT_NE(makeError(R"({"kinds": {"A": {"kind": "B"}, "B": {"kind": "A"}}, "objects": [{"kind": "A"}]})")
                  .find("too deeply"),
              std::string::npos);
}

TEST(SceneMakerRepeat, RowsStepEachItemNamesValuesAndAtPlaces) {
    Json scene =
        make(R"({"kinds": {"Roller": {"components": [{"type": "SpriteRenderer", "sprite": "roller.svg"}]}},
        "objects": [
        {"repeat": {"kind": "Roller", "ref": "Roller{i}", "name": "Roller{i:2}", "position": [-3, 1.5]},
         "count": 3, "step": [1.5, 0], "first": 1},
        {"repeat": {"name": "Car{i}", "position": "{at}", "components": [{"type": "Paint", "colour": "{hood}"}]},
         "each": [{"at": [0, -1], "hood": "#f08a7a"}, {"at": [0, -8], "hood": "#86c3ec"}]},
        {"repeat": {"name": "Post"}, "at": [[10, 2], [14, 2, 1]]},
        {"name": "Belt", "components": [{"type": "Belt", "rollers": ["@Roller1", "@Roller3"]}]}]})");
    const Json& o = scene["objects"];
    // Three rollers, two cars, two posts and the belt, in source order: indices 0 to 2, 3 and 4, 5
    // and 6, then 7.
    ASSERT_EQ(o.size(), 8u);
    // {i:2} pads to two digits, while {i} in the ref does not, so the belt writes @Roller1 for the
    // object named Roller01.
    EXPECT_EQ(o[0]["name"], "Roller01");
    EXPECT_EQ(o[2]["name"], "Roller03");
    // `first` shifts the numbering, not the place: the first copy stays at -3, the second is at -3
    // + 1.5 = -1.5 and the third at -3 + 3 = 0.
    EXPECT_EQ(o[1]["position"], Json::parse("[-1.5, 1.5]"));
    EXPECT_EQ(o[2]["position"], Json::parse("[0.0, 1.5]"));
    EXPECT_EQ(o[2]["components"][0]["sprite"], "roller.svg") << "each copy is an instance of the kind";
    // Without `first` the numbers begin at 0, so the second car is Car1.
    EXPECT_EQ(o[4]["name"], "Car1");
    EXPECT_EQ(o[4]["position"], Json::parse("[0, -8]"))
        << "a string that is only {name} takes the value itself";
    EXPECT_EQ(o[4]["components"][0]["colour"], "#86c3ec");
    EXPECT_EQ(o[6]["position"], Json::parse("[14, 2, 1]"));
    EXPECT_EQ(o[7]["components"][0]["rollers"], Json::parse("[1, 3]"));

    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"repeat": {"name": "A"}}]})", "needs \"count\", \"each\" or \"at\""},
        {R"({"objects": [{"repeat": {"name": "A{n}"}, "count": 2}]})", "no value for {n} in \"A{n}\""},
        {R"({"objects": [{"repeat": {"name": "A"}, "count": 3, "at": [[0, 0]]}]})",
         "differs from the list's length"},
        {R"({"objects": [{"repeat": {"name": "A"}, "count": 1, "stride": [1, 0]}]})",
         "unknown key \"stride\""},
    };
    for (const Case& c : cases)
        EXPECT_NE(makeError(c.source).find(c.message), std::string::npos) << makeError(c.source);
}

// A flat piece 10 long and a 45-degree slope: one edge collider along the points, and per piece a
// tiled strip whose tiles fit a whole number of times, lying between "top" and "bottom" of the line.
TEST(SceneMakerGround, StripsFollowEachPieceOfTheLine) {
    Json scene = make(R"({"objects": [{"ground": [[0, 0], [10, 0], [13, 3]], "name": "Road", "ref": "Road",
        "material": {"friction": 0.6},
        "strips": [{"name": "Grass", "sprite": "grass.svg", "sortingOrder": 0, "top": 0.26, "bottom": -1.14, "overlap": 0.08},
                   {"name": "Soil", "sprite": "soil.svg", "sortingOrder": -1, "top": -1.1, "bottom": -12.9}]}]})");
    const Json& road = scene["objects"][0];
    EXPECT_EQ(road["id"], 1);
    EXPECT_EQ(road["components"],
              Json::parse(R"([{"type": "EdgeCollider2D", "points": [[0, 0], [10, 0], [13, 3]],
                                                   "material": {"friction": 0.6}}])"));
    // The children go piece by piece: 0 and 1 are the grass and soil of the flat piece, 2 and 3
    // those of the slope.
    ASSERT_EQ(road["children"].size(), 4u) << "two strips on each of two pieces";

    const Json& grass = road["children"][0];
    EXPECT_EQ(grass["name"], "Grass");
    EXPECT_FALSE(grass.contains("rotation")) << "a flat piece is not turned";
    const Json& renderer = grass["components"][0];
    EXPECT_EQ(renderer["drawMode"], "Tiled");
    EXPECT_EQ(renderer["sortingOrder"], 0);
    // 10 long on 4-wide tiles: three tiles (12 wide) squeezed to the piece and its overlap.
    EXPECT_NEAR(renderer["size"][0].get<double>(), 12, 1e-6);
    // From top to bottom is 0.26 + 1.14 = 1.4, exactly one tile high, so the vertical scale below
    // is 1.
    EXPECT_NEAR(renderer["size"][1].get<double>(), 1.4, 1e-6);
    // Tiles are counted on the piece plus its overlap: 10.08 / 4 = 2.52, rounded up to 3, or 12
    // wide. The scale then brings 12 back to 10.08, so that no tile is cut.
    EXPECT_NEAR(grass["scale"][0].get<double>(), 10.08 / 12, 1e-9);
    EXPECT_NEAR(grass["scale"][1].get<double>(), 1, 1e-9);
    EXPECT_NEAR(grass["position"][0].get<double>(), 5, 1e-9);
    // Halfway between top and bottom: (0.26 - 1.14) / 2 = -0.44.
    EXPECT_NEAR(grass["position"][1].get<double>(), -0.44, 1e-9);

    // The soil is three 4-high rows squeezed to the 11.8 it reaches down.
    const Json& soil = road["children"][1];
    // The height of -1.1 + 12.9 = 11.8 is 2.95 tiles, so 3 rows; the centre is at (-1.1 - 12.9) /
    // 2 = -7.
    EXPECT_NEAR(soil["components"][0]["size"][1].get<double>(), 12, 1e-6);
    EXPECT_NEAR(soil["scale"][1].get<double>(), 11.8 / 12, 1e-9);
    EXPECT_NEAR(soil["position"][1].get<double>(), -7, 1e-9);

    // On the slope the strip turns with the piece; its centre sits below the piece's middle, along the
    // normal.
    const Json& slope = road["children"][2];
    EXPECT_NEAR(slope["rotation"].get<double>(), 45, 1e-9);
    // The piece runs from (10, 0) to (13, 3), so its middle is (11.5, 1.5). The upward normal at
    // 45 degrees is (-0.707, 0.707), and -0.44 along it moves the centre by (0.311, -0.311) to
    // about (11.811, 1.189). That is why `below`, a negative number, is subtracted from x and
    // added to y.
    const double middle = 1.5, below = -0.44 / std::sqrt(2.0);
    EXPECT_NEAR(slope["position"][0].get<double>(), 10 + middle - below, 1e-9);
    EXPECT_NEAR(slope["position"][1].get<double>(), middle + below, 1e-9);
    // With the overlap, 4.32 / 4 = 1.08 tiles. Rounding to the nearest would give one stretched
    // tile; rounding up gives two, squeezed.
    EXPECT_NEAR(slope["components"][0]["size"][0].get<double>(), 8, 1e-6) << "4.24 long: two tiles";

    struct Case {
        const char* source;
        const char* message;
    };
    // A repeated point makes a piece of no length, which has no direction to lay a strip along.
    // The last case puts `friction` beside the points, while the road above has it inside
    // `material`.
    const Case cases[] = {
        {R"({"objects": [{"ground": [[0, 0]]}]})", "at least two points"},
        {R"({"objects": [{"ground": [[0, 0], [0, 0]]}]})", "repeats the one before"},
        {R"({"objects": [{"ground": [[0, 0], [4, 0]], "strips": [{"sprite": "x.svg", "top": 1, "bottom": 0}]}]})",
         "cannot tell the size of 'x.svg'"},
        {R"({"objects": [{"ground": [[0, 0], [4, 0]], "strips": [{"sprite": "soil.svg", "top": 0, "bottom": 1}]}]})",
         "\"top\" must be above \"bottom\""},
        {R"({"objects": [{"ground": [[0, 0], [4, 0]], "friction": 1}]})",
         "unknown key \"friction\" of a ground"},
    };
    for (const Case& c : cases)
        EXPECT_NE(makeError(c.source).find(c.message), std::string::npos) << makeError(c.source);
}

TEST(SceneMakerText, NumbersAreShortAndEachObjectHasItsLine) {
    // Six significant digits hide the rounding noise of doubles: 412.12345 keeps three decimals,
    // 1.2514285714285711 keeps five. Trailing zeros go, and negative zero loses its sign, which
    // ordinary formatting would keep.
    const std::pair<double, const char*> numbers[] = {
        {5.980000000000002, "5.98"},
        {-1.0999999999999996, "-1.1"},
        {30.0, "30"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "0"},
        {1e-05, "1e-05"},
        {412.12345, "412.123"},
        {1.2514285714285711, "1.25143"},
    };
    for (auto [v, text] : numbers) EXPECT_EQ(scenemaker::shortNumber(v), text) << v;

    const Json scene = Json::parse(R"({"objects": [
        {"name": "Road", "position": [0, -3.3000000000000003, 0], "children": [{"name": "Grass", "scale": 0.9866666666666667}]},
        {"name": "Cloud", "components": [{"type": "SpriteRenderer", "sprite": "云.svg"}]}]})",
                                   nullptr, true, false);
    const std::string text = scenemaker::sceneText(scene);
    // An object with children spreads over several lines, its children one space further in; one
    // without stays on a single line, components included. The sprite name keeps its character
    // instead of an escape sequence.
    EXPECT_EQ(
        text,
        "{\n"
        " \"objects\": [\n"
        "  {\"name\": \"Road\", \"position\": [0, -3.3, 0], \"children\": [\n"
        "   {\"name\": \"Grass\", \"scale\": 0.986667}\n"
        "  ]},\n"
        "  {\"name\": \"Cloud\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"云.svg\"}]}\n"
        " ]\n"
        "}\n");
    EXPECT_EQ(Json::parse(text)["objects"][0]["children"][0]["name"], "Grass");
}

// The files: sources made into scene files (only changed ones written), the check that names a
// hand-edited or missing scene file and writes nothing, and sprite sizes read from the SVG.
TEST(SceneMakerFiles, MakesChangedScenesAndTheCheckWritesNothing) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("dd_scenemaker_" + std::to_string(::getpid()));
    // A failed ASSERT returns before the clean-up at the end, so a folder of the same name may
    // still be there.
    fs::remove_all(assets);
    fs::create_directories(assets / "scenes" / "source");
    fs::create_directories(assets / "sprites");
    // The 400 x 140 picture becomes 4 x 1.4 in the scene, 100 SVG units to one. The stream is a
    // temporary, so the file is flushed and closed at the end of the statement, before the maker
    // reads it.
    std::ofstream(assets / "sprites" / "strip.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="140"/>)";
    std::ofstream(assets / "scenes" / "source" / "road.json") << R"(// a comment is allowed
        {"objects": [{"ground": [[0, 0], [10, 0]], "name": "Road",
                      "strips": [{"sprite": "sprites/strip.svg", "top": 0.26, "bottom": -1.14}]}]})";
    const fs::path scene = assets / "scenes" / "road.json";
    auto read = [&] {
        std::string text;
        engine::Paths::readFile(scene.string(), text);
        return text;
    };

    EXPECT_EQ(scenemaker::sourceKeys(assets), std::vector<std::string>{"road"});
    // The last argument picks the check: true compares and reports in `differing`, false writes
    // what changed and lists it in `made`.
    scenemaker::Report missing = scenemaker::makeScenes(assets, {"road"}, true);
    ASSERT_EQ(missing.differing.size(), 1u) << "a source without its scene file fails the check";
    EXPECT_FALSE(fs::exists(scene));

    EXPECT_EQ(scenemaker::makeScenes(assets, {"road"}, false).made, std::vector<std::string>{scene.string()});
    const std::string made = read();
    EXPECT_NE(made.find("\"size\": [12, 1.4]"), std::string::npos)
        << "three 4 x 1.4 tiles from the SVG's size\n"
        << made;
    EXPECT_TRUE(scenemaker::makeScenes(assets, {"road"}, false).made.empty())
        << "unchanged: not written again";
    EXPECT_TRUE(scenemaker::makeScenes(assets, {"road"}, true).differing.empty());

    // One space leaves the JSON equal, so the check must compare the text of the file.
    std::ofstream(scene, std::ios::app) << " ";
    scenemaker::Report edited = scenemaker::makeScenes(assets, {"road"}, true);
    ASSERT_EQ(edited.differing.size(), 1u);
    EXPECT_NE(edited.differing[0].find("edit the source, not the scene file"), std::string::npos)
        << edited.differing[0];
    EXPECT_EQ(read(), made + " ") << "the check leaves the file as it is";

    std::ofstream(assets / "scenes" / "source" / "road.json") << R"({"objects": [{"ground": [[0, 0], [4, 0]],
        "strips": [{"sprite": "sprites/none.svg", "top": 1, "bottom": 0}]}]})";
    try {
        scenemaker::makeScenes(assets, {"road"}, false);
        ADD_FAILURE() << "a sprite that is not there is an error";
    } catch (const scenemaker::SourceError& e) {
        // The object has no name, so the message gives its index after the source's file name.
        EXPECT_NE(std::string(e.what()).find("road.json: objects[0]"), std::string::npos) << e.what();
    }
    fs::remove_all(assets);
}
