// Packs a folder into one asset bundle file named after a resource path.
// Usage: bundlepacker <folder> <output folder> [resource path]
//   The output is <output folder>/<bundle name><suffix>; the resource path defaults to the folder's name.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/bundle_packer.h"
#include "engine/platform/bundles.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <folder> <output folder> [resource path]\n", argv[0]);
        return 2;
    }
    std::string folderText = argv[1];
    while (folderText.size() > 1 && folderText.back() == '/') folderText.pop_back();
    std::filesystem::path folder = folderText;
    std::string resource = argc == 4 ? argv[3] : std::filesystem::absolute(folder).filename().string();
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    std::string out = (std::filesystem::path(argv[2]) /
                       (engine::bundleNameForPath(resource) + std::string(engine::kBundleSuffix)))
                          .string();
    std::string error;
    if (!engine::packBundle(folder.string(), out, &error)) {
        std::fprintf(stderr, "bundlepacker: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
