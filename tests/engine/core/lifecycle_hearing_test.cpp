#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/data/registry.h"

using namespace engine;

namespace {

struct Quiet : Component {};
struct Updates : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct InheritsUpdate : Updates {};  // its Update is the base's: still heard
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

const Registrar<InheritsUpdate> reg("LifecycleHearingInheritsUpdate");

}  // namespace

TEST(LifecycleHearing, TypesHearExactlyTheCallbacksTheyOrABaseOverride) {
    struct Case {
        const char* name;
        uint8_t got, want;
    };
    const Case cases[] = {
        {"no override", lifecycleHearing<Quiet>(), 0},
        {"own Update", lifecycleHearing<Updates>(), Component::HearsUpdate},
        {"Update of a base", lifecycleHearing<InheritsUpdate>(), Component::HearsUpdate},
        {"override out of reach counts", lifecycleHearing<HidesLateUpdate>(), Component::HearsLateUpdate},
        {"one visibility edge is enough", lifecycleHearing<HearsInvisibleOnly>(), Component::HearsVisibility},
        {"two kinds", lifecycleHearing<FixedAndVisible>(),
         uint8_t(Component::HearsFixedUpdate | Component::HearsVisibility)},
    };
    for (const Case& c : cases) EXPECT_EQ(int(c.got), int(c.want)) << c.name;
}

TEST(LifecycleHearing, TheFrameLoopStillCallsInheritedAndDataMadeUpdates) {
    Runtime rt;
    GameObject* o = CreateObject("o");
    auto* direct = o->addComponent<InheritsUpdate>();
    auto* fromData = dynamic_cast<InheritsUpdate*>(
        o->addComponent(Registry::instance().create("LifecycleHearingInheritsUpdate")));
    ASSERT_NE(fromData, nullptr);
    EXPECT_EQ(int(fromData->hears()), int(Component::HearsUpdate));
    for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(direct->updates, 3);
    EXPECT_EQ(fromData->updates, 3);
}
