// Shared set-up of the physics tests: a runtime with physics, builders for bodies and colliders,
// a component that records every contact callback, and a log-error catcher.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/project.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace engine;

// Records callbacks as "TriggerEnter:Other" etc., with the fixed step they came in.
class ContactLog : public Component {
  public:
    struct Entry {
        std::string what;
        std::string other;
        uint64_t step;
        // Filled for collision callbacks only; trigger entries hold a default Collision2D.
        Collision2D data;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter2D(Collider2D& c) override { add("TriggerEnter", c.name(), {}); }
    void OnTriggerStay2D(Collider2D& c) override { add("TriggerStay", c.name(), {}); }
    void OnTriggerExit2D(Collider2D& c) override { add("TriggerExit", c.name(), {}); }
    void OnCollisionEnter2D(const Collision2D& c) override { add("CollisionEnter", otherName(c), c); }
    void OnCollisionStay2D(const Collision2D& c) override { add("CollisionStay", otherName(c), c); }
    void OnCollisionExit2D(const Collision2D& c) override { add("CollisionExit", otherName(c), c); }

    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries)
            if (e.what == what) ++n;
        return n;
    }
    // "Enter", "Stay", "Exit" of either kind.
    int countPhase(const std::string& phase) const {
        // The phase is appended to both prefixes, so "Enter" adds up "TriggerEnter" and
        // "CollisionEnter".
        return count("Trigger" + phase) + count("Collision" + phase);
    }
    // The pointer leads into entries: a later callback may reallocate the vector and clear()
    // empties it, so read it before stepping on. Null when nothing matches.
    const Entry* first(const std::string& what) const {
        for (auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    void clear() { entries.clear(); }

  private:
    static std::string otherName(const Collision2D& c) {
        GameObject* o = c.gameObject();
        return o ? o->name() : "?";
    }
    void add(std::string what, std::string other, Collision2D data) {
        entries.push_back({std::move(what), std::move(other), Time::clock().fixedStepCount, std::move(data)});
    }
};

// Collects error log lines while alive.
class ErrorCatcher {
  public:
    ErrorCatcher() {
        // The handler writes through this, so the catcher has to stay where it was built. A copy
        // would share the token, and the first of the two destroyed would unregister the handler.
        token_ = Log::messageEvent().add([this](const std::string& text, const std::string&, LogLevel level) {
            if (level == LogLevel::Error || level == LogLevel::Exception) errors.push_back(text);
        });
    }
    ~ErrorCatcher() { Log::messageEvent().remove(token_); }
    std::vector<std::string> errors;

  private:
    uint64_t token_;
};

// GoogleTest constructs this anew for each test, so every test gets its own runtime and world. The
// layer matrix lives in the ProjectData singleton instead and outlasts the test, which is why it
// is reset at both ends.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        // All 32 bits set in each row: every layer collides with every layer.
        ProjectData::instance().collides.fill(0xffffffffu);
        installPhysics(rt);
    }
    // Undoes what a layer test switched off, so that tests that do not use this class also find a
    // full matrix.
    ~PhysicsTest() override { ProjectData::instance().collides.fill(0xffffffffu); }

    PhysicsSystem& physics() { return *rt.subsystem<PhysicsSystem>(); }
    void step(int frames = 1) {
        // The expected values in the tests count one fixed step of 0.02 s per frame: a force of 10
        // on mass 1 adds 0.2 to the velocity in one call.
        for (int i = 0; i < frames; ++i) rt.frame(0.02f);
    }

    static GameObject* object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject* o = CreateObject(name, parent);
        // With a parent, pos is an offset from it; without one, it is a world position.
        if (parent)
            o->transform().setLocalPosition(pos);
        else
            o->transform().setPosition(pos);
        return o;
    }
    static BoxCollider2D* addBox(GameObject* o, Vec2 size, bool trigger = false) {
        auto* b = o->addComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    // A collider-only box (joins the shared static body).
    static GameObject* staticBox(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
        GameObject* o = object(name, pos);
        addBox(o, size, trigger);
        return o;
    }
    static Rigidbody2D* dynamicBox(const std::string& name, Vec2 pos, Vec2 size,
                                   GameObject* parent = nullptr) {
        // The Box2D body does not exist yet on return. It is made at the next sync, so fields set
        // right after this call, such as gravityScale or constraints, are in place before the
        // first step.
        GameObject* o = object(name, pos, parent);
        auto* rb = o->addComponent<Rigidbody2D>();
        addBox(o, size);
        return rb;
    }
    // The Box2D body a collider's fixtures are on (null when it has none).
    static const b2Body* ownerOf(const Collider2D& c) {
        // Takes the first fixture's body as the answer for the whole collider.
        return c.fixtures().empty() ? nullptr : c.fixtures().front()->GetBody();
    }

    Runtime rt;
};

}  // namespace physics_test
