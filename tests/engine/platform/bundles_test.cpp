/*
 * Packs a small folder into a real bundle file and reads it back through load, loadCached and
 * fetch. SetUp builds the file anew for each fixture test, so a test may delete it or put broken
 * files beside it. Two stores have to be told apart: bundles held by name, which unload and
 * unloadAll drop, and the version cache, which outlives them until clearCache. The tests therefore
 * unload before they check where an answer comes from.
 */
#include "engine/platform/bundles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/bundle_packer.h"
#include "engine/platform/downloads.h"
#include "platform_test_support.h"

namespace engine {
namespace {

using test::TempFolder;
using test::TraceRecorder;

std::string str(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

// A source folder packed as bundle "Scene1" into a streaming folder whose path needs escaping.
class BundlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The explicit length 7 counts RIFF plus three bytes; without it the text would end at the
        // zero byte and binary content would go untested.
        test::writeFile(dir / "src/Audios/bgm.wav", std::string("RIFF\0\1\2", 7));
        test::writeFile(dir / "src/readme.txt", "hello");
        test::writeFile(dir / "src/垃圾车.json", "{\"name\":\"垃圾车\"}");
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a bundle
        // that was not packed.
        ASSERT_TRUE(packBundle(dir / "src", streaming + "/Scene1" + std::string(kBundleSuffix), &error))
            << error;
    }
    // Deletes only the file on disk. A bundle that still loads afterwards must come from memory.
    void removeFile() { std::filesystem::remove(streaming + "/Scene1" + std::string(kBundleSuffix)); }

    TempFolder dir;
    // Initialized from dir, so it has to stay declared after it.
    std::string streaming = dir / "streaming 资源";
};

TEST_F(BundlesTest, PackedFolderReadsBackEntryByEntry) {
    Bundles bundles(streaming);
    auto b = bundles.load("Scene1");
    ASSERT_TRUE(b);
    // The expected order is by bytes: "A" sorts before "r", and the UTF-8 lead byte of the last
    // name is larger than both.
    EXPECT_EQ(b->entries(), (std::vector<std::string>{"Audios/bgm.wav", "readme.txt", "垃圾车.json"}));
    EXPECT_EQ(str(b->read("Audios/bgm.wav")), std::string("RIFF\0\1\2", 7));
    EXPECT_EQ(str(b->read("垃圾车.json")), "{\"name\":\"垃圾车\"}");
    // resolve finds an entry with or without its extension; a folder is no entry and gives "".
    EXPECT_EQ(b->resolve("Audios/bgm"), "Audios/bgm.wav");
    EXPECT_EQ(b->resolve("readme.txt"), "readme.txt");
    EXPECT_EQ(b->resolve("Audios"), "");
    std::string error;
    EXPECT_FALSE(b->read("nothing", &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(bundles.load("Scene1"), b);  // held: opened once
    // Read before the unload and compared after it: bytes already handed out stay usable when the
    // bundle is no longer held.
    auto kept = b->read("readme.txt");
    bundles.unload("Scene1");
    bundles.unload("Scene1");  // not held: nothing happens
    EXPECT_FALSE(bundles.isLoaded("Scene1"));
    EXPECT_EQ(str(kept), "hello");
    bundles.load("Scene1");
    bundles.unloadAll();
    EXPECT_TRUE(bundles.loadedNames().empty());

    // The same folder packs to the same bytes.
    std::string again = dir / "again.bundle";
    ASSERT_TRUE(packBundle(dir / "src", again));
    // filePath gives the file that SetUp packed, so two separate packing runs are compared.
    EXPECT_EQ(test::readFile(again), test::readFile(bundles.filePath("Scene1")));
}

TEST_F(BundlesTest, MissingBrokenOrBadlyNamedBundlesAreNullWithAnError) {
    test::writeFile(streaming + "/Broken" + std::string(kBundleSuffix), "PK\3\4 not really a zip");
    test::writeFile(streaming + "/Empty" + std::string(kBundleSuffix), "");
    Bundles bundles(streaming);
    // No file, a zip signature followed by text, no bytes at all, then names that leave the
    // streaming folder, are empty or contain a slash.
    for (std::string name : {"Missing", "Broken", "Empty", "../Scene1", "", "a/b"}) {
        SCOPED_TRACE(name);
        TraceRecorder trace;
        EXPECT_FALSE(bundles.load(name));
        EXPECT_FALSE(bundles.loadCached(name, 0));
        // One error from load and one from loadCached; the recorder is new for each name.
        EXPECT_EQ(trace.logs("error").size(), 2u);
        EXPECT_FALSE(bundles.isLoaded(name));
    }
    EXPECT_EQ(bundles.cachedCount(), 0u);
}

TEST_F(BundlesTest, VersionCacheServesTheFileUntilCleared) {
    Bundles bundles(streaming);
    // Puts version 0 into the cache. The unloadAll after it matters: load returns a held bundle
    // without opening the file again, so the failing load below would succeed.
    ASSERT_TRUE(bundles.loadCached("Scene1", 0));
    bundles.unloadAll();
    removeFile();
    EXPECT_FALSE(bundles.load("Scene1"));           // a plain load reads the file
    auto cached = bundles.loadCached("Scene1", 0);  // the cached one does not
    ASSERT_TRUE(cached);
    EXPECT_EQ(str(cached->read("readme.txt")), "hello");
    // Dropped again, so that the held copy cannot answer for version 1.
    bundles.unloadAll();
    EXPECT_FALSE(bundles.loadCached("Scene1", 1));  // another version is not cached
    EXPECT_TRUE(bundles.loadCached("Scene1", 0));
    bundles.unloadAll();
    bundles.clearCache();
    EXPECT_FALSE(bundles.loadCached("Scene1", 0));
}

// Polls until all requests are done or 20 seconds have passed. The ASSERT leaves only this helper,
// so callers still check the bundles themselves.
void runUntilDone(Downloads& downloads, const std::vector<std::shared_ptr<BundleRequest>>& requests) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto allDone = [&] {
        for (auto& r : requests) {
            if (!r->isDone()) return false;
        }
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < giveUp) downloads.poll();
    ASSERT_TRUE(allDone());
}

TEST_F(BundlesTest, FetchThroughDownloadsHoldsOneCopy) {
    test::writeFile(streaming + "/Broken" + std::string(kBundleSuffix), "PK\3\4 not really a zip");
    Bundles bundles(streaming);
    Downloads downloads;
    auto first = bundles.fetch(downloads, "Scene1");
    auto second = bundles.fetch(downloads, "Scene1");  // the same bundle at the same time
    auto missing = bundles.fetch(downloads, "Missing");
    auto broken = bundles.fetch(downloads, "Broken");
    // Nothing completes inside fetch when the file has to be read; the polls below do that.
    EXPECT_FALSE(first->isDone());
    runUntilDone(downloads, {first, second, missing, broken});
    ASSERT_TRUE(first->bundle()) << first->error();
    EXPECT_FALSE(first->unreadable());
    // Both fetches began before either had finished, yet they end with the same object, which get
    // returns too.
    EXPECT_EQ(second->bundle(), first->bundle());
    EXPECT_EQ(bundles.get("Scene1"), first->bundle());
    EXPECT_EQ(str(first->bundle()->read("readme.txt")), "hello");
    EXPECT_FALSE(missing->bundle());
    EXPECT_FALSE(missing->error().empty());
    EXPECT_FALSE(missing->unreadable()) << "a missing file is a failed download";
    EXPECT_FALSE(bundles.isLoaded("Missing"));
    EXPECT_FALSE(broken->bundle());
    EXPECT_FALSE(broken->error().empty());
    EXPECT_TRUE(broken->unreadable()) << "the file arrived but is no bundle";

    auto held = bundles.fetch(downloads, "Scene1");  // already held: done at once
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->bundle(), first->bundle());

    // With nothing held, this fetch has to go through the download, and it stores version 0. After
    // the next unloadAll and the removal of the file, only the version cache can answer, which it
    // does without a poll.
    bundles.unloadAll();
    auto cached = bundles.fetch(downloads, "Scene1", 0u);
    runUntilDone(downloads, {cached});
    ASSERT_TRUE(cached->bundle());
    bundles.unloadAll();
    removeFile();
    auto fromCache = bundles.fetch(downloads, "Scene1", 0u);
    EXPECT_TRUE(fromCache->isDone());
    EXPECT_TRUE(fromCache->bundle());
}

TEST(BundleName, EscapedPathWithoutPercentSigns) {
    struct Case {
        std::string path, name;
    };
    // Bytes outside letters, digits and "-_.~" become two hex digits, as in percent-encoding but
    // without the sign: "/" is 2F, a space 20, and "垃" is the three UTF-8 bytes E5 9E 83.
    for (const auto& c : std::vector<Case>{
             {"bgm", "bgm"},
             {"Audios/bgm", "Audios2Fbgm"},
             {"Prefabs/UI Root", "Prefabs2FUI20Root"},
             {"垃圾车", "E59E83E59CBEE8BDA6"},
             {"a-b_c.d~e", "a-b_c.d~e"},
             {"100%+?", "100252B3F"},
             {"", ""},
         }) {
        EXPECT_EQ(bundleNameForPath(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace engine
