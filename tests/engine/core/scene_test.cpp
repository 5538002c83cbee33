/*
 * Switches scenes in a live Runtime and checks what each change does to the objects, the callbacks
 * and the number of reads. A fixture writes small scene files into a temporary assets folder, and
 * SceneWitness components from those files report to the shared call log, which the callback-order
 * test compares as one string. Other tests add in-memory sources that count their reads. The
 * folder must be filled and set as the assets path before a scene is asked for, and the log is
 * cleared after set-up so it starts empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/paths.h"
#include "engine/data/scene_loader.h"
#include "probe.h"

using namespace engine;
using namespace coretest;
namespace fs = std::filesystem;

namespace {

// Records the active scene name inside its callbacks.
struct SceneWitness : Probe {
    // The name is read at the moment of the callback, so the log shows which scene counted as
    // active while this object awoke or was destroyed.
    void Awake() override { log("Awake(" + ActiveSceneName() + ")"); }
    void OnDestroy() override { log("OnDestroy(" + ActiveSceneName() + ")"); }
};
const engine::Registrar<SceneWitness> reg("SceneWitness", [](auto& t) { t.template base<Probe>(); });

struct SceneSwitchTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("dd_scenes_" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        fs::create_directories(dir / "scenes");
        write("A", R"({"objects":[{"name":"a","components":[{"type":"SceneWitness","tag":"A"}]}]})");
        write("B", R"({"objects":[{"name":"b","components":[{"type":"SceneWitness","tag":"B"}]}]})");
        write("Broken", R"({"objects":[{"name":"x","components":[{"type":"NoSuchType"}]}]})");
        Paths::setAssets(dir.string());
        rt = std::make_unique<Runtime>();
        resetCalls();
    }
    void TearDown() override {
        // The runtime ends before its assets folder is deleted.
        rt.reset();
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any load can open it.
        std::ofstream(dir / "scenes" / (name + ".json")) << text;
    }
};

}  // namespace

TEST_F(SceneSwitchTest, OldSceneEndsWhileActiveThenNewAwakesLoadedEventThenStarts) {
    GameObject* keeper = CreateObject("keeper");
    DontDestroyOnLoad(keeper);
    // Handles are used because they can be tested after the switch, when a plain pointer to a
    // destroyed object would dangle.
    Handle<GameObject> hk(keeper);
    rt->scenes().sceneLoaded().add([](const std::string& s) { calls().push_back("loaded(" + s + ")"); });
    ASSERT_TRUE(rt->scenes().switchTo("A"));
    rt->frame(kFrame);
    Handle<GameObject> ha(Find("a"));
    resetCalls();

    LoadScene("B");
    EXPECT_EQ(ActiveSceneName(), "A");  // takes effect at the end of the frame
    rt->frame(kFrame);
    // The first frame ends with the switch; the second gives B's Start a chance to run.
    rt->frame(kFrame);
    std::vector<std::string> got;
    // Per-frame callbacks are dropped from the comparison, leaving the one-time callbacks and the
    // loaded event in order.
    for (auto& c : calls())
        if (c.find("Update") == std::string::npos && c.find("Fixed") == std::string::npos) got.push_back(c);
    // B.Awake(A) means the active name is still A while B's objects awake.
    EXPECT_EQ(joined(got), "A.OnDisable A.OnDestroy(A) B.Awake(A) B.OnEnable loaded(B) B.Start");
    EXPECT_EQ(ActiveSceneName(), "B");
    EXPECT_TRUE(hk);
    EXPECT_FALSE(ha);
}

TEST_F(SceneSwitchTest, HeldAsyncLoadWaitsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(rt->scenes().switchTo("A"));
    auto op = LoadSceneAsync("B");
    op->allowSceneActivation = false;
    for (int i = 0; i < 20; ++i) rt->frame(kFrame);
    EXPECT_FALSE(op->isDone());
    EXPECT_GE(op->progress(), 0.85f);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_EQ(ActiveSceneName(), "A");
    op->allowSceneActivation = true;
    // One frame is enough to finish, since the loading was done while activation was held.
    rt->frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(ActiveSceneName(), "B");
}

TEST_F(SceneSwitchTest, BrokenOrMissingSceneLeavesTheCurrentSceneUntouched) {
    ASSERT_TRUE(rt->scenes().switchTo("A"));
    rt->frame(kFrame);
    // Broken is valid JSON but names an unregistered type, while Nowhere has no file at all; both
    // must fail before anything of A is destroyed.
    EXPECT_FALSE(rt->scenes().switchTo("Broken"));
    EXPECT_NE(rt->scenes().lastError().find("NoSuchType"), std::string::npos);
    EXPECT_FALSE(rt->scenes().switchTo("Nowhere"));
    EXPECT_EQ(ActiveSceneName(), "A");
    EXPECT_NE(Find("a"), nullptr);
}

TEST_F(SceneSwitchTest, AnAsyncLoadReadsItsSceneOnceAndPresenceIsAskedWithoutReading) {
    ASSERT_TRUE(rt->scenes().switchTo("A"));
    int reads = 0, asked = 0;
    const std::string doc = R"({"objects":[{"name":"c","components":[{"type":"SceneWitness","tag":"C"}]}]})";
    auto read = [&](const std::string& name, std::string& file) -> std::optional<Json> {
        if (name != "C") return std::nullopt;
        ++reads;
        file = "memory C";
        return Json::parse(doc);
    };
    rt->scenes().addSource(read, [&](const std::string& name) {
        ++asked;
        return name == "C";
    });
    auto op = LoadSceneAsync("C");
    for (int i = 0; i < 10 && !op->isDone(); ++i) rt->frame(kFrame);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(ActiveSceneName(), "C");
    EXPECT_EQ(reads, 1) << "one read and parse per load";
    EXPECT_GE(asked, 1);

    // A source without a presence check is read to answer.
    reads = 0;
    // The count of one shows that this later source was consulted, although the earlier one could
    // have confirmed C without a read.
    rt->scenes().addSource(read);
    EXPECT_TRUE(rt->scenes().exists("C"));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(rt->scenes().exists("A")) << "the scene files answer by the file alone";
    EXPECT_FALSE(rt->scenes().exists("Nowhere"));
}

TEST_F(SceneSwitchTest, APreparedSceneIsReadOnceAndHandedToItsPreparersAndItsSwitch) {
    int reads = 0;
    std::vector<std::string> prepared;
    const std::string doc = R"({"objects":[{"name":"c","components":[{"type":"SceneWitness","tag":"C"}]}]})";
    rt->scenes().addSource([&](const std::string& name, std::string& file) -> std::optional<Json> {
        if (name != "C") return std::nullopt;
        ++reads;
        file = "memory C";
        return Json::parse(doc);
    });
    rt->scenes().addPreparer([&](const std::string& name, const Json& d, const std::string& file) {
        prepared.push_back(name + " " + file + " " + std::to_string(d["objects"].size()));
    });

    EXPECT_FALSE(rt->scenes().prepare("Nowhere"));
    ASSERT_TRUE(rt->scenes().prepare("C"));
    // The repeat succeeds without a second read or a second call to the preparer, so the list
    // below still has one entry.
    EXPECT_TRUE(rt->scenes().prepare("C")) << "asked again for the same switch";
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(prepared, std::vector<std::string>{"C memory C 1"});
    // Another scene may show in between, as "Loading" does.
    ASSERT_TRUE(rt->scenes().switchTo("A"));
    ASSERT_TRUE(rt->scenes().switchTo("C"));
    EXPECT_EQ(reads, 1) << "the switch builds the document read ahead";
    EXPECT_NE(Find("c"), nullptr);
    // Switching to the scene already active still loads it again, and this time it needs a fresh
    // read.
    ASSERT_TRUE(rt->scenes().switchTo("C"));
    EXPECT_EQ(reads, 2) << "the document read ahead serves one switch";
}
