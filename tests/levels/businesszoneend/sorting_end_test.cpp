// The end of the sorting hall: once no piece is left to sort it logs "game over", and 2 s later
// its end analytics and the load of the recycling scene; and a hall whose rubbish could never all
// be sorted is refused when it loads, naming the field.
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "sorting_hall.h"

namespace {

using namespace sortingtest;

TEST(SortingEnd, TheLastSortedPieceEndsTheSceneOnceWithItsAnalyticsAndTheLoad) {
    Hall s;
    s.toTouch();
    const size_t m = s.mark();
    s.h.step(4);
    EXPECT_FALSE(s.h.trace().contains("log", {{"text", "game over"}}, m)) << "pieces are left";
    const double last = s.now();
    for (auto& p : s.m->lajidui)
        if (p->name() == Scene2Rubbish::kUnsortedName) p->setName(Scene2Rubbish::kSortedName);
    s.h.step(5);
    const double over = s.firstTime("log", {{"text", "game over"}}, m);
    const double load = s.firstTime("scene_load_request", {{"scene", "businesszoneendrecycle"}}, m);
    ASSERT_GT(over, 0);
    EXPECT_LE(over - last, Scene2EndManager::kCheckEvery + 0.05);
    EXPECT_NEAR(load - over, 2, 0.05);
    EXPECT_GE(load - last, 2);
    EXPECT_LE(load - last, 3.55);
    EXPECT_TRUE(s.h.trace().contains(
        "scene_load_request", {{"scene", "businesszoneendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}},
        m));
    EXPECT_NEAR(s.firstTime("analytics", {{"name", "EndExpbusinesszoneend"}}, m), load, 0.05);
    EXPECT_EQ(s.h.trace().count("scene_load_request", m), 1u);
    EXPECT_EQ(s.h.trace().count("analytics", m), 2u) << "the end and the scene's exit";
}

// Every object in a scene document (children and template additions included).
void eachObject(engine::Json& node, const std::function<void(engine::Json&)>& fn) {
    if (node.is_object()) {
        if (node.contains("name")) fn(node);
        for (auto& [k, v] : node.items()) eachObject(v, fn);
    } else if (node.is_array()) {
        for (auto& v : node) eachObject(v, fn);
    }
}

TEST(SortingEnd, AHallWithRubbishThatCouldNeverBeSortedIsRefusedAtLoad) {
    testsupport::Harness h;  // the game's types and paths, as for the real load
    engine::Json doc;
    std::string err;
    ASSERT_TRUE(
        engine::SceneFile::parseFile(engine::Paths::assets() + "/scenes/businesszoneend.json", doc, err))
        << err;
    ASSERT_TRUE(engine::SceneFile::build(doc, "businesszoneend.json").ok());
    struct Breakage {
        const char* what;
        std::function<void(engine::Json& piece)> apply;
    };
    const Breakage cases[] = {
        {"paper named Part",
         [](engine::Json& piece) {
             for (auto& c : piece["components"])
                 if (c["type"] == "Scene2Rubbish") c["m_rubbishType"] = "Paper";
         }},
        {"no collider the boxes see while held",
         [](engine::Json& piece) {
             auto& cs = piece["components"];
             for (size_t i = 0; i < cs.size(); ++i)
                 if (cs[i]["type"] == "CircleCollider2D") cs.erase(i--);
         }},
        {"no rubbish component",
         [](engine::Json& piece) {
             auto& cs = piece["components"];
             for (size_t i = 0; i < cs.size(); ++i)
                 if (cs[i]["type"] == "Scene2Rubbish") cs.erase(i--);
         }},
    };
    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.what);
        engine::Json broken = doc;
        bool done = false;
        eachObject(broken, [&](engine::Json& o) {
            if (!done && o["name"] == Scene2Rubbish::kUnsortedName && o.contains("components"))
                b.apply(o), done = true;
        });
        ASSERT_TRUE(done);
        engine::SceneFile::Built built = engine::SceneFile::build(broken, "businesszoneend.json");
        EXPECT_FALSE(built.ok());
        EXPECT_NE(built.error.find("lajidui"), std::string::npos) << built.error;
    }
}

}  // namespace
