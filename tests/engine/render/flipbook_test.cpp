/*
 * Picks frame names from an atlas by prefix, and turns elapsed time into a frame index with a
 * clock. The clock keeps its time between calls, so each step starts where the last one ended.
 */
#include "engine/render/flipbook.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RenderFlipBook, FramesAreThePrefixedNamesInByteOrder) {
    const std::vector<std::string> atlas{"walk_2",        "idle_1", "walk_10", "Walk_3",
                                         "walk_\xc3\xa9", "walk_1", "walk_z"};
    // Bytes are compared, so walk_10 comes before walk_2 and 0xC3 sorts after z; Walk_3 fails on
    // case.
    EXPECT_EQ(flipBookFrames(atlas, "walk_"),
              (std::vector<std::string>{"walk_1", "walk_10", "walk_2", "walk_z", "walk_\xc3\xa9"}));
    EXPECT_TRUE(flipBookFrames(atlas, "run_").empty());
    EXPECT_EQ(flipBookFrames(atlas, "").size(), atlas.size());
}

TEST(RenderFlipBook, ClockShowsEachFrameForItsDuration) {
    FlipBookClock clock(3, 0.1f);
    EXPECT_TRUE(clock.setDuration(1, 0.2f));
    EXPECT_FALSE(clock.setDuration(3, 0.5f));  // no such frame
    EXPECT_FALSE(clock.setDuration(-1, 0.5f));
    EXPECT_FALSE(clock.setDuration(0, 0));
    EXPECT_FLOAT_EQ(clock.durationOf(7), 0.1f);  // outside: the default, never read past the list
    struct Step {
        float dt;
        int frame;
    };
    // Frames 0.1, 0.2, 0.1 s: a round is 0.4 s.
    for (Step s : {Step{0.05f, 0}, Step{0.06f, 1}, Step{0.15f, 1}, Step{0.05f, 2}, Step{0.1f, 0},
                   Step{0.8f, 0}, Step{0.45f, 0}, Step{0.1f, 1}}) {
        // The time within the round goes 0.05, 0.11, 0.26, 0.31, 0.01, 0.01, 0.06, 0.16; frame 1
        // covers 0.1 to 0.3.
        clock.advance(s.dt);
        EXPECT_EQ(clock.frame(), s.frame) << "after +" << s.dt;
    }
    clock.advance(1e9f);  // a huge pause ends on some frame, without looping for ever
    EXPECT_GE(clock.frame(), 0);
    EXPECT_LT(clock.frame(), 3);
    FlipBookClock once(2, 0.1f);
    once.loop = false;
    // Without looping, time past the end holds the last frame.
    once.advance(5);
    EXPECT_EQ(once.frame(), 1);
    EXPECT_TRUE(once.finished());
    FlipBookClock empty;
    EXPECT_FALSE(empty.advance(1));
    EXPECT_EQ(empty.frame(), 0);
}
