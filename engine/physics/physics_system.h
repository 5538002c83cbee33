// The 2D physics subsystem: one b2World stepped with fixed iteration counts in every fixed step.
//
// Each fixed step (after FixedUpdate and the fixed-step tweens):
//   1. sync: bodies, fixtures and joints are brought in line with the components (added, removed,
//      deactivated, re-attached, re-shaped, re-filtered); bodies whose transform (or an ancestor's)
//      was written since the last step are teleported there, keeping their velocity;
//   2. effectors, kinematic moves and frozen axes prepare the step;
//   3. Box2D steps; frozen axes are restored; bodies write their poses back to their transforms
//      (parents first, as local coordinates under the current parent);
//   4. joints over their break force are destroyed;
//   5. touching pairs are compared with the previous step and the exits, enters and stays are
//      dispatched in a fixed order; world changes requested inside them wait for
//   6. a sync after dispatch.
// A destroyed collider raises the exits of its pairs at once, while it can still be passed.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/shape_desc.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Joint;
struct b2WorldManifold;

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class Effector2D;

class PhysicsSystem final : public Subsystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    // The current runtime's physics, or null when none is installed.
    static PhysicsSystem* find();

    void fixedStep() override;
    void onObjectDestroyed(GameObject& obj) override;
    void onComponentDestroyed(Component& c) override;

    // Applies pending component and transform changes to the world (not during dispatch).
    void sync();
    bool dispatching() const { return dispatching_ > 0; }

    b2World& world() { return *world_; }
    b2Body* staticBody() const { return ground_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Live counts for soak tests; the shared static body and the world anchor are not counted.
    size_t bodyCount() const;
    size_t fixtureCount() const;
    size_t jointCount() const;
    size_t touchingPairCount() const { return touching_.size(); }
    // Wall time spent inside Box2D's step so far, for the benchmark's frame-cost comparison.
    double solverSeconds() const { return solverSeconds_; }
    // Contact callbacks called so far (each component's enter, stay or exit once).
    uint64_t contactCallbacksRun() const { return callbacksRun_; }

    void setIgnored(Collider2D& a, Collider2D& b, bool ignore);
    bool isIgnored(const Collider2D& a, const Collider2D& b) const;
    void refilterAll();

    // Registration, from the components' Awake; forget() from their destructors.
    void add(Rigidbody2D& rb);
    void add(Collider2D& c);
    void add(Joint2D& j);
    void add(Effector2D& e);
    void forget(Component& c);

    static Collider2D* colliderOf(const b2Fixture* f);
    static Rigidbody2D* bodyOf(const b2Body* b);

    // Internal (the Box2D callbacks).
    bool shouldCollide(b2Fixture* a, b2Fixture* b) const;
    void preSolve(b2Contact* c);
    void jointGone(b2Joint* j);
    void fixtureGone(b2Fixture* f);

  private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Pair {
        PairKey key;              // the colliders' sequence numbers, a's first
        Handle<Collider2D> a, b;  // a has the lower sequence number
        Handle<Rigidbody2D> bodyA, bodyB;
        bool trigger = false;
        uint32_t firstPoint = 0, pointCount = 0;  // in points_; normals from a towards b
        Vec2 normal;                              // from a towards b
        Vec2 relVel;                              // a's velocity minus b's
    };
    enum class Phase { Enter, Stay, Exit };
    struct ContactEvent {
        Phase phase;
        Pair pair;
    };
    // A touching Box2D contact, gathered to be grouped by collider pair.
    struct Touch {
        PairKey key;
        uint32_t order;  // in the world's contact list
        b2Contact* contact;
        bool flip;  // fixture A belongs to the pair's side b
    };
    struct Callbacks;

    // Bodies (body_sync.cpp).
    void syncBodies();
    void createBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);
    void applyBodySettings(Rigidbody2D& rb);
    void applyMass(Rigidbody2D& rb);
    void teleportIfMoved(Rigidbody2D& rb);
    void prepareStep(float dt);
    void finishStep(float dt);
    void refreshWriteOrder();
    void recordSynced(Rigidbody2D& rb);
    static float transformAngle(Rigidbody2D& rb);  // angle2D of its transform, remembered per version

    // Colliders (collider_sync.cpp).
    void syncColliders();
    Rigidbody2D* nearestBody(const Collider2D& c) const;
    Rigidbody2D* attachedBodyOf(Collider2D& c) const;  // nearestBody, remembered per collider
    static phys::Affine2 unturnOf(Rigidbody2D& rb);    // the turn by -frameAngle_, remembered per body
    void buildFixtures(Collider2D& c, b2Body* body, const std::vector<phys::ShapeDesc>& shapes);
    void unbuildCollider(Collider2D& c);
    void markMassDirty(b2Body* body);
    void wakeAround(const b2Fixture& f);

    // Joints (joint_sync.cpp).
    void syncJoints();
    void destroyJoint(Joint2D& j);
    bool checkBreaks(float dt);  // true when a joint broke

    // Contacts (contacts.cpp).
    void collectContactEvents();  // fills events_
    void dispatch(const std::vector<ContactEvent>& events);
    Vec2 relVelAtSolve(const b2Contact* c, const b2WorldManifold& wm) const;
    void deliverSide(Phase phase, const Pair& p, bool sideA);
    void exitPairsOf(const Collider2D& c);

    // Effectors (effector_sync.cpp).
    void applyEffectors(float dt);

    void removeComponent(Component& c);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    b2Body* ground_ = nullptr;  // the shared static body of collider-only objects
    double solverSeconds_ = 0;
    // The fixed point of joints pinned to the world. It has no fixtures: Box2D lets a joint's two
    // bodies skip each other, and that must not reach every collider-only object.
    b2Body* anchor_ = nullptr;
    uint64_t nextSeq_ = 1;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOnObject_;  // for the attachment walk
    uint64_t bodiesGen_ = 1;  // bumped when a body comes, goes or is marked for destruction
    // Every body by its depth in the hierarchy (stable), for the pose write-back; and the bodiesGen_
    // it was made at.
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
    uint64_t writeOrderGen_ = 0;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Effector2D*> effectors_;
    std::vector<float> jointKey_;  // a joint's structural key while it is compared, kept for its room
    struct ColliderScratch {
        std::vector<b2Body*> resync;            // bodies whose shapes were written in place
        std::vector<b2Fixture*> staticChanged;  // static shapes that changed
        std::vector<phys::ShapeDesc> shapes;
        std::vector<float> key;
        std::string error;
    } scratch_;
    // Contact bookkeeping, kept between steps so that a steady world allocates nothing.
    std::vector<Pair> touching_;  // by key
    std::vector<Pair> found_;     // this step's pairs, by key, until they replace touching_
    std::vector<Touch> touches_;
    std::vector<ContactPoint2D> points_;  // of the pairs in touching_
    std::vector<ContactEvent> events_;
    std::set<PairKey> ignored_;
    // One effector's view of one touching pair, gathered before the effectors apply.
    struct EffectorHit {
        uint64_t effector, body;  // sequence numbers
        uint32_t arrival;
        EffectorContact contact;
    };
    std::vector<EffectorHit> effectorHits_;
    std::vector<EffectorContact> effectorContacts_;  // one effector's, as it is handed them
    // Relative velocity of each contact as it arrived at the solver: b's minus a's (Box2D order),
    // sorted by contact and then arrival before the pairs look it up.
    struct SolveRecord {
        const b2Contact* contact;
        uint32_t arrival;
        Vec2 relVel;
    };
    std::vector<SolveRecord> relVelAtSolve_;
    int dispatching_ = 0;
    uint64_t callbacksRun_ = 0;  // a step that called none needs no second sync
    // Receiver lists and collision data reused between steps, one per depth of dispatch (a
    // callback can raise exits).
    std::deque<std::vector<Handle<Component>>> receivers_;
    std::deque<Collision2D> collisions_;
    bool syncing_ = false;
};

}  // namespace engine
