// Scene maker: makes each scene file assets/scenes/<key>.json from its readable source
// assets/scenes/source/<key>.json (format in README.md beside this file). With --check it writes
// nothing and fails, naming each scene file that is not what its source makes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/data/paths.h"
#include "engine/render/svg_header.h"
#include "engine/render/texture.h"
#include "tools/scenemaker/scene_source.h"

namespace fs = std::filesystem;

namespace {

// An SVG sprite's world size, from the size its file gives.
scenemaker::SpriteSize svgSizes(const fs::path& assets) {
    return [assets](const std::string& sprite) -> std::optional<scenemaker::ImageSize> {
        std::string text;
        if (!engine::Paths::readFile((assets / sprite).string(), text)) return std::nullopt;
        auto px = engine::SvgHeader::size(text);
        if (!px) return std::nullopt;
        const double perUnit = engine::kPixelsPerUnit;
        return scenemaker::ImageSize{px->x / perUnit, px->y / perUnit};
    };
}

std::string made(const fs::path& source, const fs::path& assets) {
    std::string text;
    if (!engine::Paths::readFile(source.string(), text))
        throw std::runtime_error(source.string() + ": cannot read");
    scenemaker::Json parsed;
    try {
        parsed = scenemaker::Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const scenemaker::Json::parse_error& e) {
        throw std::runtime_error(source.string() + ": " + e.what());
    }
    return scenemaker::sceneText(scenemaker::makeScene(parsed, source.string(), svgSizes(assets)));
}

int usage() {
    std::cerr << "usage: scenemaker [--check] <assets dir> [scene key...]\n"
                 "  makes <assets>/scenes/<key>.json from <assets>/scenes/source/<key>.json, for every\n"
                 "  source or the keys given; --check writes nothing and fails if any differ\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) return usage();
    const fs::path assets = args[0];
    const fs::path sources = assets / "scenes" / "source";
    std::vector<std::string> keys(args.begin() + 1, args.end());
    if (keys.empty()) {
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(sources, ec))
            if (f.path().extension() == ".json") keys.push_back(f.path().stem().string());
        if (ec) {
            std::cerr << sources.string() << ": " << ec.message() << "\n";
            return 1;
        }
        std::sort(keys.begin(), keys.end());
    }

    int differing = 0;
    for (const std::string& key : keys) {
        const fs::path source = sources / (key + ".json"), scene = assets / "scenes" / (key + ".json");
        try {
            const std::string text = made(source, assets);
            std::string committed;
            const bool same = engine::Paths::readFile(scene.string(), committed) && committed == text;
            if (check) {
                if (!same) {
                    std::cerr << scene.string() << " is not what " << source.string()
                              << " makes: edit the source, not the scene file, and run scenemaker "
                              << assets.string() << " " << key << "\n";
                    ++differing;
                }
            } else if (!same) {
                std::ofstream out(scene, std::ios::binary | std::ios::trunc);
                out << text;
                if (!out) throw std::runtime_error(scene.string() + ": cannot write");
                std::cout << "made " << scene.string() << "\n";
            }
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    return differing ? 1 : 0;
}
