/*
 * Checks when destroyed objects and components really go away and what happens to the things that
 * still refer to them. Destroy only marks its target, which stays usable until the end of the
 * frame, so the tests step frames and then look at handles, which turn empty once the target is
 * gone. DestroyImmediate is the exception and acts within the call. Delayed destroys, pending
 * Invoke calls and event handlers of dead owners are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {
struct DestroyTest : ::testing::Test {
    Runtime rt;
    void SetUp() override { resetCalls(); }
};

// Destroys its own object from a handler of an event that it owns, so the event must outlive its
// own dispatch.
struct SelfDestroyer : Component {
    Event<> hit;
    void Awake() override { hit.add(this, &SelfDestroyer::OnHit); }
    void OnHit() { Destroy(&gameObject()); }
};
}  // namespace

TEST_F(DestroyTest, DestroyedObjectStaysInPlaceUntilEndOfFrameThenEveryHandleIsNone) {
    GameObject* parent = CreateObject("parent");
    GameObject* child = CreateObject("child", parent);
    child->addComponent<Probe>();
    Handle<GameObject> h(child);
    Handle<Probe> hp(child->getComponent<Probe>());
    rt.frame(kFrame);
    Destroy(child);
    EXPECT_EQ(parent->transform().child(0), child);  // still there in the same frame
    EXPECT_TRUE(h);
    EXPECT_EQ(child->name(), "child");
    rt.frame(kFrame);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(hp, nullptr);
    EXPECT_EQ(parent->transform().childCount(), 0u);
}

TEST_F(DestroyTest, DestroyTwiceNoneAndFromOwnEventAreSafe) {
    GameObject* o = CreateObject("o");
    auto* sd = o->addComponent<SelfDestroyer>();
    Handle<GameObject> h(o);
    sd->hit();  // destroys from inside its own event dispatch
    Destroy(o);
    // The cast gives the null a type, so the call is the one for GameObject pointers.
    Destroy(static_cast<GameObject*>(nullptr));
    Destroy(Handle<GameObject>());
    rt.frame(kFrame);
    EXPECT_EQ(h, nullptr);
    Destroy(h);  // through a dead handle
    rt.frame(kFrame);
}

TEST_F(DestroyTest, CallsThroughDeadOwnersAreSkipped) {
    GameObject* o = CreateObject("o");
    auto* p = o->addComponent<Probe>();
    Event<int> ev;
    int handled = 0;
    // The event is a local that outlives p; naming p as the owner is what ties the handler to its
    // life.
    ev.add(p, [&](int) { ++handled; });
    p->Invoke("Ping", 0.1f);
    Destroy(o);
    rt.frame(kFrame);
    // Drops whatever was recorded up to the removal, so only calls made to the dead component
    // could show up below.
    resetCalls();
    ev(1);
    // Long enough for the 0.1 s Invoke to have come due, had it survived.
    for (int i = 0; i < 20; ++i) rt.frame(kFrame);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledSecondsAndNeverActsAfterSceneSwitch) {
    GameObject* a = CreateObject("a");
    Handle<GameObject> ha(a);
    Destroy(a, 0.5f);
    // The 0.5 s run out at about the 30th frame. Checking after 29 and 31 frames keeps rounding in
    // the summed time from deciding the result.
    for (int i = 0; i < 29; ++i) rt.frame(kFrame);
    EXPECT_TRUE(ha);
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_FALSE(ha);

    GameObject* keep = CreateObject("keep");
    // Keeps the object alive through the scene switch, so only the pending delayed destroy could
    // still remove it.
    DontDestroyOnLoad(keep);
    Destroy(keep, 0.5f);
    rt.destroyAllNonPersistent();  // the scene switch drops pending delayed destroys
    // About twice the delay, so a destroy that hadn't been dropped would have acted.
    for (int i = 0; i < 60; ++i) rt.frame(kFrame);
    EXPECT_TRUE(Handle<GameObject>(keep));
}

TEST_F(DestroyTest, DestroyImmediateRemovesAtOnceButIsRefusedInsideOwnCallback) {
    GameObject* o = CreateObject("o");
    Handle<GameObject> h(o);
    EXPECT_TRUE(DestroyImmediate(o));
    EXPECT_FALSE(h);

    struct Immediate : Component {
        // Starts as true, so a false at the end proves that Update ran and the call was refused.
        bool result = true;
        void Update() override { result = DestroyImmediate(&gameObject()); }
    };
    GameObject* p = CreateObject("p");
    auto* im = p->addComponent<Immediate>();
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_FALSE(im->result);
    EXPECT_TRUE(Handle<GameObject>(p));
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheObject) {
    GameObject* o = CreateObject("o");
    auto* p = o->addComponent<Probe>();
    rt.frame(kFrame);
    Destroy(p);
    // The object itself is still alive here; only the component is on its way out, and lookups
    // skip it before the frame ends.
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);  // pending components are not found
    rt.frame(kFrame);
    EXPECT_TRUE(Handle<GameObject>(o));
    EXPECT_TRUE(o->components().empty());
}
