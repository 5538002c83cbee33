/*
 * Answers ray, point and shape queries against the Box2D world and passes gravity and
 * collision-ignore settings on to their owners. A query first syncs the world, lets Box2D find
 * candidate fixtures by bounding box, filters them by layer and trigger flag, and then tests the
 * exact shape. Hits are reduced to one per collider and sorted by sequence number, rays by
 * distance first, so results do not depend on Box2D's tree order. The single-result functions take
 * the first entry of the matching list.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/data/project.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::fromB2;
using phys::toB2;

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace Physics2D {

namespace {

constexpr float kMaxCast = 1e5f;  // Box2D needs a finite ray

// Returns null when no system is installed, so callers must check before using the world.
PhysicsSystem* readyWorld() {
    PhysicsSystem* s = PhysicsSystem::find();
    if (s) s->sync();  // skipped during dispatch: the world as of the step
    return s;
}

bool accepts(const b2Fixture* f, uint32_t mask, bool includeTriggers) {
    const Collider2D* c = PhysicsSystem::colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !includeTriggers) return false;
    // Bit n of the mask stands for layer n: mask 8 accepts layer 3, since 8 >> 3 is 1.
    return (mask >> c->gameObject().layer()) & 1u;
}

// Colliders whose shapes overlap `shape` at `xf`, in registration order.
std::vector<Collider2D*> overlapping(PhysicsSystem& s, const b2Shape& shape, const b2Transform& xf,
                                     uint32_t mask, bool triggers) {
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        uint32_t mask;
        bool triggers;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (!accepts(f, mask, triggers)) return true;
            Collider2D* c = PhysicsSystem::colliderOf(f);
            // One collider can own several fixtures; once one of them overlaps, the rest are
            // skipped.
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            // A chain shape has one child per edge, and b2TestOverlap compares single children, so
            // each is tried until one overlaps.
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
                    found.push_back(c);
                    break;
                }
            return true;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = mask;
    q.triggers = triggers;
    b2AABB box;
    // Child index 0 is enough because the query shapes passed in, a circle or a box, have a single
    // child. The box query only finds candidates; ReportFixture does the exact test.
    shape.ComputeAABB(&box, xf, 0);
    s.world().QueryAABB(&q, box);
    std::vector<std::pair<uint64_t, Collider2D*>> ordered;
    for (Collider2D* c : q.found) ordered.emplace_back(c->sequence(), c);
    std::sort(ordered.begin(), ordered.end());
    std::vector<Collider2D*> out;
    for (auto& [seq, c] : ordered) out.push_back(c);
    return out;
}

}  // namespace

Vec2 gravity() {
    PhysicsSystem* s = PhysicsSystem::find();
    return s ? s->gravity() : Vec2{0, -9.81f};
}

// Without a system the value is dropped, and gravity() goes on returning its default.
void setGravity(Vec2 g) {
    if (PhysicsSystem* s = PhysicsSystem::find()) s->setGravity(g);
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                     bool triggers) {
    std::vector<RaycastHit2D> hits;
    PhysicsSystem* s = readyWorld();
    // Infinity is allowed as a distance, but NaN and negative values give no hits.
    if (!s || !phys::finite(origin) || !phys::finite(direction) || std::isnan(distance) || distance < 0)
        return hits;
    Vec2 dir = direction.normalized();
    // The default distance of INFINITY becomes 1e5 here, and the fraction of a hit refers to this
    // shortened length.
    float length = std::min(distance, kMaxCast);

    std::vector<std::pair<uint64_t, RaycastHit2D>> found;
    // A ray that starts inside a collider hits it at distance 0.
    {
        // Box2D's ray cast does not report a circle or polygon that contains the start point, so
        // these are found by a separate point test.
        struct Inside : b2QueryCallback {
            b2Vec2 p;
            std::vector<b2Fixture*> fixtures;
            bool ReportFixture(b2Fixture* f) override {
                if (f->TestPoint(p)) fixtures.push_back(f);
                return true;
            }
        } inside;
        inside.p = toB2(origin);
        b2AABB box{inside.p, inside.p};
        s->world().QueryAABB(&inside, box);
        for (b2Fixture* f : inside.fixtures) {
            if (!accepts(f, mask, triggers)) continue;
            RaycastHit2D h;
            h.collider = PhysicsSystem::colliderOf(f);
            h.point = origin;
            // There is no surface point to take a normal from, so it faces back along the ray.
            // Distance and fraction keep their default of 0.
            h.normal = -dir;
            found.emplace_back(h.collider->sequence(), h);
        }
    }
    // Box2D asserts on a ray of zero length. With a zero direction or distance only the inside
    // test above counts.
    if (dir.sqrLength() > 0 && length > 0) {
        struct Cast : b2RayCastCallback {
            uint32_t mask;
            bool triggers;
            std::vector<std::pair<b2Fixture*, RaycastHit2D>> hits;
            // Fixtures arrive in tree order, not by distance, so all hits are collected and sorted
            // later. Returning the fraction instead of 1 would clip the ray and lose hits further
            // away.
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                if (!accepts(f, mask, triggers)) return -1;  // ignore and go on
                RaycastHit2D h;
                h.collider = PhysicsSystem::colliderOf(f);
                h.point = fromB2(p);
                h.normal = fromB2(n);
                h.fraction = fraction;
                hits.emplace_back(f, h);
                return 1;  // every hit along the whole ray
            }
        } cast;
        cast.mask = mask;
        cast.triggers = triggers;
        s->world().RayCast(&cast, toB2(origin), toB2(origin + dir * length));
        for (auto& [f, h] : cast.hits) {
            // The callback gets only a fraction: 0.25 of a length of 8 is a distance of 2.
            h.distance = h.fraction * length;
            found.emplace_back(h.collider->sequence(), h);
        }
    }
    // Equal distances, such as several colliders around the origin at 0, are ordered by sequence
    // number to keep the result repeatable.
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    // Must follow the sort, so that the first entry of a collider is its nearest. One that
    // contains the origin and is also hit at 3 through another fixture is kept at 0.
    std::set<const Collider2D*> seen;
    for (auto& [seq, h] : found)
        if (seen.insert(h.collider).second) hits.push_back(h);
    return hits;
}

// Collects every hit before taking the nearest, so it costs as much as RaycastAll. A miss gives a
// hit without a collider, which tests as false.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool triggers) {
    std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, mask, triggers);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask, bool triggers) {
    PhysicsSystem* s = readyWorld();
    if (!s || !phys::finite(point)) return {};
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        bool triggers;
        std::vector<std::pair<uint64_t, Collider2D*>> found;
        bool ReportFixture(b2Fixture* f) override {
            // TestPoint is false for Box2D's edge and chain shapes, which have no inside, so a
            // point query never finds them.
            if (!accepts(f, mask, triggers) || !f->TestPoint(p)) return true;
            Collider2D* c = PhysicsSystem::colliderOf(f);
            for (auto& e : found)
                if (e.second == c) return true;
            found.emplace_back(c->sequence(), c);
            return true;
        }
    } q;
    q.p = toB2(point);
    q.mask = mask;
    q.triggers = triggers;
    b2AABB box{q.p, q.p};
    s->world().QueryAABB(&q, box);
    std::sort(q.found.begin(), q.found.end());
    std::vector<Collider2D*> out;
    for (auto& [seq, c] : q.found) out.push_back(c);
    return out;
}

Collider2D* OverlapPoint(Vec2 point, uint32_t mask, bool triggers) {
    auto all = OverlapPointAll(point, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask, bool triggers) {
    PhysicsSystem* s = readyWorld();
    if (!s || !phys::finite(center) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    // The sign of the radius is ignored: -2 searches like 2.
    circle.m_radius = std::max(std::fabs(radius), 0.0f);
    return overlapping(*s, circle, b2Transform(toB2(center), b2Rot(0)), mask, triggers);
}

Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t mask, bool triggers) {
    auto all = OverlapCircleAll(center, radius, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t mask, bool triggers) {
    PhysicsSystem* s = readyWorld();
    if (!s || !phys::finite(center) || !phys::finite(size) || !std::isfinite(angleDeg)) return {};
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of 4 by 2 gives 2 and 1. The floor keeps a zero size
    // from making a degenerate polygon.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, phys::kMinExtent),
                 std::max(std::fabs(size.y) * 0.5f, phys::kMinExtent));
    // Box2D gives polygons a thin skin by default; removing it keeps the query from reaching past
    // the requested box.
    box.m_radius = 0;
    return overlapping(*s, box, b2Transform(toB2(center), b2Rot(angleDeg * kDeg2Rad)), mask, triggers);
}

Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t mask, bool triggers) {
    auto all = OverlapBoxAll(center, size, angleDeg, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (PhysicsSystem* s = PhysicsSystem::find()) s->setIgnored(a, b, ignore);
}

bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    PhysicsSystem* s = PhysicsSystem::find();
    return s && s->isIgnored(a, b);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // The project stores which layers collide, hence the negation. It is updated before the
    // re-filter, and also when no system is installed.
    ProjectData::instance().setLayersCollide(layerA, layerB, !ignore);
    if (PhysicsSystem* s = PhysicsSystem::find()) s->refilterAll();
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    // Layers out of range count as not ignored, in line with the setter, which leaves them alone.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !ProjectData::instance().layersCollide(layerA, layerB);
}

namespace {
// A function-local static is built on first use, so a provider can be installed even during static
// initialisation.
SpriteBoundsFn& boundsProvider() {
    static SpriteBoundsFn fn;
    return fn;
}
}  // namespace

void setSpriteBoundsProvider(SpriteBoundsFn fn) { boundsProvider() = std::move(fn); }

std::optional<Rect> spriteBounds(const GameObject& obj) {
    // Calling an empty std::function would throw, so no provider simply means no bounds.
    return boundsProvider() ? boundsProvider()(obj) : std::nullopt;
}

}  // namespace Physics2D

}  // namespace engine
