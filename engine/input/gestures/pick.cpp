/*
 * Collects what lies under a screen point and orders it best first. pickAll turns the point into a
 * camera ray, add3D and add2D append their hits as Ranked records, and one sort orders the
 * mixture; pick keeps the front entry. Both collectors filter through accepts, which also consults
 * the single exclusion function shared by all picks.
 */
#include "engine/input/gestures/pick.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

PickExclusion& exclusion() {
    static PickExclusion fn;
    return fn;
}

// A hit with its sort keys. Each collector fills only the keys its kind is compared by; the others
// keep their zeros.
struct Ranked {
    PickHit hit;
    int kindRank = 0;     // 0: the volume kind asked for first
    float distance = 0;   // 3D: along the ray; 2D: depth along the camera's view axis
    int layer = 0;        // 2D: sorting layer index of the object's renderer
    int order = 0;        // 2D: sorting order
    uint64_t serial = 0;  // 2D: drawn later = in front
};

// The layer must be 0 to 31, since a longer shift of a 32-bit mask is undefined. Layer 5 passes
// mask 0x20, as 0x20 >> 5 leaves bit 0 set.
bool accepts(const GameObject& obj, uint32_t mask) {
    return ((mask >> obj.layer()) & 1u) && obj.activeInHierarchy() && !obj.isPendingDestroy() &&
           !excludedFromPicks(obj);
}

void add3D(const Ray& ray, const PickSettings& s, int kindRank, std::vector<Ranked>& out) {
    for (const RaycastHit& h : Physics::RaycastAll(ray, INFINITY, s.layerMask)) {
        Collider* c = h.collider.get();
        if (!c || (c->isTrigger && !s.includeTriggers) || !accepts(c->gameObject(), s.layerMask)) continue;
        Ranked r;
        r.hit = {Handle<GameObject>(&c->gameObject()), h.point, true, c->isTrigger};
        r.kindRank = kindRank;
        r.distance = h.distance;
        out.push_back(r);
    }
}

void rank2D(Collider2D& c, Vec3 point, const Camera& cam, int kindRank, std::vector<Ranked>& out) {
    Ranked r;
    r.hit = {Handle<GameObject>(&c.gameObject()), point, false, c.isTrigger};
    r.kindRank = kindRank;
    // Depth is the offset from the camera projected on its forward axis, not the straight
    // distance: a point 10 ahead and 3 to the side has depth 10.
    r.distance = Vec3::dot(point - cam.transform().position(), cam.transform().forward());
    if (const Renderer* rend = c.gameObject().getComponentInParent<Renderer>()) {
        r.layer = rend->sortingLayerIndex();
        r.order = rend->sortingOrder;
        r.serial = rend->creationIndex() + 1;
    } else {
        // Without a renderer, layer and order stay 0 and the collider's own sequence breaks ties.
        r.serial = c.sequence();
    }
    out.push_back(r);
}

void add2D(const Ray& ray, const Camera& cam, const PickSettings& s, int kindRank, std::vector<Ranked>& out) {
    // A ray along z keeps the same x and y at every depth, which is what makes the single point
    // query enough.
    const bool alongZ = std::fabs(ray.direction.x) < 1e-6f && std::fabs(ray.direction.y) < 1e-6f;
    if (alongZ) {
        // The usual 2D camera: one point query serves every plane.
        for (Collider2D* c : Physics2D::OverlapPointAll(ray.origin.xy(), s.layerMask, s.includeTriggers)) {
            if (!accepts(c->gameObject(), s.layerMask)) continue;
            const float z = c->transform().position().z;
            // The quotient is the ray parameter of the collider's plane: from z -10 looking along
            // +1, a collider at z -12 gives -2 and is dropped.
            if (std::fabs(ray.direction.z) > 0 && (z - ray.origin.z) / ray.direction.z < 0)
                continue;  // behind
            rank2D(*c, {ray.origin.x, ray.origin.y, z}, cam, kindRank, out);
        }
        return;
    }
    // A tilted or perspective view: each collider is tested where the ray crosses its own plane.
    PhysicsSystem* ps = PhysicsSystem::find();
    // A ray with almost no z component runs parallel to the collider planes; leaving here also
    // keeps the division below away from zero.
    if (!ps || std::fabs(ray.direction.z) < 1e-6f) return;
    ps->sync();
    for (Collider2D* c : Runtime::current().findObjectsOfType<Collider2D>(false)) {
        if (!c->enabled() || !c->inWorld() || (c->isTrigger && !s.includeTriggers) ||
            !accepts(c->gameObject(), s.layerMask))
            continue;
        const float z = c->transform().position().z;
        // Solves the ray for the plane's z: from z -10 with direction z 0.5, the plane z 0 is
        // reached at t = 20, and the x and y there are tested.
        const float t = (z - ray.origin.z) / ray.direction.z;
        if (t < 0) continue;
        const Vec3 p = ray.at(t);
        if (c->OverlapPoint(p.xy())) rank2D(*c, p, cam, kindRank, out);
    }
}

}  // namespace

// Replaces the previous function, as there is only one. An empty one excludes nothing.
void setPickExclusion(PickExclusion fn) { exclusion() = std::move(fn); }

bool excludedFromPicks(const GameObject& obj) {
    const PickExclusion& fn = exclusion();
    return fn && fn(obj);
}

std::vector<PickHit> pickAll(Vec2 screen, const PickSettings& s, const Camera* camera) {
    std::vector<PickHit> hits;
    if (!Runtime::exists()) return hits;
    if (!camera) camera = Camera::main();
    // A NaN or infinite coordinate would spread into the ray and the sort keys, so it yields no
    // hits.
    if (!camera || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return hits;
    const Ray ray = camera->screenPointToRay(screen);
    const bool want3D = s.volumes != PickVolumes::Only2D, want2D = s.volumes != PickVolumes::Only3D;
    const bool first2D = s.volumes == PickVolumes::Both2DFirst;
    std::vector<Ranked> found;
    // Lower rank sorts first. Both gives 3D rank 0 and 2D rank 1; Both2DFirst swaps them.
    if (want3D) add3D(ray, s, first2D ? 1 : 0, found);
    if (want2D) add2D(ray, *camera, s, first2D ? 0 : 1, found);
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        // Being solid outweighs the kind: a solid 2D collider precedes a 3D trigger even when 3D
        // is asked for first.
        if (a.hit.trigger != b.hit.trigger) return !a.hit.trigger;
        if (a.kindRank != b.kindRank) return a.kindRank < b.kindRank;
        // Equal kindRank means both hits are of the same kind, so looking at a alone is enough.
        // Ray distance and 2D depth are never compared with each other.
        if (a.hit.volume3D) return a.distance < b.distance;
        // Front to back: higher sorting layer and order, then nearer, then drawn later.
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (std::fabs(a.distance - b.distance) > 1e-5f) return a.distance < b.distance;
        return a.serial > b.serial;
    });
    hits.reserve(found.size());
    for (Ranked& r : found) hits.push_back(r.hit);
    return hits;
}

PickHit pick(Vec2 screen, const PickSettings& s, const Camera* camera) {
    std::vector<PickHit> all = pickAll(screen, s, camera);
    return all.empty() ? PickHit{} : all.front();
}

}  // namespace engine
