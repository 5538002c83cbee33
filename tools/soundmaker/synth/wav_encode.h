// 16-bit PCM WAV file bytes (the format the sound maker writes and the audio layer reads).
#pragma once
#include <cstdint>
#include <vector>

namespace synth {

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

}  // namespace synth
