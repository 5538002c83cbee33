/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples, with numbers appended low
 * byte first as RIFF requires. Input is checked before the first byte is written, so bad input
 * throws and yields no partial file.
 */
#include "tools/soundmaker/synth/wav_encode.h"

#include <stdexcept>

namespace synth {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Copies four characters and drops the literal's terminating zero, which would shift the fields
// after it.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    // Five samples in stereo throw; an empty vector passes and gives a bare header.
    if (sampleRate <= 0 || channels <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("encodeWav: bad format");
    const uint64_t dataBytes = samples.size() * 2;
    // Keeps 36 + dataBytes, the RIFF size written below, within 32 bits.
    if (dataBytes > 0xFFFFFFFFull - 36) throw std::invalid_argument("encodeWav: too long for a WAV file");
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, static_cast<uint32_t>(36 + dataBytes));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // PCM format chunk size
    put16(out, 1);   // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));  // bytes per second
    put16(out, static_cast<uint32_t>(channels * 2));               // bytes per frame
    put16(out, 16);                                                // bits per sample
    putTag(out, "data");
    put32(out, static_cast<uint32_t>(dataBytes));
    // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace synth
