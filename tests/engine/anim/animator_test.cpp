/*
 * Drives the animators through clips and a controller written to a private assets folder, then
 * checks the state, the pose and the events heard. AnimatorFixture writes one truck controller
 * that most tests share, and makeAnimator puts it on an object together with a probe that records
 * event calls. Time moves in exact frames of 1/64 s, so a test can stop one frame before an event
 * and step onto it. The last test uses the legacy Animation component with a clip of its own.
 */
#include "engine/anim/animator.h"

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/legacy_animation.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using namespace animtest;

namespace {

// Receives animation events by name, as game components do.
struct AnimEventProbe : Component {
    std::vector<std::string> heard;
    void OnShake(const std::string& side) { heard.push_back(side); }
};
// Clip events name their function as text, so the method has to be registered under that name for
// "OnShake" to reach it.
const Registrar<AnimEventProbe> g_probe("AnimEventProbe",
                                        [](auto& t) { t.method("OnShake", &AnimEventProbe::OnShake); });

struct AnimatorFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        write("animations/truck/idle.json", R"({ "length": 1, "loop": true })");
        // Position x is 4 times the clip time, so x tells how long Drive has played: 0.25 s gives
        // 1.
        write("animations/truck/drive.json",
              R"({ "length": 1, "loop": true,
                   "curves": [ { "property": "position.x", "keys": [[0, 0], [1, 4]] } ] })");
        write("animations/truck/mud.json", R"({ "length": 1, "loop": true })");
        // No "loop" here: this clip plays once, with its event halfway through.
        write(
            "animations/truck/shake.json",
            R"({ "length": 0.5, "events": [ { "time": 0.25, "function": "OnShake", "argument": "left" } ] })");
        // The "*" transitions start from any state and have triggers as conditions. Shake leaves
        // by time alone: exitTime 1 is one full clip length, 0.5 s. Stopped has no clip and no
        // transition of its own, so just a "*" transition leads out of it.
        write("animations/truck.json", R"({
            "parameters": [ { "name": "Move", "type": "bool" }, { "name": "OnMud", "type": "bool" },
                            { "name": "Start", "type": "trigger" }, { "name": "Stop", "type": "trigger" } ],
            "states": [ { "name": "Idle", "clip": "truck/idle" }, { "name": "Drive", "clip": "truck/drive" },
                        { "name": "Mud", "clip": "truck/mud" }, { "name": "Shake", "clip": "truck/shake" },
                        { "name": "Stopped" } ],
            "transitions": [
              { "from": "Idle", "to": "Drive", "conditions": [ { "param": "Move" } ] },
              { "from": "Drive", "to": "Idle", "conditions": [ { "param": "Move", "value": false } ] },
              { "from": "Drive", "to": "Mud", "conditions": [ { "param": "OnMud" } ] },
              { "from": "Mud", "to": "Drive", "conditions": [ { "param": "OnMud", "value": false } ] },
              { "from": "*", "to": "Shake", "conditions": [ { "param": "Start" } ] },
              { "from": "*", "to": "Stopped", "conditions": [ { "param": "Stop" } ] },
              { "from": "Shake", "to": "Idle", "exitTime": 1 } ] })");
    }
    // The probe sits on the animator's own object, where its events are delivered. The controller
    // path is set after the component is added, so the controller must not be needed before that.
    Animator* makeAnimator(GameObject* o = nullptr) {
        if (!o) o = CreateObject("truck");
        o->getOrAddComponent<AnimEventProbe>();
        auto* a = o->addComponent<Animator>();
        a->controller.path = "truck";
        return a;
    }
};

// Parameter changes, one frame after each group: "Move=1" sets a bool, "Start!" sets a trigger,
// "Start~" resets it.
struct ParamCase {
    const char* title;
    // Each inner list is applied before one frame; an empty list still runs its frame.
    std::vector<std::vector<std::string>> frames;
    const char* state;
};
// The waiting trigger, traced: the first Stop moves Idle to Stopped. The second finds Stopped
// already playing and stays set. Start then leads to Shake in the third frame, and in a fourth
// frame the Stop still set leads back to Stopped.
const ParamCase kParamCases[] = {
    {"default state", {{}}, "Idle"},
    {"bool true leaves idle", {{"Move=1"}}, "Drive"},
    {"bool back to false returns", {{"Move=1"}, {"Move=0"}}, "Idle"},
    {"one transition per frame", {{"Move=1", "OnMud=1"}}, "Drive"},
    {"and the next on the following frame", {{"Move=1", "OnMud=1"}, {}}, "Mud"},
    {"mud needs drive first", {{"OnMud=1"}}, "Idle"},
    {"trigger from any state", {{"Move=1"}, {"Start!"}}, "Shake"},
    {"any-state transitions are tried first", {{"Move=1", "Start!"}}, "Shake"},
    {"a reset trigger is not taken", {{"Start!", "Start~"}}, "Idle"},
    {"a trigger into the current state waits", {{"Stop!"}, {"Stop!"}, {"Start!"}}, "Shake"},
    {"and is taken once another state plays", {{"Stop!"}, {"Stop!"}, {"Start!"}, {}}, "Stopped"},
};

// The last character picks the call, so "Move=1" sets Move to true and "Move=0" sets it to false.
// The name ends at the first of the three marks.
void apply(Animator& a, const std::string& op) {
    std::string name = op.substr(0, op.find_first_of("=!~"));
    if (op.back() == '!')
        a.SetTrigger(name);
    else if (op.back() == '~')
        a.ResetTrigger(name);
    else
        a.SetBool(name, op.back() == '1');
}

}  // namespace

TEST_F(AnimatorFixture, ParameterTableGivesState) {
    for (const ParamCase& c : kParamCases) {
        SCOPED_TRACE(c.title);
        // A new animator for each row, so no parameter or unused trigger carries over from the row
        // before.
        Animator* a = makeAnimator();
        for (const auto& ops : c.frames) {
            for (const std::string& op : ops) apply(*a, op);
            rt.frame(kDt);
        }
        EXPECT_EQ(a->currentStateName(), c.state);
        Destroy(&a->gameObject());
        rt.frame(kDt);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AnimatorFixture, TriggerIsConsumedAndExitTimeReturns) {
    Animator* a = makeAnimator();
    a->SetTrigger("Start");
    // One frame is enough to take the transition.
    run(kDt);
    EXPECT_EQ(a->currentStateName(), "Shake");
    run(0.5);  // the one-shot clip's length: back to idle, and the used trigger does not re-enter
    EXPECT_EQ(a->currentStateName(), "Idle");
    // A trigger left set would enter Shake again through the "*" transition during this time.
    run(0.5);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, PlayByNameAndItsEdges) {
    Animator* a = makeAnimator();
    a->SetBool("Move", true);  // else Drive falls back to Idle
    a->Play("Drive");
    EXPECT_EQ(a->currentStateName(), "Drive");
    run(0.25);
    EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, 1.0f);
    a->Play("Drive");  // already there: goes on
    // Another 0.25 s brings x to 2; had Play restarted the clip, x would be 1 again.
    run(0.25);
    EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, 2.0f);
    // Giving a start time restarts the state even though it is already playing, so x comes back to
    // 1.
    a->Play("Drive", 0);  // restart from the start
    run(0.25);
    EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, 1.0f);
    // An unknown state and an unknown parameter each add one warning and leave the current state
    // alone.
    a->Play("Rotetion");
    a->SetBool("Nope", true);
    EXPECT_EQ(a->currentStateName(), "Drive");
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnimatorFixture, EventCallsRegisteredMethodWithItsArgument) {
    Animator* a = makeAnimator();
    auto* probe = a->getComponent<AnimEventProbe>();
    a->Play("Shake");
    // 15 frames, ending 1/64 s before the event; the next frame lands exactly on 0.25.
    run(0.25 - kDt);
    EXPECT_TRUE(probe->heard.empty());
    run(kDt);
    EXPECT_EQ(probe->heard, std::vector<std::string>{"left"});
    run(1.0);
    EXPECT_EQ(probe->heard.size(), 1u);  // a one-shot's event fires once
}

TEST_F(AnimatorFixture, SilentAnimatorsFireNothing) {
    struct Case {
        const char* title;
        bool enabled;
        bool objectActive;
    };
    for (const Case& c : {Case{"disabled animator", false, true}, Case{"inactive object", true, false}}) {
        SCOPED_TRACE(c.title);
        GameObject* o = CreateObject("truck");
        Animator* a = makeAnimator(o);
        a->setEnabled(c.enabled);
        o->setActive(c.objectActive);
        // Play comes after the switch-off, so it must not fire events by itself either. The second
        // that follows is twice the clip's length, ample for the event at 0.25.
        a->Play("Shake");
        run(1.0);
        EXPECT_TRUE(a->getComponent<AnimEventProbe>()->heard.empty());
        // A running animator would have moved x to 2 in this half second.
        a->Play("Drive");
        run(0.5);
        EXPECT_EQ(o->transform().localPosition().x, 0.0f);
        Destroy(o);
    }
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsAtTimeScaleZero) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        SCOPED_TRACE(enumName(mode));
        Animator* a = makeAnimator();
        a->updateMode = mode;
        // With scaled time standing still, the Normal animator stays at the start of Shake. The
        // unscaled one passes the event at 0.25 and the end at 0.5 within the 0.75 s, and so
        // reaches Idle.
        Time::setTimeScale(0);
        a->Play("Shake");
        run(0.75);
        bool unscaled = mode == AnimatorUpdateMode::UnscaledTime;
        EXPECT_EQ(a->getComponent<AnimEventProbe>()->heard.size(), unscaled ? 1u : 0u);
        EXPECT_EQ(a->currentStateName(), unscaled ? "Idle" : "Shake");
        // The time scale is global, so it is put back for the next pass and for later tests.
        Time::setTimeScale(1);
        Destroy(&a->gameObject());
    }
}

// Every kind of key, on a child by path, through the legacy component's per-clip speed.
TEST_F(AnimatorFixture, LegacyClipWritesEveryKeyKindAndSpeedZeroHolds) {
    // Paths are relative to the object with the Animation component, so the objects made below
    // must bear these names. Numbers blend between keys, while sprite and active switch at their
    // key.
    write("animations/trucks/LajicheEnd_ReleaseRubbish.json", R"({ "length": 1, "curves": [
        { "path": "Box", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 4, 0]]] },
        { "path": "Box", "property": "rotation", "keys": [[0, 0], [1, 90]] },
        { "path": "Box", "property": "scale.y", "keys": [[0, 1], [1, 3]] },
        { "path": "Box", "property": "color.a", "keys": [[0, 1], [1, 0]] },
        { "path": "Box", "property": "sprite", "keys": [[0, "sprites/a.svg"], [0.5, "sprites/b.svg"]] },
        { "path": "Box/Lid", "property": "active", "keys": [[0, false], [0.75, true]] } ] })");
    GameObject* truck = CreateObject("Lajiche");
    GameObject* box = CreateObject("Box", truck);
    GameObject* lid = CreateObject("Lid", box);
    auto* sprite = box->addComponent<SpriteRenderer>();
    auto* anim = truck->addComponent<Animation>();
    anim->clips = {{"trucks/LajicheEnd_ReleaseRubbish"}};
    anim->playAutomatically = false;
    // The clip is listed with its folder but played by its bare file name.
    ASSERT_TRUE(anim->Play("LajicheEnd_ReleaseRubbish"));
    // At speed 0 the clip still counts as playing and keeps writing its first keys: Lid, active
    // when created, is switched off by the key at 0.
    anim->setSpeed("LajicheEnd_ReleaseRubbish", 0);
    run(1.0);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(box->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(lid->activeSelf());

    // No clip time passed at speed 0, so the times below count from here.
    anim->setSpeed("LajicheEnd_ReleaseRubbish", 1);
    struct Expect {
        double at;
        Vec3 position;
        float angle, scaleY, alpha;
        const char* sprite;
        bool lid;
    };
    double now = 0;
    // Halfway, position is half of (2, 4), the angle half of 90, scale 1 + 0.5 * 2 = 2 and alpha
    // 0.5. The second sprite's key falls exactly on 0.5 and already applies, while Lid waits for
    // 0.75.
    for (const Expect& e : {Expect{0.5, {1, 2, 0}, 45, 2, 0.5f, "sprites/b.svg", false},
                            Expect{1.0, {2, 4, 0}, 90, 3, 0, "sprites/b.svg", true}}) {
        SCOPED_TRACE(e.at);
        // Runs just the time since the previous row, as the clip is not restarted between rows.
        run(e.at - now);
        now = e.at;
        Vec3 p = box->transform().localPosition();
        EXPECT_NEAR(p.x, e.position.x, 1e-5);
        EXPECT_NEAR(p.y, e.position.y, 1e-5);
        EXPECT_NEAR(box->transform().localEulerAngles().z, e.angle, 1e-3);
        EXPECT_NEAR(box->transform().localScale().y, e.scaleY, 1e-5);
        // A key for scale.y must leave x alone, as color.a must leave red alone below.
        EXPECT_EQ(box->transform().localScale().x, 1.0f);
        EXPECT_NEAR(sprite->color.a, e.alpha, 1e-5);
        EXPECT_EQ(sprite->color.r, 1.0f);
        EXPECT_EQ(sprite->sprite.path, e.sprite);
        EXPECT_EQ(lid->activeSelf(), e.lid);
    }
    EXPECT_FALSE(anim->isPlaying());  // a one-shot stops at its end and keeps its last frame
    run(0.5);
    EXPECT_NEAR(box->transform().localPosition().y, 4, 1e-5);
}
