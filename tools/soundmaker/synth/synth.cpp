/*
 * Renders a sound recipe in JSON to 16-bit samples. render reads the clip-wide settings and calls
 * renderPart, which picks a source by "kind", closes the seam of a loop, then applies filter,
 * envelope, tremolo and echo in that order. The layered source calls renderPart again for each
 * layer and adds up the results. A Ctx goes along with every call and carries the clip's name, the
 * place in the recipe, the loop flag and the seed. Last, render removes any offset, scales to the
 * asked volume and converts. Mistakes in a recipe are thrown as RecipeError.
 */
#include "tools/soundmaker/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string_view>

#include "tools/soundmaker/synth/synth_dsp.h"
#include "tools/soundmaker/synth/synth_notes.h"

namespace synth {

namespace {

using nlohmann::json;
using Buffer = std::vector<double>;
using dsp::kRate;
using dsp::kTwoPi;
constexpr double kPi = kTwoPi / 2.0;

constexpr double kMaxLength = 600.0;    // seconds
constexpr double kLoopBlend = 0.05;     // seconds blended across the seam of a continuous loop
constexpr double kGuardFadeIn = 0.001;  // seconds; a one-shot never starts or ends with a click
constexpr double kGuardFadeOut = 0.003;

// Where in a recipe we are: for error messages and for what the part inherits.
struct Ctx {
    // Held by reference, so the name has to outlive the context and every context derived from it.
    const std::string& clip;
    std::string path;  // "" at the top, "layers[1]" in a layer
    bool loop;
    uint64_t seed;
};

std::string show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

[[noreturn]] void fail(const Ctx& c, const std::string& message) {
    std::string where = c.path.empty() ? "" : " at " + c.path;
    throw RecipeError("sound recipe \"" + c.clip + "\"" + where + ": " + message);
}

// The range applies only to a value given in the recipe; the fallback is returned unchecked, so a
// caller may pass a default outside [lo, hi].
double number(const json& r, const char* key, double fallback, double lo, double hi, const Ctx& c) {
    auto it = r.find(key);
    if (it == r.end()) return fallback;
    if (!it->is_number()) fail(c, std::string("\"") + key + "\" must be a number");
    const double v = it->get<double>();
    // Written as a negated test so that NaN is refused too.
    if (!(v >= lo && v <= hi))
        fail(c,
             std::string("\"") + key + "\" is " + show(v) + ", outside [" + show(lo) + ", " + show(hi) + "]");
    return v;
}

// The 0.0 passed on is never used, since the key is known to be there.
double requiredNumber(const json& r, const char* key, double lo, double hi, const Ctx& c) {
    if (!r.contains(key)) fail(c, std::string("missing \"") + key + "\"");
    return number(r, key, 0.0, lo, hi, c);
}

std::string text(const json& r, const char* key, const std::string& fallback, const Ctx& c) {
    auto it = r.find(key);
    if (it == r.end()) return fallback;
    if (!it->is_string()) fail(c, std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

// Refuses a field the part does not know, so that a misspelt field is reported, not ignored.
void checkFields(const json& r, std::initializer_list<std::string_view> own, bool top, const Ctx& c) {
    // Three sets decide what is allowed besides the source's own fields: those any part may have,
    // those of the clip as a whole, and those of a layer. "length" is in both of the latter;
    // "loop" in a layer is an error, as a layer takes that from its parent.
    static const std::set<std::string_view> common = {"kind",  "comment", "seed",    "filter",  "attack",
                                                      "decay", "sustain", "release", "tremolo", "echo"};
    static const std::set<std::string_view> topOnly = {"name", "length", "volume", "loop"};
    static const std::set<std::string_view> layerOnly = {"gain", "start", "length"};
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string& k = it.key();
        if (common.count(k) || (top ? topOnly.count(k) : layerOnly.count(k))) continue;
        if (std::find(own.begin(), own.end(), std::string_view(k)) != own.end()) continue;
        fail(c, "unknown field \"" + k + "\"");
    }
}

// The fields of a small object such as a filter or a vibrato.
void checkFieldsOf(const json& obj, std::initializer_list<std::string_view> allowed, const Ctx& c) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), std::string_view(it.key())) == allowed.end())
            fail(c, "unknown field \"" + it.key() + "\"");
    }
}

dsp::Wave wave(const json& r, const Ctx& c) {
    const std::string w = text(r, "wave", "sine", c);
    if (w == "sine") return dsp::Wave::Sine;
    if (w == "square") return dsp::Wave::Square;
    if (w == "triangle") return dsp::Wave::Triangle;
    if (w == "saw") return dsp::Wave::Saw;
    if (w == "noise") return dsp::Wave::Noise;
    fail(c, "unknown wave \"" + w + "\" (sine, square, triangle, saw, noise)");
}

// An absent list gives an empty vector, while a list that is present but empty is an error.
std::vector<double> harmonics(const json& r, const Ctx& c) {
    std::vector<double> h;
    auto it = r.find("harmonics");
    if (it == r.end()) return h;
    if (!it->is_array() || it->empty() || it->size() > 32)
        fail(c, "\"harmonics\" must be a list of 1 to 32 numbers");
    for (const auto& v : *it) {
        if (!v.is_number()) fail(c, "\"harmonics\" must be a list of numbers");
        h.push_back(v.get<double>());
    }
    return h;
}

struct Lfo {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // vibrato: fraction of the frequency; tremolo: fraction of the level
};

// Once the object is there, both of its fields are required; the fallback stands only for a
// missing object. The extended path makes a message read "at layers[1].vibrato".
Lfo lfo(const json& r, const char* key, Lfo fallback, const Ctx& c) {
    auto it = r.find(key);
    if (it == r.end()) return fallback;
    if (!it->is_object()) fail(c, std::string("\"") + key + "\" must be an object {rate, depth}");
    Ctx sub{c.clip, c.path.empty() ? key : c.path + "." + key, c.loop, c.seed};
    checkFieldsOf(*it, {"rate", "depth"}, sub);
    return {requiredNumber(*it, "rate", 0.0, 200.0, sub), requiredNumber(*it, "depth", 0.0, 1.0, sub)};
}

uint64_t seedOf(const json& v, const Ctx& c) {
    // Whole numbers may be stored as signed or unsigned, so only the signed ones need the test for
    // a negative value.
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<int64_t>() < 0))
        fail(c, "\"seed\" must be a whole number of 0 or more");
    return v.get<uint64_t>();
}

// At 44100 Hz this is 2205 samples, or half the loop when the loop is shorter than 0.1 seconds.
// The overrun is thus never longer than the loop it is folded into.
std::size_t blendLength(std::size_t n) { return std::min<std::size_t>(n / 2, sampleCount(kLoopBlend)); }

// A loop repeats every n samples: a rate is moved to a whole number of cycles per loop, so that the
// wave ends where it begins (at most half a cycle per loop away from the asked rate).
double wholeCycles(double rate, std::size_t n) {
    // A rate of 0 means no modulation and must stay 0, not be raised to one cycle. For other
    // rates: 440.3 Hz over 22050 samples at 44100 Hz is 220.15 cycles, rounded to 220, which gives
    // 440 Hz.
    if (rate <= 0.0) return rate;
    const double cycles = std::max(1.0, std::round(rate * static_cast<double>(n) / kRate));
    return cycles * kRate / static_cast<double>(n);
}

// A continuous source of a loop is rendered past the loop's end; that overrun is blended into the
// start, so the last sample runs on into the first.
void foldLoop(Buffer& b, std::size_t n) {
    // The first sample becomes b[n], the natural successor of the last sample b[n - 1], and the
    // weight then moves over to the loop's own start. With an overrun of 4 the start's share is 0,
    // 0.25, 0.5 and 0.75. Needs at least n samples in the buffer and an overrun no longer than n.
    const std::size_t x = b.size() - n;
    for (std::size_t i = 0; i < x; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(x);
        b[i] = b[i] * w + b[n + i] * (1.0 - w);
    }
    b.resize(n);
}

// --- sources -------------------------------------------------------------------------------

Buffer renderPart(const json& r, std::size_t n, const Ctx& c);

Buffer tone(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r, {"freq", "wave", "harmonics", "vibrato"}, c.path.empty(), c);
    double freq = requiredNumber(r, "freq", 1.0, 20000.0, c);
    const auto w = wave(r, c);
    const auto h = harmonics(r, c);
    Lfo vib = lfo(r, "vibrato", {}, c);
    // Both the pitch and the vibrato must come round at the loop's end, or the phase would jump at
    // the seam.
    if (c.loop) freq = wholeCycles(freq, n), vib.rate = wholeCycles(vib.rate, n);
    dsp::Rng rng(c.seed);
    dsp::Oscillator osc(w, &h, &rng);
    // The extra samples are what foldLoop uses up; the noise wave has no cycle to round, so its
    // seam depends on them.
    Buffer b(n + (c.loop ? blendLength(n) : 0));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = osc.next(freq * (1.0 + vib.depth * std::sin(kTwoPi * vib.rate * t)));
    }
    return b;
}

Buffer chirp(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r, {"from", "to", "curve", "wave", "harmonics", "vibrato"}, c.path.empty(), c);
    const double from = requiredNumber(r, "from", 1.0, 20000.0, c);
    const double to = requiredNumber(r, "to", 1.0, 20000.0, c);
    const std::string curve = text(r, "curve", "exp", c);
    if (curve != "exp" && curve != "linear") fail(c, "unknown curve \"" + curve + "\" (exp, linear)");
    const auto w = wave(r, c);
    const auto h = harmonics(r, c);
    const Lfo vib = lfo(r, "vibrato", {}, c);
    dsp::Rng rng(c.seed);
    dsp::Oscillator osc(w, &h, &rng);
    Buffer b(n + (c.loop ? blendLength(n) : 0));
    // Counts to the last sample, so that it lands exactly on "to". A clip of one sample would
    // otherwise divide by zero.
    const double span = n > 1 ? static_cast<double>(n - 1) : 1.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Held at 1 past the end of the loop, so the overrun stays at the final pitch.
        const double x = std::min(1.0, static_cast<double>(i) / span);
        // From 200 to 800 Hz, the halfway point is 400 Hz on the exponential curve, which covers
        // equal musical intervals in equal times, and 500 Hz on the linear one.
        const double f = curve == "exp" ? from * std::pow(to / from, x) : from + (to - from) * x;
        const double t = static_cast<double>(i) / kRate;
        b[i] = osc.next(f * (1.0 + vib.depth * std::sin(kTwoPi * vib.rate * t)));
    }
    return b;
}

Buffer noise(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r, {"color", "crackle"}, c.path.empty(), c);
    const std::string color = text(r, "color", "white", c);
    if (color != "white" && color != "pink" && color != "brown" && color != "none")
        fail(c, "unknown color \"" + color + "\" (white, pink, brown, none)");
    const double crackle = number(r, "crackle", 0.0, 0.0, 5000.0, c);  // pops per second
    // Without pops this color gives pure silence. In a layer nobody would notice, as render tests
    // only the finished mix.
    if (color == "none" && crackle <= 0.0) fail(c, "color \"none\" needs \"crackle\"");
    dsp::Rng rng(c.seed);
    Buffer b(n + (c.loop ? blendLength(n) : 0));
    double p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, brown = 0, pop = 0;
    // Factor per sample for a time constant of 2 ms: after that time a pop has fallen to about 37
    // percent.
    const double popDecay = std::exp(-1.0 / (0.002 * kRate));
    for (double& s : b) {
        // Drawn for every color, even "none", so changing the color leaves the pops at the same
        // places for the same seed.
        const double w = rng.bipolar();
        double v = 0.0;
        if (color == "white") {
            v = w;
        } else if (color == "pink") {
            // Pink noise is the sum of several smoothed copies of the same white noise, each with
            // a longer or shorter memory. p6 is set after the sum, so it adds the previous
            // sample's noise.
            p0 = 0.99886 * p0 + w * 0.0555179;
            p1 = 0.99332 * p1 + w * 0.0750759;
            p2 = 0.96900 * p2 + w * 0.1538520;
            p3 = 0.86650 * p3 + w * 0.3104856;
            p4 = 0.55000 * p4 + w * 0.5329522;
            p5 = -0.7616 * p5 - w * 0.0168980;
            v = (p0 + p1 + p2 + p3 + p4 + p5 + p6 + w * 0.5362) * 0.11;
            p6 = w * 0.115926;
        } else if (color == "brown") {
            // Sums up the white noise to favor low frequencies; the division pulls the sum back
            // towards zero so that it cannot drift away.
            brown = (brown + 0.02 * w) / 1.02;
            v = brown * 3.5;
        }
        if (crackle > 0.0) {
            // The chance per sample that gives the asked number of pops per second on average: 441
            // per second is 1 in 100 at 44100 Hz. A new pop replaces one that is still fading.
            if (rng.unit() < crackle / kRate) pop = 0.4 + 0.6 * rng.unit();
            v += pop * rng.bipolar() * 2.0;
            pop *= popDecay;
        }
        s = v;
    }
    return b;
}

Buffer jingle(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r,
                {"notes", "wave", "harmonics", "vibrato", "note_attack", "note_decay", "note_sustain",
                 "note_release"},
                c.path.empty(), c);
    if (!r.contains("notes") || !r["notes"].is_string()) fail(c, "missing \"notes\" (a text of notes)");
    std::vector<notes::Note> seq;
    // The parser knows nothing of the clip, so its error is thrown again with the clip's name and
    // place.
    try {
        seq = notes::parse(r["notes"].get<std::string>());
    } catch (const std::invalid_argument& e) {
        fail(c, e.what());
    }
    const auto w = wave(r, c);
    const auto h = harmonics(r, c);
    Lfo vib = lfo(r, "vibrato", {}, c);
    const double a = number(r, "note_attack", 0.005, 0.0, 10.0, c);
    const double d = number(r, "note_decay", 0.3, 0.0, 30.0, c);
    const double s = number(r, "note_sustain", 0.4, 0.0, 1.0, c);
    const double rel = number(r, "note_release", 0.08, 0.0, 10.0, c);
    double total = 0.0;
    for (const auto& note : seq) total += note.duration;
    const double length = static_cast<double>(n) / kRate;
    // Allows half a sample for rounding. Only the notes' own durations count; the release of the
    // last note may run past the end.
    if (total > length + 0.5 / kRate)
        fail(c, "the notes last " + show(total) + " s, longer than the clip's " + show(length) + " s");
    if (c.loop) vib.rate = wholeCycles(vib.rate, n);

    // Notes of a loop wrap around: a tail that rings past the end sounds at the start.
    Buffer b(n, 0.0);
    dsp::Rng rng(c.seed);
    double start = 0.0;
    for (const auto& note : seq) {
        // Taken from the running time in seconds and rounded afresh for each note, so rounding
        // errors do not add up along the tune.
        const std::size_t first = sampleCount(start);
        start += note.duration;
        const double held = note.duration;
        // The same curve as the envelope below, taken at the moment of release, so that the fade
        // starts from the level reached. A note of 0.003 s with an attack of 0.005 s is let go at
        // 0.6.
        const double levelAtRelease =
            held < a ? held / a : (d > 0.0 ? s + (1.0 - s) * std::exp(-5.0 * (held - a) / d) : s);
        const std::size_t len = sampleCount(held + rel);
        for (double freq : note.freqs) {
            // Each note of a chord gets its own oscillator, and so its own phase. The generator is
            // shared, so they do not repeat each other's noise.
            dsp::Oscillator osc(w, &h, &rng);
            for (std::size_t j = 0; j < len; ++j) {
                std::size_t idx = first + j;
                // A one-shot cuts the tail off here. This is also why a jingle needs no overrun:
                // the buffer already has the loop's length.
                if (idx >= n) {
                    if (!c.loop) break;
                    idx %= n;
                }
                const double t = static_cast<double>(j) / kRate;
                double env;
                if (t >= held) {
                    env = rel > 0.0 ? levelAtRelease * std::max(0.0, 1.0 - (t - held) / rel) : 0.0;
                } else if (t < a) {
                    env = t / a;
                } else {
                    // After note_decay seconds e^-5, or 0.7 percent, of the drop is left. With the
                    // default sustain of 0.4 the level is then about 0.404.
                    env = d > 0.0 ? s + (1.0 - s) * std::exp(-5.0 * (t - a) / d) : s;
                }
                // The vibrato follows the place in the clip and not the age of the note, so a tail
                // that wraps round meets the vibrato that belongs to the loop's start.
                const double at = static_cast<double>(idx) / kRate;
                const double f = freq * (1.0 + vib.depth * std::sin(kTwoPi * vib.rate * at));
                b[idx] += note.velocity * env * osc.next(f);
            }
        }
    }
    return b;
}

struct Formants {
    double f[3];
};

// The three resonance frequencies of a vowel in Hz. Anything unknown would be taken for "u", so
// callers must pass one of the five vowels.
Formants vowelFormants(char v) {
    switch (v) {
        case 'a':
            return {{730, 1090, 2440}};
        case 'e':
            return {{530, 1840, 2480}};
        case 'i':
            return {{300, 2250, 3000}};
        case 'o':
            return {{570, 840, 2410}};
        default:
            return {{320, 870, 2240}};  // u
    }
}

// A voice-like line: a buzzing source shaped by vowel formants, cut into syllables, its pitch
// following the given contour with a little vibrato and a rise and fall in each syllable.
Buffer warble(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r, {"pitch", "syllables", "vowels", "formant", "vibrato", "breath", "consonant", "gap"},
                c.path.empty(), c);
    std::vector<double> contour;
    auto it = r.find("pitch");
    if (it == r.end()) fail(c, "missing \"pitch\" (Hz, or a list of Hz along the line)");
    if (it->is_number()) {
        contour.push_back(it->get<double>());
    } else if (it->is_array() && !it->empty()) {
        for (const auto& v : *it) {
            if (!v.is_number()) fail(c, "\"pitch\" must be numbers");
            contour.push_back(v.get<double>());
        }
    } else {
        fail(c, "\"pitch\" must be a number or a list of numbers");
    }
    for (double p : contour)
        if (!(p >= 40.0 && p <= 2000.0)) fail(c, "\"pitch\" " + show(p) + " is outside [40, 2000]");
    const double length = static_cast<double>(n) / kRate;
    // By default four syllables per second, so 1.5 s gives 6. A fraction in the recipe is cut off:
    // 3.7 counts as 3.
    const int syllables =
        static_cast<int>(number(r, "syllables", std::max(1.0, std::round(length * 4.0)), 1.0, 64.0, c));
    const std::string vowels = text(r, "vowels", "", c);
    for (char v : vowels)
        if (std::string_view("aeiou").find(v) == std::string_view::npos)
            fail(c, "\"vowels\" may hold only a, e, i, o, u");
    const double shift = number(r, "formant", 1.2, 0.5, 2.0, c);
    const Lfo vib = lfo(r, "vibrato", {5.5, 0.02}, c);
    const double breath = number(r, "breath", 0.06, 0.0, 1.0, c);
    const double consonant = number(r, "consonant", 0.25, 0.0, 1.0, c);
    const double gap = number(r, "gap", 0.2, 0.0, 0.9, c);

    // All randomness comes from this one generator: first the lengths, then a vowel (when none are
    // given) and an inflection per syllable, then the noise of each sample. Adding, dropping or
    // reordering a draw changes everything after it for the same seed.
    dsp::Rng rng(c.seed);
    // Syllable bounds (slightly uneven), vowels and pitch inflections.
    std::vector<double> weights(static_cast<std::size_t>(syllables));
    double sum = 0.0;
    for (double& w : weights) sum += (w = 0.75 + 0.5 * rng.unit());
    std::vector<std::size_t> bounds{0};
    double acc = 0.0;
    // Running sums scaled to the clip: weights 0.8 and 1.2 over 1000 samples give the bounds 0,
    // 400 and 1000.
    for (double w : weights)
        bounds.push_back(static_cast<std::size_t>(std::llround((acc += w) / sum * static_cast<double>(n))));
    // Pinned so that rounding cannot leave the last syllable short of the end or past it.
    bounds.back() = n;
    std::vector<Formants> targets;
    std::vector<double> inflection;
    for (int k = 0; k < syllables; ++k) {
        // Given vowels repeat in turn: with "ae", the third syllable is "a" again.
        const char v =
            vowels.empty() ? "aeiou"[rng.next() % 5] : vowels[static_cast<std::size_t>(k) % vowels.size()];
        targets.push_back(vowelFormants(v));
        inflection.push_back(-0.05 + 0.17 * rng.unit());
    }

    static constexpr double kGain[3] = {1.0, 0.6, 0.25};
    static constexpr double kWidth[3] = {90.0, 110.0, 170.0};
    dsp::Oscillator buzz(dsp::Wave::Saw, nullptr, nullptr);
    dsp::Biquad band[3];
    dsp::Biquad hiss;
    hiss.set(dsp::FilterType::Highpass, 3000.0, 0.7);
    // Starts on the first vowel, so the line does not open with a glide.
    Formants now = targets[0];
    for (double& f : now.f) f *= shift;
    // The share of the remaining distance covered per step, about 2.4 percent at 44100 Hz.
    const double glide = 1.0 - std::exp(-32.0 / (0.03 * kRate));  // per 32 samples: 30 ms glide

    Buffer b(n + (c.loop ? blendLength(n) : 0));
    std::size_t k = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const std::size_t pos = i % n;  // a loop's overrun repeats the start
        // Has to start over when the overrun wraps, as the search below only moves forward.
        if (pos == 0) k = 0;
        while (k + 1 < static_cast<std::size_t>(syllables) && pos >= bounds[k + 1]) ++k;
        const double span = static_cast<double>(std::max<std::size_t>(1, bounds[k + 1] - bounds[k]));
        const double x = static_cast<double>(pos - bounds[k]) / span;
        // The filters are retuned only every 32 samples, which saves work and is fine enough for a
        // slow glide.
        if (i % 32 == 0) {
            for (int j = 0; j < 3; ++j) {
                now.f[j] += (targets[k].f[j] * shift - now.f[j]) * glide;
                // The quality is center over bandwidth. Both are scaled by the shift, so a settled
                // "a" has 730 / 90, about 8.1, in its first band whatever the shift.
                band[j].set(dsp::FilterType::Bandpass, now.f[j], now.f[j] / (kWidth[j] * shift));
            }
        }
        // Position along the contour, from 0 to its last index: with three pitches the middle of
        // the line gives 1.0, the second pitch. The fraction blends two neighbors, and the index
        // is capped for the last sample, which has no next pitch.
        const double cp = contour.size() == 1 ? 0.0
                                              : static_cast<double>(pos) /
                                                    static_cast<double>(std::max<std::size_t>(1, n - 1)) *
                                                    static_cast<double>(contour.size() - 1);
        const std::size_t ci = std::min(static_cast<std::size_t>(cp), contour.size() - 1);
        const double cf = cp - static_cast<double>(ci);
        const double base =
            ci + 1 < contour.size() ? contour[ci] * (1.0 - cf) + contour[ci + 1] * cf : contour[ci];
        const double t = static_cast<double>(i) / kRate;
        // The inflection follows half a sine and is zero at both ends of a syllable, so the pitch
        // does not jump from one syllable to the next.
        const double f0 = base * (1.0 + inflection[k] * std::sin(kPi * x)) *
                          (1.0 + vib.depth * std::sin(kTwoPi * vib.rate * t));
        // The voice swells and fades within the first part of the syllable. With a gap of 0.2 it
        // is silent for the last fifth.
        const double voiced = x < 1.0 - gap ? std::sin(kPi * x / (1.0 - gap)) : 0.0;
        const double src = buzz.next(f0) + breath * rng.bipolar();
        double y = 0.0;
        for (int j = 0; j < 3; ++j) y += kGain[j] * band[j].process(src);
        // x times span is the number of samples since the syllable began, so this is in seconds.
        const double sinceOnset = x * span / kRate;
        // The consonant is a burst of noise that fades out over the first 20 ms.
        const double burst = sinceOnset < 0.02 ? consonant * (1.0 - sinceOnset / 0.02) : 0.0;
        // The high-pass runs even when the burst is zero, so that its ringing dies away naturally.
        b[i] = voiced * y * 3.0 + hiss.process(burst * rng.bipolar()) * 0.5;
    }
    return b;
}

Buffer layered(const json& r, std::size_t n, const Ctx& c) {
    checkFields(r, {"layers"}, c.path.empty(), c);
    auto it = r.find("layers");
    if (it == r.end() || !it->is_array() || it->empty()) fail(c, "\"layers\" must be a non-empty list");
    Buffer b(n, 0.0);
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t idx = 0; idx < it->size(); ++idx) {
        const json& layer = (*it)[idx];
        const std::string path = (c.path.empty() ? "" : c.path + ".") + "layers[" + std::to_string(idx) + "]";
        // Each layer gets its own seed from its index, so that two noise layers are not copies of
        // one another. A layer put in before others therefore changes how they sound, unless they
        // give a "seed".
        uint64_t seed = dsp::mixSeed(c.seed, idx + 1);
        Ctx lc{c.clip, path, c.loop, seed};
        if (!layer.is_object()) fail(lc, "a layer must be an object");
        if (layer.contains("seed")) lc.seed = seedOf(layer["seed"], lc);
        if (c.loop && (layer.contains("start") || layer.contains("length")))
            fail(lc, "a layer of a loop runs the whole loop (no \"start\" or \"length\")");
        const double gain = number(layer, "gain", 1.0, 0.0, 10.0, lc);
        const double start = number(layer, "start", 0.0, 0.0, length, lc);
        // By default a layer runs from its start to the end of the clip.
        const double len = number(layer, "length", length - start, 1.0 / kRate, length, lc);
        const std::size_t first = sampleCount(start);
        std::size_t count = sampleCount(len);
        // Start and length are rounded separately and can exceed the clip by one. In a clip of 3
        // samples, a start and a length of 1.5 samples both round to 2; the count is lowered to 1
        // so that they fit.
        if (first + count == n + 1) --count;  // rounding of start and length
        if (count == 0 || first + count > n) fail(lc, "the layer runs past the end of the clip");
        // The layer gets the full treatment, with its own filter, envelope and echo, before it is
        // mixed in. The sum may exceed 1, since render scales the finished clip.
        const Buffer part = renderPart(layer, count, lc);
        for (std::size_t j = 0; j < count; ++j) b[first + j] += gain * part[j];
    }
    return b;
}

// --- stages after the source ---------------------------------------------------------------

void applyFilter(Buffer& b, const json& f, const Ctx& parent) {
    Ctx c{parent.clip, parent.path.empty() ? "filter" : parent.path + ".filter", parent.loop, parent.seed};
    if (!f.is_object()) fail(c, "must be an object {type, cutoff, q, cutoff_to}");
    checkFieldsOf(f, {"type", "cutoff", "q", "cutoff_to"}, c);
    const std::string type = text(f, "type", "lowpass", c);
    dsp::FilterType t;
    if (type == "lowpass")
        t = dsp::FilterType::Lowpass;
    else if (type == "highpass")
        t = dsp::FilterType::Highpass;
    else if (type == "bandpass")
        t = dsp::FilterType::Bandpass;
    else
        fail(c, "unknown type \"" + type + "\" (lowpass, highpass, bandpass)");
    const double cutoff = requiredNumber(f, "cutoff", 10.0, 20000.0, c);
    const double q = number(f, "q", 0.707, 0.1, 30.0, c);
    const bool sweep = f.contains("cutoff_to");
    const double to = number(f, "cutoff_to", cutoff, 10.0, 20000.0, c);
    if (sweep && c.loop) fail(c, "a loop cannot sweep its filter (\"cutoff_to\")");
    dsp::Biquad bq;
    bq.set(t, cutoff, q);
    const double span = b.size() > 1 ? static_cast<double>(b.size() - 1) : 1.0;
    // A loop's filter starts in the state it ends in: one pass to settle, one to keep.
    for (int pass = c.loop ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            // The cutoff moves in equal ratios, retuned every 16 samples: from 200 to 3200 Hz it
            // passes 800 Hz halfway.
            if (sweep && i % 16 == 0)
                bq.set(t, cutoff * std::pow(to / cutoff, static_cast<double>(i) / span), q);
            const double y = bq.process(b[i]);
            // The settling pass must leave the input alone, because the second pass filters the
            // same samples again.
            if (pass == 1) b[i] = y;
        }
    }
}

void applyEnvelope(Buffer& b, double attack, double decay, double sustain, double release) {
    const double n = static_cast<double>(b.size());
    double a = attack * kRate, d = decay * kRate, r = release * kRate;
    // Too long an attack and release are shortened in proportion, so they meet instead of
    // overlapping: 150 and 50 samples in a buffer of 100 become 75 and 25.
    if (a + r > n) {
        const double k = n / (a + r);
        a *= k, r *= k;
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i);
        double level;
        // With no attack this branch is not taken, so there is no division by zero. With no decay
        // the level goes straight to the sustain after the attack.
        if (t < a)
            level = t / a;
        else if (d > 0.0)
            level = sustain + (1.0 - sustain) * std::exp(-5.0 * (t - a) / d);
        else
            level = sustain;
        // The release is a factor on top of the level, so it fades whatever the decay has left. It
        // reaches 1/r on the last sample.
        if (r > 0.0) level *= std::min(1.0, (n - t) / r);
        b[i] *= level;
    }
}

void applyTremolo(Buffer& b, Lfo t, const Ctx& c) {
    if (c.loop) t.rate = wholeCycles(t.rate, b.size());
    // Swings between 1 and 1 - depth and starts at 1: a depth of 0.4 dips to 0.6.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0 - t.depth * 0.5 * (1.0 - std::cos(kTwoPi * t.rate * static_cast<double>(i) / kRate));
}

void applyEcho(Buffer& b, const json& e, const Ctx& parent) {
    Ctx c{parent.clip, parent.path.empty() ? "echo" : parent.path + ".echo", parent.loop, parent.seed};
    if (!e.is_object()) fail(c, "must be an object {delay, feedback, mix}");
    checkFieldsOf(e, {"delay", "feedback", "mix"}, c);
    const std::size_t delay =
        std::max<std::size_t>(1, sampleCount(requiredNumber(e, "delay", 0.005, 2.0, c)));
    const double feedback = number(e, "feedback", 0.35, 0.0, 0.95, c);
    const double mix = number(e, "mix", 0.4, 0.0, 1.0, c);
    // A ring as long as the delay: the slot about to be overwritten holds what was stored exactly
    // that many samples ago.
    Buffer line(delay, 0.0);
    std::size_t pos = 0;
    // A loop's echo carries the end's echoes into the start: passes to settle, one to keep.
    for (int pass = c.loop ? 0 : 2; pass < 3; ++pass) {
        for (double& s : b) {
            const double delayed = line[pos];
            // Stored before the echo is mixed into s, so only "feedback" governs the repeats. With
            // the defaults, a click of 1 returns as 0.4, 0.14 and 0.049. In a one-shot, echoes
            // past the end are lost, as the buffer does not grow.
            line[pos] = s + feedback * delayed;
            pos = (pos + 1) % delay;
            if (pass == 2) s += mix * delayed;
        }
    }
}

struct EnvelopeDefaults {
    double attack, release;
};

Buffer renderPart(const json& r, std::size_t n, const Ctx& c) {
    if (!r.is_object()) fail(c, "a recipe must be an object");
    auto kindIt = r.find("kind");
    if (kindIt == r.end() || !kindIt->is_string()) fail(c, "missing \"kind\"");
    const std::string kind = kindIt->get<std::string>();

    Buffer b;
    // A short fade for the plain sources. Jingle notes and layers have shapes of their own, so
    // those kinds start with no envelope unless the recipe asks for one.
    EnvelopeDefaults env{0.005, 0.03};
    if (kind == "tone")
        b = tone(r, n, c);
    else if (kind == "chirp")
        b = chirp(r, n, c);
    else if (kind == "noise")
        b = noise(r, n, c);
    else if (kind == "warble")
        b = warble(r, n, c);
    else if (kind == "jingle")
        b = jingle(r, n, c), env = {0.0, 0.0};
    else if (kind == "layered")
        b = layered(r, n, c), env = {0.0, 0.0};
    else
        fail(c, "unknown kind \"" + kind + "\" (tone, chirp, noise, jingle, warble, layered)");
    // Sources that overrun are folded first, so that the stages below work on exactly n samples.
    // The filter and the echo then settle on the true loop.
    if (b.size() > n) foldLoop(b, n);

    if (r.contains("filter")) applyFilter(b, r["filter"], c);
    const bool shaped =
        r.contains("attack") || r.contains("decay") || r.contains("sustain") || r.contains("release");
    if (c.loop) {
        // A fade at the start or the end would be heard at every repeat.
        if (shaped) fail(c, "a loop has no envelope (attack, decay, sustain, release)");
    } else {
        applyEnvelope(b, number(r, "attack", env.attack, 0.0, kMaxLength, c),
                      number(r, "decay", 0.0, 0.0, kMaxLength, c), number(r, "sustain", 1.0, 0.0, 1.0, c),
                      number(r, "release", env.release, 0.0, kMaxLength, c));
    }
    if (r.contains("tremolo")) applyTremolo(b, lfo(r, "tremolo", {}, c), c);
    if (r.contains("echo")) applyEcho(b, r["echo"], c);
    return b;
}

// Gives a clip without a "seed" one derived from its name, so it sounds the same on every run.
// Renaming such a clip, or changing this hash, changes its random parts.
uint64_t nameSeed(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    return h;
}

}  // namespace

std::size_t sampleCount(double seconds) {
    // Zero, negative values and NaN all give no samples. Others are rounded to the nearest sample,
    // so a length under half a sample also gives 0.
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

std::vector<int16_t> render(const std::string& clipName, const nlohmann::json& recipe) {
    Ctx c{clipName, "", false, nameSeed(clipName)};
    if (!recipe.is_object()) fail(c, "a recipe must be an object");
    const double length = requiredNumber(recipe, "length", 0.0, kMaxLength, c);
    const std::size_t n = sampleCount(length);
    // The range above lets 0 through, and a tiny length can round to 0; every later step needs at
    // least one sample.
    if (n == 0) fail(c, "\"length\" " + show(length) + " s gives no samples");
    if (auto it = recipe.find("loop"); it != recipe.end()) {
        if (!it->is_boolean()) fail(c, "\"loop\" must be true or false");
        c.loop = it->get<bool>();
    }
    // Read before rendering starts, because layers derive their seeds from this one.
    if (auto it = recipe.find("seed"); it != recipe.end()) c.seed = seedOf(*it, c);
    const double volume = number(recipe, "volume", 0.8, 0.001, 1.0, c);

    Buffer b = renderPart(recipe, n, c);

    // No offset: a loop loses its mean (which keeps it periodic), a one-shot goes through a
    // blocking filter of a few Hz.
    if (c.loop) {
        double mean = 0.0;
        for (double s : b) mean += s;
        mean /= static_cast<double>(n);
        for (double& s : b) s -= mean;
    } else {
        double x1 = 0.0, y1 = 0.0;
        for (double& s : b) {
            // Passes on changes and slowly forgets a steady level. The three values must be
            // updated in this order, since x1 needs the unfiltered s.
            const double y = s - x1 + 0.9995 * y1;
            x1 = s, y1 = y, s = y;
        }
    }
    double peak = 0.0;
    for (double s : b) peak = std::max(peak, std::abs(s));
    // Guards the division below against a silent buffer and refuses an infinite peak.
    if (!(peak > 1e-9) || !std::isfinite(peak)) fail(c, "renders silence");
    // "volume" is the height of the loudest sample, however loud the source was: 0.8 puts it at
    // 26214 of 32767.
    const double scale = volume / peak;
    // A loop gets no fades, which would leave a dip at each repeat. For a one-shot the first and
    // last samples become exactly 0, over 44 samples in and 132 out at 44100 Hz. A clip shorter
    // than that is faded over its whole length.
    if (!c.loop) {
        const std::size_t in = std::min(n, sampleCount(kGuardFadeIn));
        const std::size_t out = std::min(n, sampleCount(kGuardFadeOut));
        for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / static_cast<double>(in);
        for (std::size_t i = 0; i < out; ++i)
            b[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    }
    std::vector<int16_t> pcm(n);
    // The range is kept symmetric, so -32768 is not used.
    for (std::size_t i = 0; i < n; ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(std::lround(b[i] * scale * 32767.0), -32767L, 32767L));
    return pcm;
}

// Checks only the list and the names; the rest of each recipe is copied as it is, and its mistakes
// show up in render. The clip number in messages counts from 0.
std::vector<NamedRecipe> readRecipeList(const nlohmann::json& file) {
    const std::string none = "(file)";
    Ctx c{none, "", false, 0};
    if (!file.is_object() || !file.contains("clips") || !file["clips"].is_array())
        throw RecipeError("sound recipes: the file must be an object with a list \"clips\"");
    std::vector<NamedRecipe> out;
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const auto& r : file["clips"]) {
        const std::string at = "sound recipes: clip #" + std::to_string(index++);
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string())
            throw RecipeError(at + " has no \"name\"");
        std::string name = r["name"].get<std::string>();
        // The name becomes a file name in the output folder, so it must not lead to another folder
        // or hold control characters.
        const bool unsafe =
            name.empty() || name == "." || name == ".." || std::any_of(name.begin(), name.end(), [](char ch) {
                return ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20;
            });
        if (unsafe) throw RecipeError(at + ": \"" + name + "\" cannot be a file name");
        // Two clips with one name would write to the same .wav file.
        if (!seen.insert(name).second) throw RecipeError("sound recipes: \"" + name + "\" is given twice");
        out.push_back({std::move(name), r});
    }
    return out;
}

}  // namespace synth
