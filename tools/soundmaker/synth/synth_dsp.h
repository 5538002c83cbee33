// Building blocks of the sound synthesis: a seeded random source, oscillators, a biquad filter.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth::dsp {

// Generates and filters sound one sample at a time: an Oscillator returns one value per call and a
// Biquad takes one value and returns one. Both carry running state between calls, so samples must
// be produced in order, with a separate object for each voice or channel. Noise is drawn through a
// pointer to an Rng, so its values depend on the seed and on the order in which all users of that
// Rng draw.
constexpr double kRate = 44100.0;
constexpr double kTwoPi = 6.283185307179586476925;

// Deterministic random source (splitmix64).
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so rounding
    // can never yield 1.0.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bipolar() { return unit() * 2.0 - 1.0; }                                           // [-1, 1)

  private:
    uint64_t state_;
};

// The salt multiplier is odd, so different salts give different states for one seed; salt 0 leaves
// the seed as it is before scrambling.
inline uint64_t mixSeed(uint64_t seed, uint64_t salt) {
    Rng r(seed ^ (salt * 0xD1B54A32D192ED03ull));
    return r.next();
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Correction for the step of a saw or square wave (band-limits the edges).
inline double polyBlep(double t, double dt) {
    // Only phases within one step of the wrap are corrected. With dt = 0.1, t = 0.05 gives -0.25
    // and t = 0.95 gives +0.25. With dt = 0 neither branch is taken, so there is no division by
    // zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One oscillator; phase in cycles [0, 1). Harmonics (relative partial amplitudes) apply to sine.
class Oscillator {
  public:
    // Both pointers are borrowed and must outlive the oscillator; noise may be null unless the
    // wave is Noise. Partials {1, 0.5} give norm_ = 1/1.5, which keeps their sum within [-1, 1].
    Oscillator(Wave wave, const std::vector<double>* harmonics, Rng* noise)
        : wave_(wave), harmonics_(harmonics), noise_(noise) {
        if (harmonics_ && !harmonics_->empty()) {
            double sum = 0.0;
            for (double h : *harmonics_) sum += std::abs(h);
            norm_ = sum > 0.0 ? 1.0 / sum : 1.0;
        }
    }
    double next(double freq) {
        const double dt = std::clamp(freq / kRate, 0.0, 0.5);
        double v = 0.0;
        switch (wave_) {
            case Wave::Sine:
                if (harmonics_ && !harmonics_->empty()) {
                    for (std::size_t k = 0; k < harmonics_->size(); ++k) {
                        const double n = static_cast<double>(k + 1);
                        // Partials at or above half the sample rate would alias. At 8000 Hz dt is
                        // about 0.181, so the third partial (0.544) ends the loop; norm_ still
                        // counts the dropped ones.
                        if (n * dt >= 0.5) break;
                        v += (*harmonics_)[k] * std::sin(kTwoPi * n * phase_);
                    }
                    v *= norm_;
                } else {
                    v = std::sin(kTwoPi * phase_);
                }
                break;
            case Wave::Square: {
                v = phase_ < 0.5 ? 1.0 : -1.0;
                v += polyBlep(phase_, dt);
                // The falling edge lies at half a cycle, so shifting by 0.5 moves it to the wrap,
                // where polyBlep works.
                double p2 = phase_ + 0.5;
                if (p2 >= 1.0) p2 -= 1.0;
                v -= polyBlep(p2, dt);
                v *= 0.7;
                break;
            }
            case Wave::Triangle: {
                // The quarter-cycle shift makes the wave start at 0 and rise like the sine: phase
                // 0 gives 0, phase 0.25 gives 1.
                double p = phase_ + 0.25;
                if (p >= 1.0) p -= 1.0;
                v = 1.0 - 4.0 * std::abs(p - 0.5);
                break;
            }
            case Wave::Saw:
                v = (2.0 * phase_ - 1.0 - polyBlep(phase_, dt)) * 0.8;
                break;
            case Wave::Noise:
                v = noise_->bipolar();
                break;
        }
        // Accumulating the phase, rather than computing it from time, lets freq change between
        // calls without a jump in the wave.
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        return v;
    }

  private:
    Wave wave_;
    const std::vector<double>* harmonics_;
    Rng* noise_;
    double norm_ = 1.0;
    double phase_ = 0.0;
};

enum class FilterType { Lowpass, Highpass, Bandpass };

// Second-order filter (the usual audio cookbook forms; band-pass with 0 dB peak).
class Biquad {
  public:
    void set(FilterType type, double cutoff, double q) {
        // The limit of 19845 Hz keeps w below pi, so alpha stays positive; the floor on q prevents
        // a division by zero.
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
        q = std::max(q, 0.05);
        const double w = kTwoPi * cutoff / kRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0, b1, b2;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1.0 - cw) / 2.0, b1 = 1.0 - cw, b2 = (1.0 - cw) / 2.0;
                break;
            case FilterType::Highpass:
                b0 = (1.0 + cw) / 2.0, b1 = -(1.0 + cw), b2 = (1.0 + cw) / 2.0;
                break;
            default:
                b0 = alpha, b1 = 0.0, b2 = -alpha;
                break;
        }
        // Dividing by a0 here spares process() that work. The sample history is left alone, so the
        // filter can be retuned mid-stream.
        const double a0 = 1.0 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2.0 * cw / a0, a2_ = (1.0 - alpha) / a0;
    }
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // Order matters: each older value must be saved before the newer one overwrites it.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    // Until set() is called, these coefficients pass the input through unchanged.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth::dsp
