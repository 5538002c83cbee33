/*
 * Casts rays against box and sphere volumes without using Box2D. RaycastAll normalizes the ray,
 * asks each active collider that passes the layer mask for its entry point and sorts the hits by
 * distance; Raycast takes the first. The shape tests rely on that unit direction and report no hit
 * when the ray starts inside. The registrars at the end publish the colliders' fields by name.
 */
#include "engine/physics/pick_volumes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/data/registry.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    // The hit holds a handle, so a collider destroyed since the cast gives null here instead of a
    // dangling pointer.
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

bool BoxCollider::raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    const Mat4& toWorld = transform().localToWorld();
    Mat4 toLocal = toWorld.inverse();
    // The local ray keeps the world parameter: a point at t in world is at t in local space.
    Vec3 o = toLocal.point(ray.origin);
    // The direction must not be normalized again. For a unit box scaled by 2 and a ray from x = -5
    // along +x, the local origin is -2.5 and the direction 0.5, so the face at -0.5 gives t = 4,
    // the world distance.
    Vec3 d = toLocal.vector(ray.direction);
    Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    float tEnter = -INFINITY, tExit = INFINITY;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise the axis sets no limit.
        if (std::fabs(dd[i]) < 1e-12f) {
            if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
        // Entering through the low face means the normal points to the negative side; a ray
        // running the other way swaps the two crossings and enters through the high face.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            side = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative tEnter means the origin is inside the box or the box lies behind it. The axis
    // stays -1 when every direction component is close to zero.
    if (axis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    distance = tEnter;
    Vec3 n{};
    (&n.x)[axis] = side;
    // Normals go through the inverse transpose.
    const float* m = toLocal.m;
    normal = Vec3{m[0] * n.x + m[1] * n.y + m[2] * n.z, m[4] * n.x + m[5] * n.y + m[6] * n.z,
                  m[8] * n.x + m[9] * n.y + m[10] * n.z}
                 .normalized();
    return true;
}

bool SphereCollider::raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    Vec3 c = transform().transformPoint(center);
    Vec3 s = transform().lossyScale();
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) becomes 1.5.
    float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vec3 oc = ray.origin - c;
    float b = Vec3::dot(oc, ray.direction);
    float cc = Vec3::dot(oc, oc) - r * r;
    if (cc <= 0) return false;  // starts inside
    // The quadratic's leading factor is left out because the direction has length 1. From 5 units
    // away with r = 1, b is -5, cc is 24 and disc is 1, so t = 4.
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (ray.at(t) - c).normalized();
    return true;
}

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    // A NaN limit would make every distance test false and let all hits through, so it is refused
    // up front.
    if (!Runtime::exists() || std::isnan(maxDistance)) return hits;
    Ray unit{ray.origin, ray.direction.normalized()};
    if (unit.direction.sqrLength() == 0) return hits;
    for (Collider* c : Runtime::current().findObjectsOfType<Collider>(false)) {
        // Bit i of the mask admits layer i, so a mask of 4 admits layer 2 alone. Triggers are not
        // filtered out here.
        if (!c->enabled() || !((layerMask >> c->gameObject().layer()) & 1u)) continue;
        float t;
        Vec3 n;
        if (!c->raycast(unit, maxDistance, t, n)) continue;
        hits.push_back({Handle<Collider>(c), unit.at(t), n, t});
    }
    // A stable sort leaves hits at equal distance in the order the colliders were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask) {
    std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask);
    // On a miss, hit keeps whatever the caller had in it.
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

}  // namespace Physics

namespace {
// These constants register their types while the program's static objects are constructed. The
// strings are separate from the member names, so renaming a member does not change the registered
// name.
const Registrar<BoxCollider> regBox("BoxCollider", [](auto& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
});
const Registrar<SphereCollider> regSphere("SphereCollider", [](auto& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
});
const Registrar<MeshCollider> regMesh("MeshCollider", [](auto& t) {
    t.field("isTrigger", &Collider::isTrigger).field("convex", &MeshCollider::convex);
});
}  // namespace

}  // namespace engine
