// The note text of a jingle: tokens "pitch/seconds[/velocity]" separated by blanks, where pitch is
// a note name ("C5", "F#4", "Bb3"), a frequency in Hz ("440"), several pitches joined by "+" (a
// chord), or "-" for a rest. Example: "C5/0.2 E5/0.2 G5+C6/0.4/0.8 -/0.1".
#pragma once
#include <string_view>
#include <vector>

namespace synth::notes {

struct Note {
    std::vector<double> freqs;  // empty for a rest
    double duration = 0.0;      // seconds until the next note starts
    double velocity = 1.0;
};

// Frequency of a note name, equal temperament with A4 = 440 Hz; throws std::invalid_argument.
double frequency(std::string_view name);

// Throws std::invalid_argument naming the bad token.
std::vector<Note> parse(std::string_view text);

}  // namespace synth::notes
