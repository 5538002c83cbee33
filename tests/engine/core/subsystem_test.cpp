#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

std::vector<std::string>& seen() {
    static std::vector<std::string> s;
    return s;
}

struct First : Subsystem {};
struct Third : Subsystem {};
struct Second : Subsystem {
    // What it can still reach while the runtime ends.
    ~Second() override {
        Runtime& rt = Runtime::current();
        seen().push_back(std::string("first ") + (rt.subsystem<First>() == first ? "there" : "gone"));
        seen().push_back(std::string("third ") + (rt.subsystem<Third>() ? "there" : "gone"));
    }
    First* first = nullptr;
};
struct OnlyEarlier : Subsystem {};

}  // namespace

TEST(SubsystemLookup, EachTypeFindsItsOwnInThisRuntimeOnlyAndNoneThatIsGone) {
    {
        Runtime earlier;
        earlier.addSubsystem(std::make_unique<OnlyEarlier>());
        EXPECT_NE(earlier.subsystem<OnlyEarlier>(), nullptr);
    }
    seen().clear();
    {
        Runtime rt;
        First& first = rt.addSubsystem(std::make_unique<First>());
        Second& second = rt.addSubsystem(std::make_unique<Second>());
        Third& third = rt.addSubsystem(std::make_unique<Third>());
        second.first = &first;
        EXPECT_EQ(rt.subsystem<First>(), &first);
        EXPECT_EQ(rt.subsystem<Second>(), &second);
        EXPECT_EQ(rt.subsystem<Third>(), &third);
        EXPECT_EQ(rt.subsystem<OnlyEarlier>(), nullptr);  // installed in another runtime
    }
    // Last installed goes first: Second sees First still there and Third already gone.
    EXPECT_EQ(seen(), (std::vector<std::string>{"first there", "third gone"}));
}

namespace {
// Takes part in two phases only; the runtime stops calling the empty defaults of the others.
struct TwoPhases : Subsystem {
    void input() override { ++inputs; }
    void endOfFrame() override { ++ends; }
    int inputs = 0, ends = 0;
};
}  // namespace

TEST(SubsystemPhases, ThePhasesASubsystemTakesPartInRunEveryFrame) {
    Runtime rt;
    TwoPhases& s = rt.addSubsystem(std::make_unique<TwoPhases>());
    for (int i = 0; i < 4; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(s.inputs, 4);
    EXPECT_EQ(s.ends, 4);
}
