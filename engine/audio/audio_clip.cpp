/*
 * Turns encoded sound or raw samples into immutable clips that can be found again by serial. Both
 * decoders open the sound with libsndfile and share decodeOpened, which checks the format, gathers
 * the frames with readFrames and hands them to fromSamples. Every clip made here ends in
 * publish(), which gives it its serial and enters it in a mutex-guarded index of weak references.
 * The field codec at the end relies on that index to restore clips that have no resource path.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/audio/audio_clips.h"

namespace engine {

namespace {

// Serials start at 1 because AudioOutput uses 0 for a voice with no clip attached.
std::atomic<uint64_t> g_nextSerial{1};

// Index from serial to clip. It holds weak references, so being listed here neither keeps a clip
// alive nor adds to the use count that AudioClips::releaseUnused checks.
struct LiveClips {
    std::mutex mutex;
    std::map<uint64_t, std::weak_ptr<const AudioClip>> bySerial;
};
LiveClips& liveClips() {
    static LiveClips l;
    return l;
}

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos;
};
sf_count_t memLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    sf_count_t to = base + offset;
    // The end itself is a valid position, where reads return 0. A target outside the data leaves
    // the position unchanged.
    if (to < 0 || to > m->size) return -1;
    m->pos = to;
    return m->pos;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // Cuts the request to what is left: with 100 bytes, position 90 and count 16, this copies 10
    // and the next read returns 0, which is the end of the data.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
// Sounds are opened with SFM_READ only; this fills the write slot of SF_VIRTUAL_IO.
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::shared_ptr<const std::vector<int16_t>> samples,
                     int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

// Must run once on each new clip before it is handed out, as live() and the output's buffers both
// go by serial. Fields such as path_ have to be set beforehand, because callers only get a pointer
// to const.
ClipPtr AudioClip::publish(std::shared_ptr<AudioClip> c) {
    c->serial_ = g_nextSerial++;
    LiveClips& l = liveClips();
    std::lock_guard lock(l.mutex);
    // Dead entries are swept whenever a clip is added, so the index does not grow with every clip
    // ever made.
    std::erase_if(l.bySerial, [](const auto& e) { return e.second.expired(); });
    l.bySerial[c->serial_] = c;
    return c;
}

ClipPtr AudioClip::live(uint64_t serial) {
    LiveClips& l = liveClips();
    std::lock_guard lock(l.mutex);
    auto it = l.bySerial.find(serial);
    // lock() also gives null when the clip has died but its entry has not been swept yet.
    return it == l.bySerial.end() ? nullptr : it->second.lock();
}

ClipPtr AudioClip::fromSamples(std::string name, std::vector<int16_t> samples, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > kMaxSampleRate) return nullptr;
    // Samples must form whole frames: 5 samples in stereo are refused. An empty vector passes and
    // makes a clip of length 0.
    if (samples.size() % static_cast<size_t>(channels) != 0 || samples.size() > kMaxSamples) return nullptr;
    auto data = std::make_shared<const std::vector<int16_t>>(std::move(samples));
    return publish(
        std::make_shared<AudioClip>(Token{}, std::move(name), std::move(data), channels, sampleRate));
}

// The copy gets a serial of its own, so the output treats it as a different clip although the
// sample block is shared.
ClipPtr AudioClip::copy() const {
    auto c = std::make_shared<AudioClip>(Token{}, name_, samples_, channels_, sampleRate_);
    c->path_ = path_;
    return publish(std::move(c));
}

namespace {

// Every frame of an open sound, up to the largest clip. The header's frame count is not trusted:
// up to it frames are read straight into the clip's buffer (in steps, so a count larger than the
// data touches no more memory than one step), what follows in blocks to the end.
bool readFrames(SNDFILE* sf, size_t channels, sf_count_t headerFrames, std::vector<int16_t>& samples,
                std::string& why) {
    constexpr size_t kBlockFrames = 16384;
    constexpr size_t kStepFrames = 16 * kBlockFrames;
    // The cap keeps a huge frame count in the header from reserving more than the largest clip.
    if (headerFrames > 0)
        samples.reserve(std::min(static_cast<size_t>(headerFrames) * channels, AudioClip::kMaxSamples));
    std::vector<int16_t> block;
    for (;;) {
        const size_t have = samples.size();
        // Room is the unused capacity, so the resize below never reallocates. A mono header of
        // 300000 frames is read as 262144, then 37856 if the vector reserved exactly that much;
        // with no room left, the block branch looks for further data.
        const size_t roomFrames = std::min((samples.capacity() - have) / channels, kStepFrames);
        sf_count_t got = 0;
        if (roomFrames > 0) {
            samples.resize(have + roomFrames * channels);
            got = sf_readf_short(sf, samples.data() + have, static_cast<sf_count_t>(roomFrames));
            // Drops the part of the step that was not filled, and all of it when the read failed.
            samples.resize(have + static_cast<size_t>(std::max<sf_count_t>(got, 0)) * channels);
        } else {
            block.resize(kBlockFrames * channels);
            got = sf_readf_short(sf, block.data(), static_cast<sf_count_t>(kBlockFrames));
            if (got > 0)
                samples.insert(
                    samples.end(), block.begin(),
                    block.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(got) * channels));
        }
        if (got <= 0) break;
        if (samples.size() > AudioClip::kMaxSamples) {
            why = "longer than the largest clip";
            return false;
        }
    }
    // A read of 0 frames can mean the end or a failure; only the error state tells them apart, and
    // a failure discards what was read so far.
    if (sf_error(sf) != SF_ERR_NO_ERROR) {
        why = sf_strerror(sf);
        return false;
    }
    return true;
}

// Decodes an opened sound and closes it; `sf` may be null (the open failed).
ClipPtr decodeOpened(SNDFILE* sf, const SF_INFO& info, std::string name, std::string* error) {
    auto fail = [&](std::string why) -> ClipPtr {
        if (error) *error = "cannot decode sound '" + name + "': " + why;
        return nullptr;
    };
    // With no handle, libsndfile reports the error of the last failed open.
    if (!sf) return fail(sf_strerror(nullptr));
    // Declared after the null check, so each later return closes a valid handle exactly once.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{sf};
    if (info.channels < 1 || info.channels > 2)
        return fail(std::to_string(info.channels) + " channels (1 or 2 supported)");
    if (info.samplerate < 1 || info.samplerate > AudioClip::kMaxSampleRate)
        return fail("sample rate " + std::to_string(info.samplerate));
    std::vector<int16_t> samples;
    std::string why;
    if (!readFrames(sf, static_cast<size_t>(info.channels), info.frames, samples, why)) return fail(why);
    return AudioClip::fromSamples(std::move(name), std::move(samples), info.channels, info.samplerate);
}

}  // namespace

ClipPtr AudioClip::decode(std::string name, const void* bytes, size_t size, std::string* error) {
    if (!bytes || size == 0) {
        if (error) *error = "cannot decode sound '" + name + "': no data";
        return nullptr;
    }
    // Lives on the stack and points at the caller's bytes. That is enough because decodeOpened
    // closes the handle before it returns, and the clip owns its decoded samples.
    MemoryFile mem{static_cast<const unsigned char*>(bytes), static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
    return decodeOpened(sf, info, std::move(name), error);
}

ClipPtr AudioClip::decodeFile(const std::string& file, std::string name, std::string* error) {
    // The library reads the file into the clip's buffer itself, without a copy of the file first.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    // A system error means the file could not be opened or read; an unknown or damaged format goes
    // on to decodeOpened for its own message.
    if (!sf && sf_error(nullptr) == SF_ERR_SYSTEM) {
        if (error) *error = "cannot read sound file " + file;
        return nullptr;
    }
    return decodeOpened(sf, info, std::move(name), error);
}

void FieldCodec<ClipPtr>::read(ClipPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_object() && j.contains("clip")) {
        // A serial means something only while this process holds the clip, so it is refused unless
        // the context allows handles.
        if (!ctx.allowHandles) throw FieldError("clip references are only valid in copies");
        if (!j["clip"].is_number_unsigned()) throw FieldError("bad clip reference");
        v = AudioClip::live(j["clip"].get<uint64_t>());  // gone: none
        return;
    }
    if (!j.is_string()) throw FieldError("expected a clip path");
    std::string path = j.get<std::string>();
    if (path.empty()) {
        v = nullptr;
        return;
    }
    v = AudioClips::load(path);
    if (!v) throw FieldError("clip '" + path + "' not found");
}

Json FieldCodec<ClipPtr>::write(const ClipPtr& v, SaveContext&) {
    if (!v) return Json();
    // The path wins over the serial, so a clip that has one is read back through the AudioClips
    // cache, even if it was made by copy().
    if (!v->path().empty()) return v->path();
    return Json{{"clip", v->serial()}};
}

}  // namespace engine
