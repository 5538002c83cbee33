/*
 * Gathers world-space line segments in one global list and strokes them through a camera with the
 * SDL renderer. The public shapes are broken into segments by small helpers, and drawPending adds
 * the physics outlines to the same list before projecting it. Drawing does not empty the list, so
 * clear has to run once per frame; otherwise old shapes are drawn again and physics outlines pile
 * up.
 */
#include "engine/debug/debug_draw.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"

namespace engine::DebugDraw {

namespace {

struct Segment {
    Vec3 a, b;
    Color color;
};

bool g_enabled = false;
bool g_physics = false;
std::vector<Segment> g_segments;
constexpr size_t kMaxSegments = 200000;  // a runaway caller cannot eat the memory
constexpr int kCircleSteps = 32;

// Once the list is full, further segments are dropped silently until it is cleared.
void push(Vec3 a, Vec3 b, Color c) {
    if (g_segments.size() < kMaxSegments) g_segments.push_back({a, b, c});
}

// u and v must be perpendicular unit vectors, as they span the circle's plane. Each of the 32
// steps covers 11.25 degrees, and the last one ends at the full turn, closing the ring.
void ring(Vec3 center, float r, Vec3 u, Vec3 v, Color c) {
    for (int i = 0; i < kCircleSteps; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kCircleSteps;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kCircleSteps;
        push(center + (u * std::cos(a0) + v * std::sin(a0)) * r,
             center + (u * std::cos(a1) + v * std::sin(a1)) * r, c);
    }
}

// center and size are in the local space of m. The bits of a corner's index choose its side: bit 0
// for x, bit 1 for y, bit 2 for z, so corner 5 is +x, -y, +z.
void boxEdges(const Mat4& m, Vec3 center, Vec3 size, Color c) {
    const Vec3 h = size * 0.5f;
    Vec3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = m.point(center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Each edge joins two corners whose indices differ in one bit: four edges along x, then four
    // along y, then four along z. Reordering the corners would break this table.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) push(p[e[0]], p[e[1]], c);
}

// Writes through push and wireSphere into the shared list, so these outlines count towards the
// segment limit too.
void queuePhysics() {
    const Color solid{0.2f, 1, 0.4f, 1}, trigger{1, 0.8f, 0.2f, 1};
    if (PhysicsSystem* ps = PhysicsSystem::find()) ps->sync();  // the shapes as they are now
    for (Collider2D* c : Runtime::current().findObjectsOfType<Collider2D>(false)) {
        // Box2D works in a plane, so the depth comes from the object's transform.
        const float z = c->transform().position().z;
        const Color col = c->isTrigger ? trigger : solid;
        for (const b2Fixture* f : c->fixtures()) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            // Shape vertices are relative to the body; b2Mul rotates and moves them into the
            // world. It does not scale, which is why the circle radius below is used as it is.
            auto world = [&](b2Vec2 p) {
                const b2Vec2 w = b2Mul(xf, p);
                return Vec3{w.x, w.y, z};
            };
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    const auto* cs = static_cast<const b2CircleShape*>(s);
                    ring(world(cs->m_p), cs->m_radius, {1, 0, 0}, {0, 1, 0}, col);
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* ps = static_cast<const b2PolygonShape*>(s);
                    // The modulo joins the last vertex to the first and closes the outline.
                    for (int i = 0; i < ps->m_count; ++i)
                        push(world(ps->m_vertices[i]), world(ps->m_vertices[(i + 1) % ps->m_count]), col);
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* es = static_cast<const b2EdgeShape*>(s);
                    push(world(es->m_vertex1), world(es->m_vertex2), col);
                    break;
                }
                case b2Shape::e_chain: {
                    const auto* ch = static_cast<const b2ChainShape*>(s);
                    // No wrap here: a chain of 4 stored vertices gives 3 segments.
                    for (int i = 0; i + 1 < ch->m_count; ++i)
                        push(world(ch->m_vertices[i]), world(ch->m_vertices[i + 1]), col);
                    break;
                }
                default:
                    break;
            }
        }
    }
    for (Collider* c : Runtime::current().findObjectsOfType<Collider>(false)) {
        if (!c->enabled()) continue;
        const Color col = c->isTrigger ? trigger : Color{0.3f, 0.7f, 1, 1};
        if (const auto* b = dynamic_cast<const BoxCollider*>(c))
            boxEdges(c->transform().localToWorld(), b->center, b->size, col);
        if (const auto* s = dynamic_cast<const SphereCollider*>(c)) {
            const Vec3 sc = c->transform().lossyScale();
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with
            // scale (1, -3, 2) draws as 1.5.
            const float r =
                std::fabs(s->radius) * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
            wireSphere(c->transform().transformPoint(s->center), r, col);
        }
    }
}

}  // namespace

void setEnabled(bool on) {
    g_enabled = on;
    // Emptied at once, so nothing queued earlier shows up when drawing is turned on again.
    if (!on) g_segments.clear();
}
bool enabled() { return g_enabled; }
void setPhysicsShapes(bool on) { g_physics = on; }
bool physicsShapes() { return g_physics; }

void line(Vec3 a, Vec3 b, Color color) {
    if (g_enabled) push(a, b, color);
}

void wireRect(Rect r, Color c, float z) {
    if (!g_enabled) return;
    // Corners run around the rectangle, so each one connects to the next and the fourth back to
    // the first.
    const Vec3 p[4] = {{r.x, r.y, z}, {r.x + r.w, r.y, z}, {r.x + r.w, r.y + r.h, z}, {r.x, r.y + r.h, z}};
    for (int i = 0; i < 4; ++i) push(p[i], p[(i + 1) % 4], c);
}

void wireBox(Vec3 center, Vec3 size, Color c, Quat rotation) {
    if (!g_enabled) return;
    // The centre goes into the matrix and the local centre is zero, so the box turns about its own
    // middle.
    boxEdges(Mat4::trs(center, rotation, Vec3::one()), {}, size, c);
}

// Three rings, in the xy, xz and yz planes, suggest the sphere from any side.
void wireSphere(Vec3 center, float radius, Color c) {
    if (!g_enabled) return;
    ring(center, radius, {1, 0, 0}, {0, 1, 0}, c);
    ring(center, radius, {1, 0, 0}, {0, 0, 1}, c);
    ring(center, radius, {0, 1, 0}, {0, 0, 1}, c);
}

size_t pendingCount() { return g_segments.size(); }

void drawPending(DrawContext& ctx, const Camera& cam) {
    if (!g_enabled) return;
    // Done before the renderer check, so pendingCount includes the physics outlines even when
    // there is no renderer.
    if (g_physics && Runtime::exists()) queuePhysics();
    SDL_Renderer* r = ctx.sdl();
    if (!r) return;
    const float h = static_cast<float>(ctx.screenHeight());
    SDL_BlendMode old;
    // The renderer is shared with other drawing, so its blend mode is saved here and restored
    // after the loop. Blending is needed for colours with alpha below 1.
    SDL_GetRenderDrawBlendMode(r, &old);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Segment& s : g_segments) {
        const Vec3 a = cam.worldToScreenPoint(s.a), b = cam.worldToScreenPoint(s.b);
        // One end behind the camera drops the whole segment; it is not clipped.
        if (!cam.orthographic && (a.z <= 0 || b.z <= 0)) continue;  // behind a perspective camera
        // Clamping first keeps values outside 0..1 from wrapping in the 8-bit cast; 0.5 becomes
        // 128.
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
        SDL_SetRenderDrawColor(r, byte(s.color.r), byte(s.color.g), byte(s.color.b), byte(s.color.a));
        // Screen points count y upwards and SDL downwards: at height 600, y 100 is drawn at 500.
        SDL_RenderDrawLineF(r, a.x, h - a.y, b.x, h - b.y);
    }
    SDL_SetRenderDrawBlendMode(r, old);
}

void clear() { g_segments.clear(); }

}  // namespace engine::DebugDraw
