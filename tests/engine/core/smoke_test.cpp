/*
 * Creates an object in a fresh Runtime, steps one frame and checks that its name survives.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

TEST(RuntimeSmoke, CreatesAndSteps) {
    engine::Runtime rt;
    auto* o = engine::CreateObject("a");
    rt.frame(1.0f / 60);
    EXPECT_EQ(o->name(), "a");
}
