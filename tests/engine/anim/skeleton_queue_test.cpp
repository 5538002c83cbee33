#include <functional>
#include <map>

#include "anim_fixture.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/data/scene_file.h"

using namespace engine;
using namespace animtest;

namespace {

// A: 1 s one-shot; B: 0.75 s with an event at 0.5; C: 0.5 s.
constexpr const char* kDino = R"({ "bones": [ { "name": "root" } ], "animations": {
    "A": { "duration": 1 },
    "B": { "duration": 0.75, "events": [ { "name": "step", "time": 0.5, "string": "left" } ] },
    "C": { "duration": 0.5 } } })";

struct SkeletonFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        write("skeletons/dino.json", kDino);
    }
    SkeletonAnimation* makeSkeleton(const std::string& name = "dino") {
        GameObject* o = CreateObject(name);
        auto* s = o->addComponent<SkeletonAnimation>();
        s->skeletonData.path = "dino";
        return s;
    }
};

using Act = std::function<void(SkeletonAnimation&)>;
struct TimedAct {
    double at;  // after the frame that ends at this time (0: before the first frame)
    Act act;
};
// From `from` on, `track` plays `name` ("" = nothing); when `fromStart`, its track time is the
// time since `origin` (default: `from`), so no frame length leaks into the timeline.
struct Segment {
    double from;
    int track;
    std::string name;
    bool fromStart;
    double origin = -1;
};
struct QueueCase {
    const char* title;
    std::vector<TimedAct> acts;
    std::vector<Segment> timeline;
    double horizon;
    std::map<std::string, int> completes;  // skeleton-wide Complete per animation at the horizon
    std::map<std::string, int> starts;
    int stepEvents = 0;  // data event "step" of B
};

Act set(int track, const char* name, bool loop) {
    return [=](SkeletonAnimation& s) { ASSERT_TRUE(s.SetAnimation(track, name, loop)); };
}
Act add(int track, const char* name, bool loop, float delay) {
    return [=](SkeletonAnimation& s) { ASSERT_TRUE(s.AddAnimation(track, name, loop, delay)); };
}
Act scale(float ts) {
    return [=](SkeletonAnimation& s) { s.timeScale = ts; };
}

const QueueCase kQueueCases[] = {
    {"one-shot then a loop with delay 0: the loop is current from t = 1",
     {{0, set(0, "A", false)}, {0, add(0, "B", true, 0)}},
     {{0, 0, "A", true}, {1, 0, "B", true}},
     3.0,
     {{"A", 1}, {"B", 2}},  // B ends loops at 1.75 and 2.5
     {{"A", 1}, {"B", 1}},
     3},  // B's event at 1.5, 2.25, 3.0
    {"delay 4 after a looping entry counts from that entry's start",
     {{0, set(0, "A", false)}, {0, add(0, "B", true, 0)}, {0, add(0, "C", false, 4)}},
     {{0, 0, "A", true}, {1, 0, "B", true}, {5, 0, "C", true}},
     6.0,
     {{"A", 1}, {"B", 5}, {"C", 1}},  // C cuts B's sixth loop
     {{"A", 1}, {"B", 1}, {"C", 1}},
     5},
    {"delay 0 after a looping entry waits for the end of the loop running at the call",
     {{0, set(0, "B", true)}, {1.0, add(0, "C", false, 0)}},
     {{0, 0, "B", true}, {1.5, 0, "C", true}},
     2.5,
     {{"B", 2}, {"C", 1}},
     {{"B", 1}, {"C", 1}},
     2},
    {"a delay already past starts the entry at once, as far in as its start time says",
     {{0, set(0, "B", true)}, {1.0, add(0, "A", false, 0.25f)}},
     {{0, 0, "B", true}, {1.0 + kDt, 0, "A", true, 0.25}},
     2.0,
     {{"A", 1}, {"B", 1}},  // A ends at 1.25
     {{"A", 1}, {"B", 1}},
     1},
    {"a start delay on the set entry holds it, and the queue behind it",
     {{0, [](SkeletonAnimation& s) { s.SetAnimation(0, "A", false)->delay = 0.5f; }},
      {0, add(0, "B", true, 0)}},
     {{0, 0, "A", false}, {1.5, 0, "B", true}},
     2.0,
     {{"A", 1}},
     {{"A", 1}, {"B", 1}},
     1},
    {"on an empty track a delay counts from the call",
     {{0, add(0, "A", false, 1.367f)}},
     {{0, 0, "", false}, {1.367, 0, "A", true}},
     3.0,
     {{"A", 1}},
     {{"A", 1}},
     0},
    {"track 1 runs independently of track 0",
     {{0, set(0, "B", true)}, {0, set(1, "A", false)}, {0, add(1, "C", true, 0)}, {0.5, set(0, "A", false)}},
     {{0, 0, "B", true}, {0.5, 0, "A", true}, {0, 1, "A", true}, {1, 1, "C", true}},
     2.0,
     {{"A", 2}, {"C", 2}},  // A once per track; B cut before its first loop end
     {{"A", 2}, {"B", 1}, {"C", 1}},
     1},  // B at 0.5, just as it is replaced
    {"a set replaces at once and clears the queue",
     {{0, set(0, "A", false)}, {0, add(0, "B", true, 0)}, {0.5, set(0, "C", true)}},
     {{0, 0, "A", true}, {0.5, 0, "C", true}},
     3.0,
     {{"C", 5}},  // A was cut: no Complete; B never starts
     {{"A", 1}, {"C", 1}},
     0},
    {"time scale 0 holds the timeline and 1 resumes it",
     {{0, set(0, "A", false)}, {0, add(0, "B", true, 0)}, {0.5, scale(0)}, {2.5, scale(1)}},
     {{0, 0, "A", false}, {3, 0, "B", true}},
     4.0,
     {{"A", 1}, {"B", 1}},
     {{"A", 1}, {"B", 1}},
     1},
};

}  // namespace

TEST_F(SkeletonFixture, QueueTable) {
    for (const QueueCase& c : kQueueCases) {
        SCOPED_TRACE(c.title);
        SkeletonAnimation* s = makeSkeleton(c.title);
        std::map<std::string, int> completes, starts;
        int steps = 0;
        s->state().onComplete.add([&](TrackEntry& e) { ++completes[e.animationName()]; });
        s->state().onStart.add([&](TrackEntry& e) { ++starts[e.animationName()]; });
        s->state().onEvent.add([&](TrackEntry&, const SkeletonEventDef& ev) {
            EXPECT_EQ(ev.stringValue, "left");
            steps += ev.name == "step";
        });
        int frames = static_cast<int>(std::lround(c.horizon / kDt));
        for (int n = 0; n <= frames; ++n) {
            double t = n * static_cast<double>(kDt);
            if (n > 0) rt.frame(kDt);
            for (const TimedAct& a : c.acts)
                if (std::fabs(a.at - t) < 1e-9) a.act(*s);
            for (int track = 0; track < 2; ++track) {
                const Segment* seg = nullptr;
                for (const Segment& g : c.timeline)
                    if (g.track == track && g.from <= t + 1e-9 && (!seg || g.from > seg->from)) seg = &g;
                if (!seg) continue;
                ASSERT_EQ(s->currentAnimationName(track), seg->name) << "track " << track << " at t = " << t;
                if (seg->fromStart && !seg->name.empty())
                    ASSERT_NEAR(s->GetCurrent(track)->trackTime(),
                                t - (seg->origin >= 0 ? seg->origin : seg->from), 1e-6)
                        << "track " << track << " at t = " << t;
            }
        }
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(steps, c.stepEvents);
        Destroy(&s->gameObject());
        rt.frame(kDt);
    }
}

TEST_F(SkeletonFixture, EntryCompleteFiresOncePerOneShotAndHandlersMayReplaceIt) {
    SkeletonAnimation* s = makeSkeleton();
    TrackEntryPtr a = s->SetAnimation(0, "A", false);
    int aCompletes = 0;
    a->onComplete.add([&](TrackEntry& e) {
        ++aCompletes;
        EXPECT_DOUBLE_EQ(e.trackTime(), 1.0);  // reported at the end point, not the frame's end
        s->SetAnimation(0, "C", false);
    });
    EXPECT_TRUE(s->isOneShotPlaying());
    run(1.5);
    EXPECT_EQ(aCompletes, 1);
    EXPECT_EQ(s->currentAnimationName(), "C");
    run(1.0);
    EXPECT_EQ(aCompletes, 1);
    // A finished one-shot stays current, holding its last frame.
    EXPECT_EQ(s->currentAnimationName(), "C");
    EXPECT_FALSE(s->isOneShotPlaying());
    EXPECT_DOUBLE_EQ(s->GetCurrent(0)->animationTime(), 0.5);
}

TEST_F(SkeletonFixture, HandlerThatDestroysTheStateEndsItsUpdateSafely) {
    auto state = std::make_unique<SkeletonState>(Skeletons::get("dino"), "test");
    state->setAnimation(0, "B", true);
    state->setAnimation(1, "A", false);
    int calls = 0;
    state->onEvent.add([&](TrackEntry&, const SkeletonEventDef&) {
        ++calls;
        state.reset();
    });
    state->update(0);  // sends the Starts
    state->update(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(state, nullptr);
}

// Most frames of a playing track cross no end; the ones that do must still report each end, at its
// own time, whatever the frame length (frames here are not fractions of a power of two).
TEST_F(SkeletonFixture, EveryLoopEndAndOneShotEndIsReportedAtAnyFrameLength) {
    struct Case {
        const char* animation;
        bool loop;
        float frame;
        int frames;
        int completes;
    };
    const Case cases[] = {
        {"C", true, 1.0f / 60.0f, 179, 5},  // 2.983 s: ends at 0.5 .. 2.5
        {"C", true, 1.0f / 60.0f, 180, 6},  // 3.0 s, up to the sixth end
        {"C", true, 0.7f, 4, 5},            // 2.8 s, a frame over one end or two
        {"C", true, 1.3f, 2, 5},            // 2.6 s, two and three ends in one frame
        {"A", false, 0.3f, 5, 1},           // 1.5 s, the one end at 1.0 then held
        {"A", false, 1.0f / 60.0f, 59, 0},  // 0.983 s, not yet at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " frame " + std::to_string(c.frame) + " x " +
                     std::to_string(c.frames));
        SkeletonState state(Skeletons::get("dino"), "test");
        TrackEntryPtr e = state.setAnimation(0, c.animation, c.loop);
        std::vector<double> ends;
        state.onComplete.add([&](TrackEntry& t) { ends.push_back(t.trackTime()); });
        double played = 0;
        for (int n = 0; n < c.frames; ++n) {
            state.update(c.frame);
            played += c.frame;
        }
        ASSERT_EQ(static_cast<int>(ends.size()), c.completes);
        for (size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(ends[k], (k + 1) * e->duration(), 1e-9);
        EXPECT_NEAR(e->trackTime(), played, 1e-5);
        EXPECT_EQ(e->completions(), c.completes);
    }
}

TEST_F(SkeletonFixture, UnknownNamesWarnAndChangeNothing) {
    SkeletonAnimation* s = makeSkeleton();
    s->SetAnimation(0, "A", false);
    s->AddAnimation(0, "B", true, 0);
    warnings.clear();
    EXPECT_EQ(s->SetAnimation(0, "run_" + std::to_string(3), true), nullptr);  // names built at run time
    EXPECT_EQ(s->AddAnimation(0, "nope", false, 0), nullptr);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(s->currentAnimationName(), "A");
    EXPECT_EQ(s->state().queued(0).size(), 1u);
    run(1.0);
    EXPECT_EQ(s->currentAnimationName(), "B");
}

TEST_F(SkeletonFixture, InstantiateCopiesFieldsAndTrackZeroAnimation) {
    SkeletonAnimation* s = makeSkeleton();
    s->timeScale = 0.5f;
    s->color = {1, 0.5f, 0.25f, 0.75f};
    s->SetAnimation(0, "A", false);
    s->AddAnimation(0, "B", true, 0);
    run(2.5);  // A took 2 s at half speed; B now plays
    s->setVisible(false);
    GameObject* copy = Instantiate(s->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* c = copy->getComponent<SkeletonAnimation>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->skeletonData.path, "dino");
    EXPECT_EQ(c->timeScale, 0.5f);
    EXPECT_EQ(c->color, s->color);
    EXPECT_EQ(c->currentAnimationName(), "B");
    EXPECT_TRUE(c->GetCurrent(0)->loop);
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(copy->getComponents<SkeletonRenderer>().size(), 1u);
}
