// Scene maker: makes each scene file assets/scenes/<key>.json from its readable source
// assets/scenes/source/<key>.json (format in README.md beside this file). With --check it writes
// nothing and fails, naming each scene file that is not what its source makes.
#include <iostream>
#include <string>
#include <vector>

#include "tools/scenemaker/scene_files.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "usage: scenemaker [--check] <assets dir> [scene key...]\n"
                     "  makes <assets>/scenes/<key>.json from <assets>/scenes/source/<key>.json, for every\n"
                     "  source or the keys given; --check writes nothing and fails if any differ\n";
        return 2;
    }
    try {
        std::vector<std::string> keys(args.begin() + 1, args.end());
        if (keys.empty()) keys = scenemaker::sourceKeys(args[0]);
        const scenemaker::Report report = scenemaker::makeScenes(args[0], keys, check);
        for (const std::string& file : report.made) std::cout << "made " << file << "\n";
        for (const std::string& message : report.differing) std::cerr << message << "\n";
        return report.differing.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
