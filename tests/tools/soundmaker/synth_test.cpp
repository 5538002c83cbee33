// Sound synthesis from recipes: exact lengths, pitch, determinism, seamless loops, errors that
// name the clip, and WAV bytes the audio layer's decoder reads back.
#include "tools/soundmaker/synth/synth.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/soundmaker/synth/wav_encode.h"

namespace {

using nlohmann::json;

// Largest magnitude in the clip, 0 for an empty one. The values are widened to int, where the
// magnitude of -32768 still fits.
int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain periodic wave.
double crossingsPerSecond(const std::vector<int16_t>& s, double from, double to) {
    // Sample indexes of the window: at 44100 samples per second, 0.1 s to 0.9 s is 4410 to 39690.
    // Nothing checks the end, so the clip must be at least `to` seconds long.
    const auto a = static_cast<std::size_t>(from * synth::kSampleRate),
               b = static_cast<std::size_t>(to * synth::kSampleRate);
    int count = 0;
    // Starting at a + 1 keeps s[i - 1] inside the window. A sample of exactly 0 belongs to the
    // upper side, so a wave passing through 0 is counted once, not twice.
    for (std::size_t i = a + 1; i < b; ++i) count += (s[i - 1] < 0 && s[i] >= 0);
    return count / (to - from);
}

// Root mean square level of the samples [from, to). The range must not be empty, since the sum is
// divided by its size.
double rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(SynthRender, EveryKindHasExactlyTheRecipeLengthAndPeak) {
    struct Case {
        const char* recipe;
    };
    // Several lengths fall between two samples, which pins the rounding: 0.3333 s is 14698.53
    // samples and must give 14699, while 0.123457 s is 5444.45 and must give 5444. Always cutting
    // off or always rounding up would fail one of them.
    const Case cases[] = {
        {R"({"kind": "tone", "length": 0.123457, "freq": 440, "wave": "square"})"},
        {R"({"kind": "tone", "length": 0.5, "freq": 300, "harmonics": [1, 0.5], "vibrato": {"rate": 5, "depth": 0.02}})"},
        {R"({"kind": "chirp", "length": 0.3333, "from": 200, "to": 900, "wave": "saw"})"},
        {R"({"kind": "noise", "length": 0.25, "color": "pink", "filter": {"type": "bandpass", "cutoff": 900, "cutoff_to": 3000}})"},
        {R"({"kind": "noise", "length": 0.4, "color": "none", "crackle": 200})"},
        {R"({"kind": "jingle", "length": 1.00001, "notes": "C5/0.2 E5+G5/0.3 -/0.1 440/0.2/0.5", "volume": 0.5})"},
        {R"({"kind": "warble", "length": 0.77, "pitch": [300, 420, 350], "syllables": 3, "vowels": "aoi"})"},
        {R"({"kind": "layered", "length": 0.6, "layers": [{"kind": "tone", "freq": 200},
             {"kind": "noise", "start": 0.1, "length": 0.5, "gain": 0.5}], "echo": {"delay": 0.1}})"},
        {R"({"kind": "tone", "length": 0.9, "loop": true, "freq": 61.7, "wave": "saw", "tremolo": {"rate": 7.3, "depth": 0.4}})"},
        {R"({"kind": "noise", "length": 0.61, "loop": true, "color": "brown"})"},
        {R"({"kind": "jingle", "length": 0.8, "loop": true, "notes": "C4/0.4 G4/0.4", "note_release": 0.5})"},
        {R"({"kind": "warble", "length": 1.1, "loop": true, "pitch": 250})"},
    };
    for (const auto& c : cases) {
        const json r = json::parse(c.recipe);
        SCOPED_TRACE(c.recipe);
        const auto s = synth::render("clip", r);
        const double length = r["length"].get<double>();
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(length * 44100)));
        // The loudest sample has to land on the volume whatever the layers, filters or echo add up
        // to: 0.8 when the recipe gives none, so about 26214, and 16384 for the jingle at 0.5. The
        // tolerance is 1% of full scale, about 328.
        EXPECT_NEAR(peakOf(s), r.value("volume", 0.8) * 32767, 0.01 * 32767);
    }
}

TEST(SynthRender, PitchFollowsFrequenciesAndNoteNames) {
    struct Case {
        const char* recipe;
        double hz;
    };
    // The note names follow equal temperament around A4 = 440 Hz: C4 lies nine semitones below,
    // 440 * 2^(-9/12) = 261.63, and F#5 nine above, 739.99. Bb3 and F#5 cover the flat and the
    // sharp sign.
    const Case cases[] = {
        {R"({"kind": "tone", "length": 1, "freq": 440})", 440.0},
        {R"({"kind": "jingle", "length": 1, "notes": "A4/1", "note_sustain": 1})", 440.0},
        {R"({"kind": "jingle", "length": 1, "notes": "A5/1", "note_sustain": 1})", 880.0},
        {R"({"kind": "jingle", "length": 1, "notes": "C4/1", "note_sustain": 1})", 261.63},
        {R"({"kind": "jingle", "length": 1, "notes": "Bb3/1", "note_sustain": 1})", 233.08},
        {R"({"kind": "jingle", "length": 1, "notes": "F#5/1", "note_sustain": 1})", 739.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        const auto s = synth::render("pitch", json::parse(c.recipe));
        // The window leaves out the first and last tenth of a second, so the clip's edges cannot
        // disturb the count. Over 0.8 s one crossing more or less shifts the result by 1.25 Hz,
        // which the tolerance of 2 Hz absorbs.
        EXPECT_NEAR(crossingsPerSecond(s, 0.1, 0.9), c.hz, 2.0);
    }
}

TEST(SynthRender, SameRecipeAndNameGiveTheSameSamples) {
    const json noisy = json::parse(
        R"({"kind": "layered", "length": 0.5, "layers": [{"kind": "noise", "crackle": 50}, {"kind": "warble", "pitch": 300}]})");
    // Compared sample by sample without tolerance, so random state carried over from one render to
    // the next would show here.
    EXPECT_EQ(synth::render("thud", noisy), synth::render("thud", noisy));
    // The name seeds the noise, so two clips of one recipe differ; a given seed makes them equal.
    EXPECT_NE(synth::render("thud", noisy), synth::render("thud2", noisy));
    // A copy, so that `noisy` itself stays without a seed.
    json seeded = noisy;
    seeded["seed"] = 42;
    EXPECT_EQ(synth::render("thud", seeded), synth::render("thud2", seeded));
}

// A loop's last sample runs on into its first: the step across the seam is no larger than the
// steps inside the clip, and a sustained sound is not faded out at the seam.
TEST(SynthRender, LoopsAreSeamless) {
    struct Case {
        const char* recipe;
        // False skips the loudness check at the edges; the seam itself is checked for every case.
        bool sustained;
    };
    // The tones do not fit their clips in whole cycles: 440.3 Hz over 0.5 s makes 220.15. A sine
    // simply cut there would jump by about 0.8 of its amplitude at the seam, against steps of
    // about 0.06 inside the clip, so the renderer has to close the loop itself.
    const Case loops[] = {
        {R"({"kind": "tone", "length": 0.5, "loop": true, "freq": 440.3})", true},
        {R"({"kind": "tone", "length": 0.5, "loop": true, "freq": 97.1, "wave": "triangle", "vibrato": {"rate": 3.3, "depth": 0.05}})",
         true},
        {R"({"kind": "chirp", "length": 0.7, "loop": true, "from": 100, "to": 150})", true},
        {R"({"kind": "noise", "length": 0.7, "loop": true, "filter": {"type": "lowpass", "cutoff": 150}})",
         true},
        {R"({"kind": "jingle", "length": 1.0, "loop": true, "notes": "C4+E4/0.5 G3/0.5", "note_sustain": 1, "note_release": 0.4})",
         true},
        {R"({"kind": "warble", "length": 0.9, "loop": true, "pitch": [200, 260], "syllables": 3, "breath": 0})",
         false},
        {R"({"kind": "layered", "length": 1.3, "loop": true, "layers": [{"kind": "tone", "freq": 45.2, "wave": "saw"},
             {"kind": "noise", "color": "brown", "gain": 0.4}], "filter": {"type": "lowpass", "cutoff": 300},
             "tremolo": {"rate": 11.1, "depth": 0.3}, "echo": {"delay": 0.09, "feedback": 0.5}})",
         true},
    };
    for (const auto& c : loops) {
        SCOPED_TRACE(c.recipe);
        const auto s = synth::render("loop", json::parse(c.recipe));
        const std::size_t n = s.size();
        int maxStep = 0;
        // The difference of two 16-bit samples is taken in int, so even a full swing of 65535 does
        // not overflow.
        for (std::size_t i = 1; i < n; ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s[0] - s[n - 1]), maxStep);
        if (!c.sustained) continue;
        const std::size_t edge = 441;  // 10 ms
        const double whole = rms(s, 0, n);
        // The bound is loose because 10 ms is less than half a period of the 45.2 Hz layer (22
        // ms): the level of so short a piece can differ from the whole clip's without any fade.
        EXPECT_GT(rms(s, 0, edge), 0.3 * whole);
        EXPECT_GT(rms(s, n - edge, n), 0.3 * whole);
    }
}

TEST(SynthRender, BadRecipesAreRefusedNamingTheClip) {
    struct Case {
        const char* recipe;
        const char* says;
    };
    // `says` is only a part of the message. Misspelled fields such as "atack" must be errors, not
    // ignored. The two overruns are sums: notes of 0.5 + 0.6 s, and a layer starting at 0.5 s and
    // lasting 0.6 s, both 1.1 s in a clip of 1 s.
    const Case cases[] = {
        {R"({"kind": "wibble", "length": 1})", "unknown kind \"wibble\""},
        {R"({"kind": "tone", "freq": 440})", "missing \"length\""},
        {R"({"kind": "tone", "length": 0, "freq": 440})", "no samples"},
        {R"({"kind": "tone", "length": 1, "freq": 440, "atack": 0.1})", "unknown field \"atack\""},
        {R"({"kind": "tone", "length": 1})", "missing \"freq\""},
        {R"({"kind": "tone", "length": 1, "freq": 440, "wave": "sin"})", "unknown wave \"sin\""},
        {R"({"kind": "tone", "length": 1, "freq": 440, "filter": {"type": "lowpass", "cuttoff": 9}})",
         "unknown field \"cuttoff\""},
        {R"({"kind": "jingle", "length": 1, "notes": "H4/0.5"})", "H4/0.5"},
        {R"({"kind": "jingle", "length": 1, "notes": "C4/0.5 D4/0.6"})", "longer than the clip"},
        {R"({"kind": "jingle", "length": 1, "notes": "-/0.5"})", "silence"},
        {R"({"kind": "layered", "length": 1, "layers": [{"kind": "tone", "freq": 9, "start": 0.5, "length": 0.6}]})",
         "layers[0]"},
        {R"({"kind": "layered", "length": 1, "layers": [{"kind": "bogus"}]})", "layers[0]: unknown kind"},
        {R"({"kind": "tone", "length": 1, "loop": true, "freq": 440, "release": 0.1})",
         "a loop has no envelope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            synth::render("car_ retreat_sta", json::parse(c.recipe));
            // Reached only when render() returns normally; without this line a recipe wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const synth::RecipeError& e) {
            const std::string what = e.what();
            // The clip name must appear in quotes and with its blank, whatever the error was.
            EXPECT_NE(what.find("\"car_ retreat_sta\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST(SynthRecipeList, NamesAreKeptInOrderAndMustBeUniqueFileNames) {
    // These entries have neither length nor frequency: reading the list checks the names and
    // leaves the recipe fields to render().
    const auto list = synth::readRecipeList(json::parse(
        R"({"clips": [{"name": "click_ magnet", "kind": "tone"}, {"name": "水上轮子", "kind": "tone"}, {"name": "Ferris", "kind": "tone"}]})"));
    // Fatal on a wrong size, because the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "click_ magnet");
    EXPECT_EQ(list[1].name, "水上轮子");
    EXPECT_EQ(list[2].name, "Ferris");

    // In order: a name used twice, a name with a path in it, an empty name, no name, and no
    // "clips" list at all.
    const char* bad[] = {
        R"({"clips": [{"name": "bgm"}, {"name": "bgm"}]})",
        R"({"clips": [{"name": "../bgm"}]})",
        R"({"clips": [{"name": ""}]})",
        R"({"clips": [{"kind": "tone"}]})",
        R"({"sounds": []})",
    };
    for (const char* text : bad)
        EXPECT_THROW(synth::readRecipeList(json::parse(text)), synth::RecipeError) << text;
}

// The decoder of the audio layer reads the written bytes back as the same 16-bit mono samples.
struct MemoryFile {
    // Not owned: the vector must outlive the open SNDFILE, which reads through this pointer.
    const std::vector<uint8_t>* bytes;
    sf_count_t pos = 0;
};

TEST(WavEncode, DecodesBackToTheSameSamples) {
    const auto samples =
        synth::render("chirp", json::parse(R"({"kind": "chirp", "length": 0.25, "from": 100, "to": 2000})"));
    const auto bytes = synth::encodeWav(samples, synth::kSampleRate);

    // The callbacks are plain function pointers, so the lambdas cannot capture anything; they
    // reach the file through `u`, the last argument of sf_open_virtual.
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(u)->bytes->size());
    };
    io.seek = [](sf_count_t off, int whence, void* u) {
        auto* m = static_cast<MemoryFile*>(u);
        const auto size = static_cast<sf_count_t>(m->bytes->size());
        // Clamping keeps pos within 0..size, so the count of bytes left in `read` can never turn
        // negative.
        m->pos = std::clamp<sf_count_t>(whence == SEEK_SET   ? off
                                        : whence == SEEK_CUR ? m->pos + off
                                                             : size + off,
                                        0, size);
        return m->pos;
    };
    io.read = [](void* out, sf_count_t count, void* u) {
        auto* m = static_cast<MemoryFile*>(u);
        // Near the end fewer bytes than asked for are delivered, and 0 at the end itself.
        const sf_count_t n = std::min<sf_count_t>(count, static_cast<sf_count_t>(m->bytes->size()) - m->pos);
        std::memcpy(out, m->bytes->data() + m->pos, static_cast<std::size_t>(n));
        m->pos += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* u) { return static_cast<MemoryFile*>(u)->pos; };
    MemoryFile file{&bytes};
    // libsndfile expects the format field to be 0 when it opens a WAV for reading; it fills in the
    // rest.
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    // With no handle to ask, sf_strerror(nullptr) tells why the last open failed.
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // Fatal, because `back` is sized by samples while the read below asks for info.frames; more
    // frames than samples would write past its end.
    ASSERT_EQ(info.frames, static_cast<sf_count_t>(samples.size()));
    std::vector<int16_t> back(samples.size());
    EXPECT_EQ(sf_readf_short(sf, back.data(), info.frames), info.frames);
    sf_close(sf);
    // 16-bit PCM stores the samples without loss, so they must match exactly.
    EXPECT_EQ(back, samples);
}

}  // namespace
