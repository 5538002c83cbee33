/*
 * Pins down when Awake, OnEnable, Start, OnDisable and OnDestroy run as objects are created,
 * activated, copied and destroyed. Most tests use a probe component that writes to a shared log,
 * which the fixture clears first, and compare the log with the expected order. Where the log
 * cannot show the state in the middle of an Awake, small local components record it in their own
 * fields.
 */
#include <gtest/gtest.h>

#include "engine/data/scene_file.h"
#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {

struct LifecycleTest : ::testing::Test {
    Runtime rt;
    void SetUp() override { resetCalls(); }
    // Picks log entries by substring and keeps their order, so it can select by callback ("Start")
    // or by component tag ("q.").
    std::vector<std::string> only(const std::string& what) {
        std::vector<std::string> out;
        for (auto& c : calls())
            if (c.find(what) != std::string::npos) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentOnActiveObject) {
    GameObject* o = CreateObject("a");
    o->addComponent<Probe>();
    EXPECT_EQ(joined(calls()), "p.Awake p.OnEnable");
    rt.frame(kFrame);
    // Start before the first FixedUpdate or Update.
    ASSERT_GE(calls().size(), 3u);
    // Index 2 because Awake and OnEnable, logged inside addComponent, take the first two places.
    EXPECT_EQ(calls()[2], "p.Start");
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivation) {
    GameObject* o = CreateObject("a");
    o->setActive(false);
    auto* p = o->addComponent<Probe>();
    p->setEnabled(false);
    rt.frame(kFrame);
    EXPECT_TRUE(calls().empty());
    o->setActive(true);
    // Awake runs for a disabled component too, but no OnEnable and no Start.
    EXPECT_EQ(joined(calls()), "p.Awake");
    rt.frame(kFrame);
    EXPECT_TRUE(only("Start").empty());
    // Start has been held back until now: the object was active, but the component was still
    // disabled.
    p->setEnabled(true);
    EXPECT_EQ(only("OnEnable").size(), 1u);
    rt.frame(kFrame);
    EXPECT_EQ(only("Start").size(), 1u);
}

TEST_F(LifecycleTest, AwakeThatDestroysItsObjectGetsOnlyOnDestroy) {
    GameObject* o = CreateObject("a");
    auto* p = o->addComponent<Probe>();  // first Awake is harmless
    resetCalls();
    GameObject* second = CreateObject("b");
    // The raw pointer lets the test set fields before the component is attached. On an active
    // object addComponent runs Awake at once, so setting them afterwards would be too late.
    // Ownership goes back into a unique_ptr at the addComponent call.
    auto* q = std::make_unique<Probe>().release();
    q->destroySelfInAwake = true;
    q->tag = "q";
    // A handle reads as null once its object is gone, so it can be compared after the frames; a
    // plain pointer would dangle.
    Handle<GameObject> hs(second);
    second->addComponent(std::unique_ptr<Component>(q));
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_EQ(joined(only("q.")), "q.Awake q.OnDestroy");
    EXPECT_EQ(hs, nullptr);
    EXPECT_NE(Handle<Probe>(p), nullptr);
}

TEST_F(LifecycleTest, DeactivationCallsOnDisableAndReactivationOnEnableOnly) {
    GameObject* parent = CreateObject("parent");
    GameObject* child = CreateObject("child", parent);
    child->addComponent<Probe>();
    resetCalls();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set when the parent is switched off, which is why switching the
    // parent on again is enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    EXPECT_EQ(joined(calls()), "p.OnDisable p.OnEnable");
}

TEST_F(LifecycleTest, CopyMadeInsideAwakeIsAwakeAndItsReferencesPointAtTheCopy) {
    // Source: parent with a probe whose "other" points at its own child.
    GameObject* src = CreateObject("src");
    GameObject* srcChild = CreateObject("kid", src);
    auto* sp = src->addComponent<Probe>();
    sp->other = Handle<GameObject>(srcChild);
    GameObject* outside = CreateObject("outside");
    srcChild->addComponent<Probe>()->other = Handle<GameObject>(outside);
    resetCalls();

    struct Copier : Component {
        Handle<GameObject> source, made;
        void Awake() override {
            made = Handle<GameObject>(Instantiate(*source));
            // Fully awake before Instantiate returned.
            ASSERT_TRUE(made);
            EXPECT_NE(made->getComponent<Probe>(), nullptr);
        }
    };
    GameObject* host = CreateObject("host");
    // Keeps Awake from running inside addComponent, because it dereferences source, which is set
    // two lines further down.
    host->setActive(false);
    auto* copier = host->addComponent<Copier>();
    copier->source = Handle<GameObject>(src);
    host->setActive(true);

    GameObject* copy = copier->made.get();
    ASSERT_NE(copy, nullptr);
    // The log was cleared after the source probes woke and Copier does not log, so these two
    // entries belong to the copy.
    EXPECT_EQ(only("Awake").size(), 2u);  // both probes of the copy
    auto* cp = copy->getComponent<Probe>();
    EXPECT_EQ(cp->other.get(), copy->transform().child(0));  // inside: remapped
    auto* ckid = copy->transform().child(0)->getComponent<Probe>();
    EXPECT_EQ(ckid->other.get(), outside);  // outside: kept
}

TEST_F(LifecycleTest, ParentAwakeSeesItsChildrenActiveButNotYetAwake) {
    struct ChildProbe : Component {
        bool awake = false;
        void Awake() override { awake = true; }
    };
    struct ParentProbe : Component {
        // The starting values are the opposite of what the test expects, so it fails if Awake does
        // not run.
        bool childActive = false, childAwake = true;
        void Awake() override {
            auto* c = gameObject().getComponentInChildren<ChildProbe>();
            childActive = c != nullptr;
            childAwake = c && c->awake;
        }
    };
    GameObject* parent = CreateObject("parent");
    // With the parent inactive, both components can be attached before either wakes; one
    // activation then wakes them together and shows the order.
    parent->setActive(false);
    auto* pp = parent->addComponent<ParentProbe>();
    CreateObject("child", parent)->addComponent<ChildProbe>();
    parent->setActive(true);
    EXPECT_TRUE(pp->childActive);
    EXPECT_FALSE(pp->childAwake);
}
