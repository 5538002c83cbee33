// Writes the bundle files of the Bundle build: every scene (but "Loading"), every template under
// templates/Prefabs and every sound clip, one bundle each, into the streaming-assets folder.
// Usage: bundlebuild <assets folder> <generated folder> <output folder>
//   e.g. bundlebuild assets build/assets build/streaming
#include <cstdio>

#include "game/framework/packing/bundle_build.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <assets folder> <generated folder> <output folder>\n", argv[0]);
        return 2;
    }
    game::BundleBuild::Report r = game::BundleBuild::build(argv[1], {argv[2], argv[1]}, argv[3]);
    if (!r.ok()) {
        std::fprintf(stderr, "bundlebuild: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%d scene, %d template and %d sound bundles in %s\n", r.scenes, r.templates, r.sounds,
                argv[3]);
    return 0;
}
