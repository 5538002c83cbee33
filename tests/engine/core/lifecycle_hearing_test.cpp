/*
 * Checks that a component type is marked with the lifecycle callbacks it or a base overrides, and
 * that the frame loop calls components accordingly. The first test compares the bit masks computed
 * from types alone. The later ones run frames with components added directly or created by
 * registered name, and then watch the call order while components are destroyed, added and
 * deactivated.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/collision2d.h"

using namespace engine;

namespace {

struct Quiet : Component {};
struct Updates : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct InheritsUpdate : Updates {};  // its Update is the base's: still heard
// The override is private, so code outside the class cannot name it, yet it must still count as
// overridden.
struct HidesLateUpdate : Component {
  private:
    void LateUpdate() override {}
};
struct HearsInvisibleOnly : Component {
    void OnBecameInvisible() override {}
};
struct FixedAndVisible : Component {
    void FixedUpdate() override {}
    void OnBecameVisible() override {}
};
struct TriggerEnterAndCollisionStay : Component {
    void OnTriggerEnter2D(Collider2D&) override {}
    void OnCollisionStay2D(const Collision2D&) override {}
};
// Adds one contact callback to the two it inherits, so its mask must hold three bits: the base's
// enter and stay plus its own exit.
struct InheritsCollisionStay : TriggerEnterAndCollisionStay {
    void OnCollisionExit2D(const Collision2D&) override {}
};

// Makes the type creatable by name, which the frame loop test uses to build one the way data does.
const Registrar<InheritsUpdate> reg("LifecycleHearingInheritsUpdate");

}  // namespace

TEST(LifecycleHearing, TypesHearExactlyTheCallbacksTheyOrABaseOverride) {
    struct Case {
        const char* name;
        uint16_t got, want;
    };
    const Case cases[] = {
        {"no override", lifecycleHearing<Quiet>(), 0},
        {"own Update", lifecycleHearing<Updates>(), Component::HearsUpdate},
        {"Update of a base", lifecycleHearing<InheritsUpdate>(), Component::HearsUpdate},
        {"override out of reach counts", lifecycleHearing<HidesLateUpdate>(), Component::HearsLateUpdate},
        {"one visibility edge is enough", lifecycleHearing<HearsInvisibleOnly>(), Component::HearsVisibility},
        {"two kinds", lifecycleHearing<FixedAndVisible>(),
         uint16_t(Component::HearsFixedUpdate | Component::HearsVisibility)},
        {"contact callbacks one by one", lifecycleHearing<TriggerEnterAndCollisionStay>(),
         uint16_t(Component::HearsTriggerEnter | Component::HearsCollisionStay)},
        {"contact callbacks of a base", lifecycleHearing<InheritsCollisionStay>(),
         uint16_t(Component::HearsTriggerEnter | Component::HearsCollisionStay |
                  Component::HearsCollisionExit)},
    };
    for (const Case& c : cases) EXPECT_EQ(int(c.got), int(c.want)) << c.name;
}

TEST(LifecycleHearing, TheFrameLoopStillCallsInheritedAndDataMadeUpdates) {
    Runtime rt;
    GameObject* o = CreateObject("o");
    auto* direct = o->addComponent<InheritsUpdate>();
    // The registry hands back a component of a general type; the cast gives null if it built
    // something else, and the assert below stops the test before it is used.
    auto* fromData = dynamic_cast<InheritsUpdate*>(
        o->addComponent(Registry::instance().create("LifecycleHearingInheritsUpdate")));
    ASSERT_NE(fromData, nullptr);
    EXPECT_EQ(int(fromData->hears()), int(Component::HearsUpdate));
    for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
    // Three frames give three updates, so the very first frame after adding already counts.
    EXPECT_EQ(direct->updates, 3);
    EXPECT_EQ(fromData->updates, 3);
}

namespace {
std::vector<std::string> g_calls;
struct Named : Component {
    std::string tag;
    void FixedUpdate() override { g_calls.push_back(tag + ".fixed"); }
    void Update() override { g_calls.push_back(tag + ".update"); }
};
struct LateOnly : Component {
    void LateUpdate() override { g_calls.push_back("late"); }
};
}  // namespace

TEST(LifecycleHearing, HearingListsKeepRegistrationOrderThroughDestroysAndAdditions) {
    Runtime rt;
    GameObject* o = CreateObject("o");
    auto add = [&](const std::string& tag) {
        auto* c = o->addComponent<Named>();
        c->tag = tag;
        return c;
    };
    add("a");
    o->addComponent<Quiet>();
    Named* b = add("b");
    o->addComponent<LateOnly>();
    add("c");
    auto frame = [&] {
        g_calls.clear();
        rt.frame(0.02f);  // one fixed step
        std::string s;
        for (auto& c : g_calls) s += c + " ";
        return s;
    };
    // Calls are grouped by phase first and by order of adding within a phase. Quiet and LateOnly
    // sit between the Named components and must not disturb their order.
    EXPECT_EQ(frame(), "a.fixed b.fixed c.fixed a.update b.update c.update late ");
    Destroy(b);
    EXPECT_EQ(frame(), "a.fixed c.fixed a.update c.update late ") << "skipped from the moment it is marked";
    // The new component goes to the end, after c, and does not take the place b had.
    add("d");
    EXPECT_EQ(frame(), "a.fixed c.fixed d.fixed a.update c.update d.update late ");
    // Deactivating the object silences its components in all three phases at once, with none of
    // them destroyed.
    o->setActive(false);
    EXPECT_EQ(frame(), "");
    g_calls.clear();
}
