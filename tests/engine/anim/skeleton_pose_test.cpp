#include "engine/anim/skeleton_pose.h"

#include <cmath>

#include "anim_fixture.h"
#include "engine/anim/skeleton_animation.h"

using namespace engine;
using namespace animtest;

namespace {

// A two-bone arm: "upper" turns (linear, then stepped) and stretches, "lower" slides out with an
// in-out-quad ease; "blink" keys a slot's colour, alpha and piece and has three events; "glow"
// is a short loop; "up" and "down" hold the arm up or down, mixed over 0.4 s, and "up" also lifts
// it, which "down" does not key.
constexpr const char* kArm = R"({
  "bones": [ { "name": "root" },
             { "name": "upper", "parent": "root", "at": [1, 0] },
             { "name": "lower", "parent": "upper", "at": [1, 0] } ],
  "pieces": { "on": { "sprite": "sprites/bulb.svg" } },
  "slots": [ { "name": "bulb", "bone": "lower", "piece": "on", "color": "#FFFFFF" } ],
  "animations": {
    "move": { "duration": 2, "bones": {
      "upper": { "rotate": [[0, 0], [1, 90, "stepped"], [2, 180]], "scale": [[0, 1], [2, [2, 1]]] },
      "lower": { "translate": [[0, [0, 0], "InOutQuad"], [2, [2, 0]]] } } },
    "blink": { "duration": 1,
      "slots": { "bulb": { "color": [[0, "#FFFFFF"], [1, "#FF0000"]], "alpha": [[0, 1], [0.5, 0.5]],
                           "piece": [[0, "on"], [0.5, null]] } },
      "events": [ { "name": "c", "time": 1 }, { "name": "a", "time": 0.25, "int": 7 }, { "name": "b", "time": 0.75 } ] },
    "glow": { "duration": 0.5, "bones": { "root": { "translate": [[0, [0, 0]], [0.5, [0, 1]]] } } },
    "up": { "duration": 1, "bones": { "upper": { "rotate": [[0, 90]], "translate": [[0, [0, 1]]] } } },
    "down": { "duration": 1, "bones": { "upper": { "rotate": [[0, -90]] } } } },
  "mix": { "default": 0, "pairs": [ ["up", "down", 0.4] ] } })";

struct SkeletonPoseFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        write("sprites/bulb.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
        write("skeletons/arm.json", kArm);
    }
    SkeletonAnimation* makeArm() {
        auto* s = CreateObject("arm")->addComponent<SkeletonAnimation>();
        s->skeletonData.path = "arm";
        return s;
    }
    SkeletonPose pose;
    const SkeletonPose& posed(const SkeletonAnimation& s) {
        poseSkeleton(*s.data(), s.state(), pose);
        return pose;
    }
};

}  // namespace

TEST_F(SkeletonPoseFixture, BonesFollowKeysAndCurvesThroughTheHierarchy) {
    auto data = Skeletons::get("arm");
    ASSERT_TRUE(data);
    const SkeletonAnimationDef& move = *data->findAnimation("move");
    struct Case {
        float t;
        float upperRotation;  // linear to 90 by 1 s, then held (stepped) until the last key
        float lowerX;         // 1 + 2 * InOutQuad(t / 2)
    };
    for (Case c : {Case{0, 0, 1}, Case{0.5f, 45, 1.25f}, Case{1, 90, 2}, Case{1.5f, 90, 2.75f},
                   Case{2, 180, 3}, Case{3, 180, 3}}) {
        SCOPED_TRACE(c.t);
        poseAnimation(*data, move, c.t, pose);
        EXPECT_NEAR(pose.bones[1].rotation, c.upperRotation, 1e-4);
        EXPECT_NEAR(pose.bones[2].position.x, c.lowerX, 1e-4);
        EXPECT_NEAR(pose.bones[1].scale.x, 1 + std::min(c.t, 2.0f) / 2, 1e-4);
    }
    // At 1 s the upper arm points up, stretched 1.5 times along its own x: the lower bone's origin
    // (2 units out along that x) sits at (1, 3).
    poseAnimation(*data, move, 1, pose);
    Vec2 lower = pose.world[2].apply({0, 0});
    EXPECT_NEAR(lower.x, 1, 1e-4);
    EXPECT_NEAR(lower.y, 3, 1e-4);
}

TEST_F(SkeletonPoseFixture, EventsOnceEachThenTheQueuedLoopWithItsColourAndLoopedPose) {
    SkeletonAnimation* s = makeArm();
    std::vector<std::pair<std::string, double>> events;
    s->state().onEvent.add([&](TrackEntry& e, const SkeletonEventDef& ev) {
        events.push_back({ev.name, e.trackTime()});
        if (ev.name == "a") EXPECT_EQ(ev.intValue, 7);
    });
    s->SetAnimation(0, "blink", false);
    s->AddAnimation(0, "glow", true, 0);
    run(0.5);
    const SlotPose& bulb = posed(*s).slots[0];
    EXPECT_NEAR(bulb.color.g, 0.5f, 1e-4);  // white to red, half way
    EXPECT_NEAR(bulb.color.r, 1, 1e-4);
    EXPECT_NEAR(bulb.color.a, 0.5f, 1e-4);
    EXPECT_EQ(bulb.piece, -1);  // hidden from 0.5 s
    run(0.25);
    EXPECT_EQ(posed(*s).slots[0].piece, -1);
    run(0.5);  // 1.25 s: glow took over at 1 s and is 0.25 s in
    EXPECT_EQ(s->currentAnimationName(), "glow");
    EXPECT_EQ(posed(*s).slots[0].piece, 0);  // blink's keys no longer apply: the setup piece is back
    EXPECT_NEAR(pose.slots[0].color.g, 1, 1e-4);
    EXPECT_NEAR(pose.bones[0].position.y, 0.5f, 1e-4);
    run(1.5);  // three more loops of glow
    EXPECT_NEAR(posed(*s).bones[0].position.y, 0.5f, 1e-4);
    ASSERT_EQ(events.size(), 3u);  // each once, at its own time, in time order
    EXPECT_EQ(events[0], (std::pair<std::string, double>{"a", 0.25}));
    EXPECT_EQ(events[1], (std::pair<std::string, double>{"b", 0.75}));
    EXPECT_EQ(events[2], (std::pair<std::string, double>{"c", 1.0}));
}

TEST_F(SkeletonPoseFixture, SwitchingCrossFadesFromTheHeldPoseAndKeysOnlyTheOldOneHadGoHome) {
    SkeletonAnimation* s = makeArm();
    s->SetAnimation(0, "up", true);
    run(1.0);
    TrackEntryPtr down = s->SetAnimation(0, "down", true);
    EXPECT_FLOAT_EQ(down->mixDuration, 0.4f);
    struct Case {
        double after;  // seconds since the switch
        float rotation, lift;
    };
    double t = 0;
    for (Case c : {Case{0, 90, 1}, Case{0.125, 33.75f, 0.6875f}, Case{0.25, -22.5f, 0.375f},
                   Case{0.5, -90, 0}, Case{1, -90, 0}}) {
        SCOPED_TRACE(c.after);
        run(c.after - t);
        t = c.after;
        const BonePose& upper = posed(*s).bones[1];
        EXPECT_NEAR(upper.rotation, c.rotation, 1e-3);
        EXPECT_NEAR(upper.position.y, c.lift, 1e-3);
    }
    EXPECT_EQ(down->mixingFrom(), nullptr);
    // No mix is given from "down" to "up": the switch is at once.
    s->SetAnimation(0, "up", true);
    EXPECT_NEAR(posed(*s).bones[1].rotation, 90, 1e-4);
    // A higher track lies over the lower one where it keys the same bones.
    s->SetAnimation(1, "down", false);
    EXPECT_NEAR(posed(*s).bones[1].rotation, -90, 1e-4);
    EXPECT_NEAR(pose.bones[1].position.y, 1, 1e-4);
    // Clearing drops a track's pose at once.
    s->ClearTracks();
    EXPECT_NEAR(posed(*s).bones[1].rotation, 0, 1e-4);
    EXPECT_NEAR(pose.bones[1].position.y, 0, 1e-4);
}

TEST_F(SkeletonPoseFixture, BadFilesFailWithAMessageNamingTheFault) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "bones": [ { "name": "root" }, { "name": "a", "parent": "b" } ], "animations": {} })",
         "bone 'a': its parent must be listed before it"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "piece": "x" } ],
              "animations": {} })",
         "slot 's': no piece 'x'"},
        {R"({ "bones": [ { "name": "root" } ], "pieces": { "p": { "sprite": "sprites/none.svg" } }, "animations": {} })",
         "piece 'p': no sprite file 'sprites/none.svg'"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1,
              "bones": { "root": { "rotate": [[0.5, 1], [0.2, 2]] } } } } })",
         "keys must be in time order"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1,
              "bones": { "root": { "rotate": [[0, 1, "wobbly"]] } } } } })",
         "unknown curve 'wobbly'"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1,
              "bones": { "hand": { "rotate": [[0, 1]] } } } } })",
         "animation 'a' bone 'hand': no such bone"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1 } },
              "mix": { "pairs": [ ["a", "b", 0.2] ] } })",
         "mix: no animation 'b'"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1, "bonse": {} } } })",
         "unknown field \"bonse\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            SkeletonData::parse(Json::parse(c.json), "bad");
            ADD_FAILURE() << "loaded";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
