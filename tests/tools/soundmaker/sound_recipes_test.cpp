// The game's recipe file: every clip renders, at its recipe's length.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/soundmaker/synth/synth.h"

namespace {

using nlohmann::json;

TEST(SoundRecipes, EveryClipOfTheGameRendersAtItsLength) {
    std::ifstream in(std::string(DD_SOURCE_DIR) + "/assets/sounds/recipes.json");
    ASSERT_TRUE(in) << "assets/sounds/recipes.json is missing";
    const auto clips = synth::readRecipeList(json::parse(in));
    ASSERT_FALSE(clips.empty());

    // Each worker writes only the slots of the indexes it drew, so the strings need no lock; a
    // slot left empty means the clip passed.
    std::vector<std::string> errors(clips.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    // hardware_concurrency() may return 0, hence at least one worker.
    for (unsigned w = 0; w < std::max(1u, std::thread::hardware_concurrency()); ++w) {
        pool.emplace_back([&] {
            // next++ is atomic, so no index goes to two threads; a thread stops at its first index
            // past the end.
            for (std::size_t i; (i = next++) < clips.size();) {
                // An exception leaving a thread function would end the whole process, so it is
                // kept as the clip's error text.
                try {
                    const auto samples = synth::render(clips[i].name, clips[i].recipe);
                    const auto expected = synth::sampleCount(clips[i].recipe["length"].get<double>());
                    if (samples.size() != expected)
                        errors[i] = clips[i].name + ": " + std::to_string(samples.size()) + " samples";
                } catch (const std::exception& e) {
                    errors[i] = e.what();
                }
            }
        });
    }
    // The slots are read only after every worker has joined.
    for (auto& t : pool) t.join();
    for (const auto& e : errors) EXPECT_TRUE(e.empty()) << e;

    // Names are kept exactly, blanks and capitals included.
    std::set<std::string> names;
    for (const auto& c : clips) names.insert(c.name);
    for (const char* name :
         {"car_ retreat_sta", "car_ retreat_down", "click_ magnet", "Ferris", "bgm", "music_win"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
