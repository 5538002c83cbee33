// A sound clip: a name (kept exactly, blanks and CJK included), 16-bit interleaved samples (mono
// or stereo) and a sample rate. Clips are immutable and shared: sources and fields hold a
// ClipPtr. Decoding goes through libsndfile, from a file or from bytes (bundle entries).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace engine {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
    struct Token {};

  public:
    // Largest decoded clip (in samples over all channels): about 25 minutes of stereo at 44.1 kHz.
    static constexpr size_t kMaxSamples = size_t(128) << 20;
    static constexpr int kMaxSampleRate = 384000;

    // A clip from interleaved samples; null when channels is not 1 or 2 or the rate is out of range.
    static ClipPtr fromSamples(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);
    // Decodes a whole sound file held in memory; null with `error` set when it cannot be decoded.
    static ClipPtr decode(std::string name, const void* bytes, size_t size, std::string* error = nullptr);
    // Reads and decodes a file; null with `error` set when missing or not decodable.
    static ClipPtr decodeFile(const std::string& file, std::string name, std::string* error = nullptr);
    // The live clip with that serial, or null once it is gone (used by copies of components).
    static ClipPtr live(uint64_t serial);

    AudioClip(Token, std::string name, std::shared_ptr<const std::vector<int16_t>> samples, int channels,
              int sampleRate);

    // A copy: same name, resource path and samples (shared), a separate clip object.
    ClipPtr copy() const;

    const std::string& name() const { return name_; }
    // The resource path it was loaded by ("Audios/Click"), or "" for clips made otherwise.
    const std::string& path() const { return path_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_->size() / static_cast<size_t>(channels_); }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
    const std::vector<int16_t>& samples() const { return *samples_; }
    // The shared sample block (copies share it; the output keys its buffers on it).
    const std::shared_ptr<const std::vector<int16_t>>& sampleData() const { return samples_; }
    uint64_t serial() const { return serial_; }

  private:
    friend class AudioClips;
    static ClipPtr publish(std::shared_ptr<AudioClip> c);

    std::string name_;
    std::string path_;
    std::shared_ptr<const std::vector<int16_t>> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    uint64_t serial_ = 0;
};

// Asset kind of clip paths in scene fields (AssetRef<ClipKind>): resource paths such as
// "Audios/Click", checked with AudioClips::exists.
struct ClipKind {
    static constexpr const char* kind = "clip";
};
using ClipRef = AssetRef<ClipKind>;

// A clip field (such as AudioSource's "clip") holds the loaded clip. In files it is the clip's
// resource path, loaded when the field is read (a missing clip is a field error); copies made by
// Instantiate refer to the live clip, so clips from bundles or made at run time survive copying.
template <>
struct FieldCodec<ClipPtr> {
    static void read(ClipPtr& v, const Json& j, LoadContext& ctx);
    static Json write(const ClipPtr& v, SaveContext& ctx);
};

}  // namespace engine
