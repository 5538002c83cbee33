/*
 * Exercises a multicast event: duplicate handlers, changes made while it is being called, and
 * handlers whose owner has been destroyed. The handlers are member functions of a small component
 * that counts its calls, so the tests read the dispatch behaviour off that counter. Handlers that
 * change the event reach it through a pointer which the test sets before the first call.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {
struct Listener : Component {
    int hits = 0;
    // Must point at the event under test before RemoveSelf, AddAnother or ClearAll is dispatched,
    // because they use it without a check.
    Event<>* ev = nullptr;
    void OnHit() { ++hits; }
    void RemoveSelf() {
        ++hits;
        ev->remove(this, &Listener::RemoveSelf);
    }
    void AddAnother() {
        ++hits;
        ev->add(this, &Listener::OnHit);
    }
    void ClearAll() {
        ++hits;
        ev->clear();
    }
    void DestroyOwner() {
        ++hits;
        Destroy(&gameObject());
    }
};
}  // namespace

TEST(Multicast, AddTwiceCallsTwiceAndRemoveTakesOne) {
    Runtime rt;
    auto* l = CreateObject("l")->addComponent<Listener>();
    Event<> ev;
    ev.add(l, &Listener::OnHit);
    ev.add(l, &Listener::OnHit);
    ev();
    EXPECT_EQ(l->hits, 2);
    ev.remove(l, &Listener::OnHit);
    ev();
    EXPECT_EQ(l->hits, 3);
    ev.remove(l, &Listener::OnHit);
    ev.remove(l, &Listener::OnHit);  // missing: no-op
    ev();
    EXPECT_EQ(l->hits, 3);
}

TEST(Multicast, ChangesDuringDispatchApplyToTheNextDispatch) {
    struct Case {
        const char* name;
        void (Listener::*first)();
        int hitsFirstDispatch;   // first handler + a plain OnHit after it
        // For "add another" the first call gives 2, as the new OnHit has to wait; the second runs
        // AddAnother and two OnHit, so 2 + 3 = 5.
        int hitsSecondDispatch;  // cumulative
    };
    const Case cases[] = {
        {"remove self", &Listener::RemoveSelf, 2, 3},
        {"add another", &Listener::AddAnother, 2, 5},
        {"clear", &Listener::ClearAll, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        auto* l = CreateObject("l")->addComponent<Listener>();
        Event<> ev;
        l->ev = &ev;
        ev.add(l, c.first);
        ev.add(l, &Listener::OnHit);
        ev();
        EXPECT_EQ(l->hits, c.hitsFirstDispatch);
        ev();
        EXPECT_EQ(l->hits, c.hitsSecondDispatch);
    }
}

TEST(Multicast, HandlerWhoseOwnerDiedIsSkipped) {
    Runtime rt;
    auto* a = CreateObject("a")->addComponent<Listener>();
    auto* b = CreateObject("b")->addComponent<Listener>();
    Event<> ev;
    a->ev = &ev;
    ev.add(a, &Listener::DestroyOwner);
    ev.add(b, &Listener::OnHit);
    ev();
    // The destroy requested by the handler is carried out in this frame, so the next call meets a
    // dead owner.
    rt.frame(1.0f / 60);
    ev();  // a is gone: skipped, no crash
    EXPECT_EQ(b->hits, 2);
    int lambdaHits = 0;
    Listener* c = CreateObject("c")->addComponent<Listener>();
    auto token = ev.add(c, [&] { ++lambdaHits; });
    ev();
    ev.remove(token);
    ev();
    EXPECT_EQ(lambdaHits, 1);
}
