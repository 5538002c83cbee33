#include "engine/platform/network_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The probe is asked when the watch is made and then once an interval has passed, never in the
// frames between; only changes are told.
TEST(NetworkWatch, AsksAtStartAndEveryIntervalAndTellsOnlyChanges) {
    double now = 100;
    bool interfaceUp = true;
    int asked = 0;
    std::vector<bool> told;
    NetworkWatch watch([&](bool up) { told.push_back(up); },
                       [&] {
                           ++asked;
                           return interfaceUp;
                       },
                       5, [&] { return now; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(told, std::vector<bool>{true});

    interfaceUp = false;
    for (int frame = 0; frame < 100; ++frame) {  // 4.95 s of frames: not yet
        now += 0.0495;
        watch.endOfFrame();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(told, std::vector<bool>{true});

    now += 0.06;
    watch.endOfFrame();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    now += 5;
    watch.endOfFrame();  // still down: nothing told
    interfaceUp = true;
    now += 5;
    watch.endOfFrame();
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace engine
