/*
 * Steps tweens through delays, loops, completion, kills and the death of their target, and
 * compares what they write with values worked out by hand. A probe records the last value, the
 * number of writes and the frame of completion, while each case advances a fresh world at 60
 * frames a second. The world is built before any object or tween, since those calls take no
 * runtime argument. Extra frames are run after a tween has ended, so that a late write or a second
 * completion would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;

// A linear 0 -> 1 value tween of 0.5 s (30 frames) bound to an object; records what it writes.
struct Probe {
    GameObject* obj = CreateObject("probe");
    // Optional, so that a written 0 can be told from no write at all: in the delay case frame 14
    // has no value and frame 15 has 0.
    std::optional<float> value;
    int writes = 0, completes = 0;
    uint64_t completeFrame = 0;
    TweenHandle handle;
    Probe(float duration = 0.5f) {
        // Both callbacks capture this, so a Probe must stay where it was built; a copy or move
        // would leave the tween writing to the old one.
        handle = tween::value(*obj, 0.0f, 1.0f, duration, [this](float v) { value = v, ++writes; })
                     .ease(Ease::Linear)
                     .onComplete(*obj, [this] { ++completes, completeFrame = Time::frameCount(); });
    }
};

struct Sample {
    // Counted from the start of the world. Samples must be listed in rising order, since the loop
    // steps by the difference from the one before.
    int frame;
    std::optional<float> value;  // nullopt: nothing written yet
};

struct LifeCase {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    std::vector<Sample> samples;
    int completeFrame;  // -1: never completes
};

TEST(TweenLifecycle, DelaysAndLoopsTable) {
    // A pass is 0.5 s * 60 = 30 frames. Yoyo at frame 36 is 6 frames into the way back, 1 - 6/30 =
    // 0.8; at 66 it is 6 into the third pass, 0.2. Frame 636 is 21 passes plus 6 frames, again on
    // a way back. A finite tween rests at the end of its last pass, so restart x3 reads 1 at frame
    // 90 instead of wrapping to 0.
    const LifeCase cases[] = {
        {"delay", 0.25f, 1, LoopType::Restart, {{14, std::nullopt}, {15, 0.0f}, {30, 0.5f}, {45, 1.0f}}, 45},
        {"restart x3", 0, 3, LoopType::Restart, {{15, 0.5f}, {45, 0.5f}, {75, 0.5f}, {90, 1.0f}}, 90},
        {"yoyo x2 ends at the start", 0, 2, LoopType::Yoyo, {{15, 0.5f}, {36, 0.8f}, {60, 0.0f}}, 60},
        {"yoyo x5 ends at the far value", 0, 5, LoopType::Yoyo, {{36, 0.8f}, {66, 0.2f}, {150, 1.0f}}, 150},
        {"infinite restart", 0, kInfiniteLoops, LoopType::Restart, {{45, 0.5f}, {615, 0.5f}}, -1},
        {"infinite yoyo", 0, kInfiniteLoops, LoopType::Yoyo, {{36, 0.8f}, {615, 0.5f}, {636, 0.8f}}, -1},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        Probe p;
        // Set before the first frame runs, so the delay counts from the start: 0.25 s is 15
        // frames, and the first write is due on frame 15.
        p.handle.delay(c.delay).loops(c.loops, c.type);
        int frame = 0;
        for (const Sample& s : c.samples) {
            w.frames(s.frame - frame);
            frame = s.frame;
            SCOPED_TRACE(s.frame);
            // A mismatch ends the test here, so the dereference below is never reached with an
            // empty value.
            ASSERT_EQ(p.value.has_value(), s.value.has_value());
            if (s.value) {
                EXPECT_NEAR(*p.value, *s.value, 1e-3f);
            }
            // Complete fires once, on its frame, and never before.
            EXPECT_EQ(p.completes, c.completeFrame >= 0 && frame >= c.completeFrame ? 1 : 0);
        }
        // Two more passes' worth of frames would expose a repeated completion, or an infinite
        // tween that stops by itself.
        w.frames(60);
        if (c.completeFrame < 0) {
            EXPECT_EQ(p.completes, 0);
            EXPECT_TRUE(p.handle.isActive());
        } else {
            EXPECT_EQ(p.completes, 1);
            // The callback stored Time::frameCount(), so this also relies on the count starting
            // afresh with each world.
            EXPECT_EQ(p.completeFrame, static_cast<uint64_t>(c.completeFrame));
            EXPECT_FALSE(p.handle.isActive());
            // A handle stays set after its tween has ended; isActive is the one that turns false.
            EXPECT_TRUE(p.handle.isSet());
        }
    }
}

struct KillCase {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    bool complete;
    float valueAfter;
    int completes;
};

TEST(TweenLifecycle, KillKeepsOrFinishesTheValue) {
    // The kill comes at frame 15, half way through a 30 frame pass, so keeping the value gives
    // 0.5. Completing writes the end of the last pass: 1 after one pass, 0 after two yoyo passes.
    // An infinite restart has no last pass and takes the end value, 1.
    const KillCase cases[] = {
        {"kill keeps the current value", 0, 1, LoopType::Restart, false, 0.5f, 0},
        {"kill with complete sets the end", 0, 1, LoopType::Restart, true, 1.0f, 1},
        {"complete of a yoyo x2 lands on the start", 0, 2, LoopType::Yoyo, true, 0.0f, 1},
        {"complete during the delay still reads the start", 1.0f, 1, LoopType::Restart, true, 1.0f, 1},
        {"complete of an infinite tween", 0, kInfiniteLoops, LoopType::Restart, true, 1.0f, 1},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        Probe p;
        p.handle.delay(c.delay).loops(c.loops, c.type);
        w.frames(15);
        p.handle.kill(c.complete);
        p.handle.kill(c.complete);  // a second kill is a no-op
        // 15 + 30 frames goes past the natural end at frame 30, so in the first case a tween that
        // survived the kill would have moved on from 0.5 to 1.
        w.frames(30);
        ASSERT_TRUE(p.value.has_value());
        EXPECT_NEAR(*p.value, c.valueAfter, 1e-3f);
        EXPECT_EQ(p.completes, c.completes);
        EXPECT_FALSE(p.handle.isActive());
        EXPECT_EQ(w.tweens().liveCount(), 0u);
    }
    // An empty handle: every call is a no-op.
    TweenWorld w;
    TweenHandle empty;
    empty.kill();
    empty.kill(true);
    empty.ease(Ease::Linear).pause();
    EXPECT_FALSE(empty.isSet());
    EXPECT_FALSE(empty.isActive());
}

TEST(TweenLifecycle, ATweenDiesSilentlyWithItsTargetOrCallbackOwner) {
    enum class Death { Destroy, DestroyImmediate, DestroyParent, CallbackOwner };
    for (Death death :
         {Death::Destroy, Death::DestroyImmediate, Death::DestroyParent, Death::CallbackOwner}) {
        SCOPED_TRACE(static_cast<int>(death));
        TweenWorld w;
        auto* parent = CreateObject("parent");
        auto* obj = CreateObject("target", parent);
        auto* owner = CreateObject("owner");
        int writes = 0, updates = 0, completes = 0;
        // Depends on obj alone, so this tween keeps running when the callback owner dies, unlike
        // the move below.
        tween::value(*obj, 0.0f, 1.0f, 1, [&](float) { ++writes; });
        auto move =
            tween::move(*obj, {5, 0, 0}, 1).onUpdate(*owner, [&] { ++updates; }).onComplete(*owner, [&] {
                ++completes;
            });
        w.frames(20);
        ASSERT_GT(writes, 0);
        switch (death) {
            case Death::Destroy:
                Destroy(obj);
                break;
            case Death::DestroyImmediate:
                DestroyImmediate(obj);
                break;
            case Death::DestroyParent:
                Destroy(parent);
                break;
            case Death::CallbackOwner:
                Destroy(owner);
                break;
        }
        w.frames(1);  // a deferred destroy is swept at the end of this frame
        const int writesThen = writes, updatesThen = updates;
        // In the other three cases obj has been destroyed by now and must not be read.
        const Vec3 posThen = death == Death::CallbackOwner ? obj->transform().position() : Vec3{};
        // Both tweens last 60 frames and 21 have passed, so 120 more would carry a survivor past
        // its end and into onComplete.
        w.frames(120);
        EXPECT_FALSE(move.isActive());
        EXPECT_EQ(updates, updatesThen);
        EXPECT_EQ(completes, 0);
        if (death == Death::CallbackOwner) {
            // The target lives on, and its move stopped where it was.
            EXPECT_EQ(obj->transform().position(), posThen);
            EXPECT_EQ(w.tweens().liveCount(), 0u);  // the value tween on obj finished normally
        } else {
            EXPECT_EQ(writes, writesThen);
            EXPECT_EQ(w.tweens().liveCount(), 0u);
        }
    }
}

// A handle whose tween has already ended, in any way, stays inert: no write, no OnComplete.
TEST(TweenLifecycle, KillingADeadHandleIsANoOp) {
    enum class End { Finished, TargetDestroyed, Killed, KilledWithComplete };
    for (End end : {End::Finished, End::TargetDestroyed, End::Killed, End::KilledWithComplete}) {
        SCOPED_TRACE(static_cast<int>(end));
        TweenWorld w;
        Probe p;
        // Turns false once the object is destroyed, which the raw pointer in the probe can't show.
        Handle<GameObject> target(p.obj);
        w.frames(10);
        switch (end) {
            case End::Finished:
                w.frames(30);
                break;
            case End::TargetDestroyed:
                DestroyImmediate(p.obj);
                break;
            case End::Killed:
                p.handle.kill();
                break;
            case End::KilledWithComplete:
                p.handle.kill(true);
                break;
        }
        w.frames(1);
        ASSERT_FALSE(p.handle.isActive());
        const int writes = p.writes, completes = p.completes;
        const std::optional<float> value = p.value;
        // Completion is asked for first because it would leave the clearest trace: a handle that
        // still reached its tween would write 1 and fire onComplete.
        p.handle.kill(true);
        p.handle.kill(false);
        p.handle.pause();
        p.handle.play();
        w.frames(40);
        EXPECT_EQ(p.writes, writes);
        EXPECT_EQ(p.completes, completes);
        EXPECT_EQ(p.value, value);
        EXPECT_EQ(static_cast<bool>(target), end != End::TargetDestroyed);
        EXPECT_EQ(w.tweens().liveCount(), 0u);
    }
}

TEST(TweenLifecycle, OverlappingTweensOnOneValueWriteInCreationOrderSoTheNewestWins) {
    TweenWorld w;
    auto* obj = CreateObject("hand");
    tween::moveX(*obj, 10, 1).ease(Ease::Linear);  // frames 1..60
    w.frames(10);
    tween::moveX(*obj, -10, 1).ease(Ease::Linear);  // frames 10..70, starts where the first stands
    float last = test::x(obj);
    for (int f = 11; f <= 70; ++f) {
        w.frames(1);
        SCOPED_TRACE(f);
        // At frame 10 x is 10 * 10/60 = 1.67, and the second tween then falls by 11.67/60, about
        // 0.19 a frame. If the first tween wrote last, frame 11 would read 1.83 and fail at once.
        ASSERT_LT(test::x(obj), last);  // the first tween's writes (even its final 10) never show
        last = test::x(obj);
    }
    EXPECT_FLOAT_EQ(test::x(obj), -10);
}

}  // namespace
}  // namespace engine
