/*
 * Turns a line of note text into a list of notes with pitches in Hz. parse() cuts the text at
 * whitespace, splits each token at '/' into pitch, seconds and velocity, and splits the pitch at
 * '+' into the tones of a chord. A tone is read as a plain number first and otherwise as a note
 * name by frequency(). Malformed input ends in std::invalid_argument.
 */
#include "tools/soundmaker/synth/synth_notes.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace synth::notes {

namespace {

// The whole string must be consumed, so "1.5x" fails, though out may already be changed by then.
// The isfinite test rejects "inf" and "nan", which from_chars accepts.
bool toNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the end pushes the last part. Empty parts are kept, so "440+/1" yields
    // an empty tone that is rejected instead of ignored.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

double frequency(std::string_view name) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note \"" + std::string(name) + "\"");
    int semitone = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    // The size check above guarantees this character exists. A flat may go below the octave: Cb4
    // has semitone -1 and becomes 59, the same as B3.
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    double octave = 0.0;
    if (!toNumber(name.substr(i), octave) || octave != std::floor(octave) || octave < 0 || octave > 9)
        throw std::invalid_argument("bad note \"" + std::string(name) + "\"");
    // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; C4 gives 60, about 261.63 Hz.
    const int midi = 12 * (static_cast<int>(octave) + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> parse(std::string_view text) {
    std::vector<Note> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
        const std::string_view token = text.substr(i, j - i);
        i = j;
        const auto bad = [&](const std::string& why) {
            return std::invalid_argument("bad note \"" + std::string(token) + "\": " + why);
        };
        const auto fields = split(token, '/');
        if (fields.size() < 2 || fields.size() > 3) throw bad("expected pitch/seconds[/velocity]");
        Note note;
        if (!toNumber(fields[1], note.duration) || note.duration <= 0.0 || note.duration > 60.0)
            throw bad("the duration must be a number of seconds above 0");
        // Without a third field, velocity keeps the value Note starts with.
        if (fields.size() == 3 &&
            (!toNumber(fields[2], note.velocity) || note.velocity < 0.0 || note.velocity > 1.0))
            throw bad("the velocity must be a number in [0, 1]");
        // A "-" is a rest: freqs stays empty but the duration still counts.
        if (fields[0] != "-") {
            for (std::string_view p : split(fields[0], '+')) {
                double hz = 0.0;
                if (toNumber(p, hz)) {
                    if (hz < 1.0 || hz > 20000.0) throw bad("a frequency must be in [1, 20000] Hz");
                } else {
                    try {
                        hz = frequency(p);
                    } catch (const std::invalid_argument&) {
                        // Rethrown so that the message quotes the whole token as well as the
                        // failing tone of a chord.
                        throw bad("unknown pitch \"" + std::string(p) + "\"");
                    }
                }
                note.freqs.push_back(hz);
            }
        }
        out.push_back(std::move(note));
    }
    // Text of nothing but whitespace also ends here, so a returned list is never empty.
    if (out.empty()) throw std::invalid_argument("no notes");
    return out;
}

}  // namespace synth::notes
