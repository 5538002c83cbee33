// Sound maker: renders every clip of <recipes dir>/recipes.json into <output dir>/<clip name>.wav
// (16-bit mono, 44100 Hz). Files whose bytes would not change are left alone, and .wav files of
// clips that no longer have a recipe are removed, so a dropped recipe shows up as a missing clip.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/soundmaker/synth/synth.h"
#include "tools/soundmaker/synth/wav_encode.h"

namespace fs = std::filesystem;

namespace {

// Compares sizes first, so the old file is read only when it could match. Any file error counts as
// a difference, which leads to a fresh write.
bool sameBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Writes to a temporary file beside the target and then renames it, so an interrupted run leaves
// no half-written .wav under the final name. The inner block closes the stream before the rename,
// which Windows needs. A stranded .wav.tmp is removed by a later run of main.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage; 1 means the work itself failed.
    if (argc != 3) {
        std::cerr << "usage: soundmaker <recipes dir> <output dir>\n";
        return 2;
    }
    const fs::path recipeFile = fs::path(argv[1]) / "recipes.json";
    const fs::path outDir = argv[2];
    try {
        std::ifstream in(recipeFile);
        if (!in) throw std::runtime_error("cannot read " + recipeFile.string());
        nlohmann::json file;
        try {
            file = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(recipeFile.string() + ": " + e.what());
        }
        // Also guarantees that names are unique and fit to be file names, which the writing step
        // below depends on.
        const auto clips = synth::readRecipeList(file);

        // Render in parallel; every clip is independent.
        std::vector<std::vector<uint8_t>> wavs(clips.size());
        // Both result lists get their full size before any thread starts. Each worker writes only
        // the slot of the clip it took, so no lock is needed.
        std::vector<std::string> errors(clips.size());
        std::atomic<std::size_t> next{0};
        // hardware_concurrency may return 0 when it does not know, and at least one worker must
        // run.
        const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w) {
            pool.emplace_back([&] {
                // The atomic increment hands each index to exactly one worker. Each worker stops
                // at its first index past the end.
                for (std::size_t i; (i = next++) < clips.size();) {
                    try {
                        wavs[i] = synth::encodeWav(synth::render(clips[i].name, clips[i].recipe),
                                                   synth::kSampleRate);
                    } catch (const std::exception& e) {
                        // An exception that left the thread would end the program, so its message
                        // is kept for the main thread to print after the join.
                        errors[i] = e.what();
                    }
                }
            });
        }
        for (auto& t : pool) t.join();
        bool failed = false;
        for (const auto& e : errors) {
            if (!e.empty()) std::cerr << "soundmaker: " << e << "\n", failed = true;
        }
        // Leaves before the output folder is touched, but after every error has been printed: one
        // bad recipe means that no file is written or removed.
        if (failed) return 1;

        fs::create_directories(outDir);
        std::size_t written = 0, removed = 0;
        std::set<std::string> keep;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::string fileName = clips[i].name + ".wav";
            // Noted before the comparison, so unchanged clips are also kept by the cleanup below.
            keep.insert(fileName);
            const fs::path path = outDir / fileName;
            if (sameBytes(path, wavs[i])) continue;
            writeFile(path, wavs[i]);
            ++written;
        }
        for (const auto& entry : fs::directory_iterator(outDir)) {
            const std::string fileName = entry.path().filename().string();
            // The length test leaves a file named just ".wav" alone; files with other endings are
            // not touched either.
            const bool wav = fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, ".wav") == 0;
            const bool leftover =
                fileName.size() > 8 && fileName.compare(fileName.size() - 8, 8, ".wav.tmp") == 0;
            if (entry.is_regular_file() && ((wav && !keep.count(fileName)) || leftover)) {
                fs::remove(entry.path());
                ++removed;
            }
        }
        std::cout << "soundmaker: " << clips.size() << " clips, " << written << " written, " << removed
                  << " removed\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "soundmaker: " << e.what() << "\n";
        return 1;
    }
}
