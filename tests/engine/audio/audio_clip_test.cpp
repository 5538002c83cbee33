/*
 * Checks how sound data becomes a clip: by name from the generated and authored folders, from
 * bytes in memory, out of a bundle, by copying, and through the clip field of an AudioSource.
 * Tests build sounds from known samples and compare what comes back with them, sample by sample or
 * by length. Where object identity matters, as with the cache, they compare the pointers
 * themselves. The asset folders and the clip cache are shared by the whole process, so the fixture
 * redirects and empties them before each test and restores the folders afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/bundle_clip.h"
#include "engine/audio/install.h"
#include "engine/core/runtime.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "engine/platform/bundle.h"
#include "engine/platform/bundle_packer.h"
#include "tools/soundmaker/synth/wav_encode.h"

using namespace engine;
using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Points the generated and authored asset folders at fresh temporary folders.
struct AudioClipTest : ::testing::Test {
    fs::path root;
    // Read while the fixture is constructed, which comes before SetUp redirects the folders;
    // TearDown needs these values to put them back.
    std::string oldGenerated = Paths::generated(), oldAssets = Paths::assets();
    std::string generated, assets;

    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's files.
        root = fs::temp_directory_path() / ("dd_audio_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a run that was cut short may have left a folder of this very
        // name.
        fs::remove_all(root);
        generated = (root / "generated").string();
        assets = (root / "assets").string();
        fs::create_directories(generated + "/Audios");
        fs::create_directories(assets + "/Audios");
        Paths::setGenerated(generated);
        Paths::setAssets(assets);
        // A clip cached under the same name by an earlier test would otherwise be returned in
        // place of the file written here.
        AudioClips::clearCache();
    }
    void TearDown() override {
        AudioClips::clearCache();
        Paths::setGenerated(oldGenerated);
        Paths::setAssets(oldAssets);
        fs::remove_all(root);
    }
    void write(const std::string& dir, const std::string& name, const std::vector<int16_t>& samples,
               int channels, int rate = 44100) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(writeWav(dir + "/Audios/" + name + ".wav", samples, channels, rate));
    }
};

}  // namespace

TEST_F(AudioClipTest, LoadsByNameKeepingTheNameExactly) {
    struct Case {
        std::string name;
        int channels;
        int rate;
        double seconds;
    };
    // The names hold what a careless lookup would change: blanks at the edges, characters outside
    // ASCII, and a dot whose tail could be taken for an extension.
    for (const Case& c : std::vector<Case>{{"Click", 1, 44100, 0.25},
                                           {"小恐龙 叫声", 2, 22050, 1.5},
                                           {"  blank edges ", 1, 48000, 0.1},
                                           {"v1.2 jingle", 2, 44100, 0.5},
                                           {"long stereo music", 2, 44100, 7.0}}) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> samples = sine(c.seconds, c.channels, c.rate);
        write(generated, c.name, samples, c.channels, c.rate);
        ClipPtr clip = AudioClips::named(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->path(), "Audios/" + c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        // Half a sample of tolerance, about 11 microseconds at 44100 Hz, so a clip one sample too
        // long or too short fails.
        EXPECT_NEAR(clip->length(), c.seconds, 0.5 / c.rate);
        EXPECT_EQ(clip->samples(), samples);
        EXPECT_EQ(AudioClips::named(c.name), clip) << "cached";
        EXPECT_TRUE(AssetCatalog::exists("clip", "Audios/" + c.name));
    }
}

TEST_F(AudioClipTest, ReleasingUnusedKeepsClipsInUseAndTheLatestIdleOnesWithinTheBudget) {
    // Half a second of mono at 44100 Hz is 22050 samples of two bytes, 44100 bytes in all. The
    // budgets below are multiples of this.
    const size_t clipBytes = sine(0.5).size() * sizeof(int16_t);
    for (const char* name : {"Held", "Copied", "Old", "Recent"}) write(generated, name, sine(0.5), 1);
    ClipPtr held = AudioClips::named("Held");
    // Only the copy is held on to; the clip that named() returned is let go at the end of this
    // line.
    ClipPtr copy = AudioClips::named("Copied")->copy();
    // Weak pointers watch these two without keeping them in use, so they count as idle and show
    // when the cache drops them.
    std::weak_ptr<const AudioClip> old = AudioClips::named("Old");
    std::weak_ptr<const AudioClip> recent = AudioClips::named("Recent");
    ASSERT_TRUE(held && copy && !old.expired() && !recent.expired());

    AudioClips::releaseUnused(clipBytes);  // room for one idle clip: the one asked for last
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(AudioClips::named("Recent"), recent.lock()) << "kept, not decoded again";
    EXPECT_EQ(AudioClips::named("Held"), held) << "in use: the same clip, not a second copy";
    // Compares the sample buffers, not the clip objects: asking again must reuse the buffer that
    // the copy holds.
    EXPECT_EQ(AudioClips::named("Copied")->sampleData(), copy->sampleData()) << "its samples are in use";

    // A budget of nothing drops the idle clip as well, while a clip in use stays.
    AudioClips::releaseUnused(0);
    EXPECT_TRUE(recent.expired());
    EXPECT_EQ(AudioClips::named("Held"), held);

    // Over many scene changes the idle clips kept never exceed the budget.
    std::vector<std::weak_ptr<const AudioClip>> seen;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Round " + std::to_string(round) + " clip " + std::to_string(i);
            write(generated, name, sine(0.5), 1);
            // The returned pointer is gone after this line, which leaves the clip idle from the
            // start.
            seen.push_back(AudioClips::named(name));
        }
        // From the second round on, two clips kept from before meet four new ones, and four of the
        // six have to go.
        AudioClips::releaseUnused(2 * clipBytes);
        size_t alive = 0;
        for (const auto& w : seen) alive += w.expired() ? 0 : 1;
        EXPECT_EQ(alive, 2u) << "round " << round;
    }
}

// The files differ in length, so the length tells which folder a clip came from: 0.5 s is the
// generated "Both", 1 s the authored one.
TEST_F(AudioClipTest, GeneratedClipsComeFirstThenAuthoredOnes) {
    write(generated, "Both", sine(0.5), 1);
    write(assets, "Both", sine(1.0), 1);
    write(assets, "AuthoredOnly", sine(0.75), 1);
    ASSERT_TRUE(AudioClips::named("Both"));
    EXPECT_FLOAT_EQ(AudioClips::named("Both")->length(), 0.5f);
    ASSERT_TRUE(AudioClips::named("AuthoredOnly"));
    EXPECT_FLOAT_EQ(AudioClips::named("AuthoredOnly")->length(), 0.75f);
    // An absolute path names a file directly.
    ClipPtr direct = AudioClips::load(assets + "/Audios/Both.wav");
    // The full path bypasses the folder order: this is the authored file, although the name alone
    // finds the generated one. The clip's name still drops folder and extension.
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->name(), "Both");
    EXPECT_FLOAT_EQ(direct->length(), 1.f);
}

TEST_F(AudioClipTest, MissingOrBrokenClipsGiveNull) {
    // This file exists under the right name, so the lookup succeeds and it is the decoding that
    // has to fail, with null as the result.
    std::ofstream(generated + "/Audios/Broken.wav") << "not a sound file";
    EXPECT_EQ(AudioClips::named("Nothing here"), nullptr);
    EXPECT_FALSE(AudioClips::exists("Audios/Nothing here"));
    EXPECT_FALSE(AssetCatalog::exists("clip", "Audios/Nothing here"));
    EXPECT_EQ(AudioClips::named("Broken"), nullptr);
    EXPECT_EQ(AudioClips::load(""), nullptr);
    // Not cached as missing: a clip made later is found.
    write(generated, "Nothing here", sine(0.1), 1);
    // A remembered miss would still give null here, as the same name was asked for above.
    EXPECT_TRUE(AudioClips::named("Nothing here"));
}

TEST_F(AudioClipTest, DecodesBytesAndRefusesWhatIsNotASound) {
    std::vector<int16_t> samples = sine(0.3, 2);
    write(generated, "bytes", samples, 2);
    std::string file;
    ASSERT_TRUE(Paths::readFile(generated + "/Audios/bytes.wav", file));
    std::string error;
    ClipPtr clip = AudioClip::decode("从包里", file.data(), file.size(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "从包里");
    EXPECT_EQ(clip->samples(), samples);
    // A clip decoded from memory has the name it was given but no asset path.
    EXPECT_EQ(clip->path(), "");

    const std::string garbage = "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    // The last case is the start of a real sound file, cut at 20 bytes, short of the 44 that a
    // plain WAV header takes.
    for (auto [what, bytes, size] : std::vector<std::tuple<const char*, const void*, size_t>>{
             {"nothing", nullptr, 0},
             {"garbage", garbage.data(), garbage.size()},
             {"truncated header", file.data(), 20}}) {
        // Emptied for each case, so that a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(AudioClip::decode("x", bytes, size, &error), nullptr) << what;
        EXPECT_NE(error.find("'x'"), std::string::npos) << what << ": " << error;
    }
}

TEST_F(AudioClipTest, ClipsFromABundleAreNamedAfterTheAsset) {
    const std::string src = (root / "bundle").string();
    fs::create_directories(src + "/Audios");
    std::vector<int16_t> samples = sine(0.6, 2);
    ASSERT_TRUE(writeWav(src + "/Audios/背景 music.wav", samples, 2, 44100));
    // Packed like a sound, so asking for it gets as far as decoding, whereas "absent" already
    // fails at the lookup. Both end in null.
    std::ofstream(src + "/Audios/notes.wav") << "text, not sound";
    std::string error;
    ASSERT_TRUE(packBundle(src, (root / "sounds.bundle").string(), &error)) << error;
    auto bundle = Bundle::fromFile("sounds", (root / "sounds.bundle").string(), &error);
    ASSERT_TRUE(bundle) << error;

    // Asked for by its path in the bundle without the extension; the clip's name is the last part
    // alone.
    ClipPtr clip = LoadClipFromBundle(*bundle, "Audios/背景 music");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "背景 music");
    EXPECT_EQ(clip->samples(), samples);
    EXPECT_EQ(LoadClipFromBundle(*bundle, "Audios/absent"), nullptr);
    EXPECT_EQ(LoadClipFromBundle(*bundle, "Audios/notes"), nullptr);
}

// Ties the sound maker's encoder to the engine's decoder, in memory and with no file between: what
// one writes, the other must read back unchanged.
TEST_F(AudioClipTest, SoundMakerFilesDecodeToTheirSamples) {
    std::vector<int16_t> samples = sine(0.2);
    std::vector<uint8_t> wav = synth::encodeWav(samples, 44100);
    ClipPtr clip = AudioClip::decode("made", wav.data(), wav.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), samples);
    EXPECT_EQ(clip->channels(), 1);
}

TEST_F(AudioClipTest, CopiesKeepNameLengthAndSamples) {
    write(generated, "Roar 吼", sine(0.4), 1);
    ClipPtr original = AudioClips::named("Roar 吼");
    ASSERT_TRUE(original);
    ClipPtr copy = original->copy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    // Each clip object has its own serial, even where name and samples are equal, so a serial
    // tells a copy from its original.
    EXPECT_NE(copy->serial(), original->serial());
    EXPECT_EQ(copy->name(), original->name());
    EXPECT_EQ(copy->length(), original->length());
    EXPECT_EQ(copy->samples(), original->samples());
    EXPECT_EQ(AudioClip::live(copy->serial()), copy);
    // Read before the reset, since the pointer is null afterwards.
    uint64_t serial = copy->serial();
    copy.reset();
    // Finding a clip by serial does not keep it alive: once its last owner lets go, the lookup
    // gives null, although the original still exists.
    EXPECT_EQ(AudioClip::live(serial), nullptr);
}

TEST_F(AudioClipTest, SourceClipFieldLoadsFromFilesAndSurvivesCopies) {
    Runtime rt;
    installAudio(rt);
    write(generated, "Horn", sine(0.5), 1);
    // Wraps the given fields in the smallest scene that will do: one object with one AudioSource.
    auto doc = [](const Json& fields) {
        Json comp = fields;
        comp["type"] = "AudioSource";
        return Json{{"objects",
                     Json::array({Json{{"id", 1}, {"name", "Car"}, {"components", Json::array({comp})}}})}};
    };

    SceneFile::Built ok =
        SceneFile::build(doc({{"clip", "Audios/Horn"}, {"volume", 2.0}, {"loop", true}}), "test.json");
    ASSERT_TRUE(ok.ok()) << ok.error;
    auto* s = ok.roots[0]->getComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip());
    // The field goes through the same cache as a lookup by name, so both give the same object.
    EXPECT_EQ(s->clip(), AudioClips::named("Horn"));
    EXPECT_EQ(s->volume(), 1.f) << "clamped";
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->playOnAwake());

    // A clip that cannot be found fails the build instead of leaving a silent source, and the
    // message has to name it.
    SceneFile::Built missing = SceneFile::build(doc({{"clip", "Audios/No such clip"}}), "test.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("No such clip"), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("clip"), std::string::npos) << missing.error;

    // A copy keeps a clip that has no file (made at run time or read from a bundle).
    GameObject* car = CreateObject("Car");
    auto* src = car->addComponent<AudioSource>();
    // No file backs this clip, so its name would lead nowhere; the copied source has to take over
    // the clip itself.
    src->setClip(makeClip("made at run time", 0.3));
    GameObject* twin = Instantiate(*car);
    ASSERT_TRUE(twin);
    ASSERT_TRUE(twin->getComponent<AudioSource>());
    // Compares pointers: the twin shares the clip and does not get a duplicate.
    EXPECT_EQ(twin->getComponent<AudioSource>()->clip(), src->clip());
}
