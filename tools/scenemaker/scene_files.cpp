/*
 * Turns scene sources on disk into scene files, or checks the scene files already there.
 * makeScenes reads and parses each source through madeText, has makeScene expand it and sceneText
 * write it out, then compares that text with the existing file. Sprite sizes reach the expansion
 * as a callback that reads SVG headers under the assets folder. An exception ends the run at the
 * first bad source, so scenes written before it stay written.
 */
#include "tools/scenemaker/scene_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/data/paths.h"
#include "engine/render/svg_header.h"
#include "engine/render/texture.h"
#include "tools/scenemaker/scene_source.h"

namespace fs = std::filesystem;

namespace scenemaker {

namespace {

// An SVG sprite's world size, from the size its file gives.
SpriteSize svgSizes(const fs::path& assets) {
    // The lambda holds its own copy of the assets path, because it is called after this function
    // has returned.
    return [assets](const std::string& sprite) -> std::optional<ImageSize> {
        std::string text;
        if (!engine::Paths::readFile((assets / sprite).string(), text)) return std::nullopt;
        auto px = engine::SvgHeader::size(text);
        if (!px) return std::nullopt;
        const double perUnit = engine::kPixelsPerUnit;
        return ImageSize{px->x / perUnit, px->y / perUnit};
    };
}

std::string madeText(const fs::path& source, const fs::path& assets) {
    std::string text;
    if (!engine::Paths::readFile(source.string(), text))
        throw std::runtime_error(source.string() + ": cannot read");
    Json parsed;
    try {
        // The third argument keeps exceptions on, which the catch below relies on to put the
        // file's name before the parser's message.
        parsed = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(source.string() + ": " + e.what());
    }
    return sceneText(makeScene(parsed, source.string(), svgSizes(assets)));
}

}  // namespace

std::vector<std::string> sourceKeys(const fs::path& assets) {
    const fs::path sources = assets / "scenes" / "source";
    std::vector<std::string> keys;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(sources, ec))
        if (f.path().extension() == ".json") keys.push_back(f.path().stem().string());
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped;
    // without this test that would look like a folder with no sources.
    if (ec) throw std::runtime_error(sources.string() + ": " + ec.message());
    // Directory order is unspecified, so sorting gives the same order on every machine.
    std::sort(keys.begin(), keys.end());
    return keys;
}

Report makeScenes(const fs::path& assets, const std::vector<std::string>& keys, bool check) {
    Report report;
    for (const std::string& key : keys) {
        const fs::path source = assets / "scenes" / "source" / (key + ".json");
        const fs::path scene = assets / "scenes" / (key + ".json");
        const std::string text = madeText(source, assets);
        std::string committed;
        // An unreadable or absent scene file counts as different, so it is made, or reported when
        // checking.
        if (engine::Paths::readFile(scene.string(), committed) && committed == text) continue;
        if (check) {
            report.differing.push_back(scene.string() + " is not what " + source.string() +
                                       " makes: edit the source, not the scene file, and run scenemaker " +
                                       assets.string() + " " + key);
            continue;
        }
        // Binary mode keeps each newline a single byte on Windows too.
        std::ofstream out(scene, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error(scene.string() + ": cannot write");
        report.made.push_back(scene.string());
    }
    return report;
}

}  // namespace scenemaker
