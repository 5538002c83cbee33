/*
 * Simulates a water surface as a row of nodes joined by springs and floats bodies in it. Awake may
 * build the arrays, InitSurface checks them, and each fixed step then picks the nodes near the
 * camera, adds idle waves, runs the springs, writes the mesh and applies buoyancy. Splash, called
 * by WaterDetector, adds to a node's velocity, which the next step spreads to its neighbours.
 * Trigger events maintain m_floaters, the list the buoyancy step reads. m_ready holds back the
 * step, new floaters and splashes until the arrays have passed the check.
 */
#include "game/framework/effects/water.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "game/framework/effects/floating_object.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }  // default rounding: to even
}  // namespace

// Four edges need 5 nodes and 10 vertices, a bottom and a top per node. EdgeCount is tested first,
// so NodeXs[1] is read only when it exists. The last test keeps NodeSpacing above zero, as
// UpdateActiveRange divides by it.
bool Water::arraysConsistent() const {
    const size_t n = static_cast<size_t>(EdgeCount) + 1;
    return EdgeCount >= 1 && NodeXs.size() == n && NodeYs.size() == n && Velocities.size() == n &&
           Accelerations.size() == n && Tops.size() == n && Bottoms.size() == n && Vertices.size() == 2 * n &&
           NodeXs[1] > NodeXs[0];
}

void Water::Awake() {
    // A scene that stores no surface but says how to make one gets it built now.
    if (NodeXs.empty() && EdgeCount >= 1 && Size.x > 0 && Size.y > 0) BuildSurface();
}

void Water::Start() { InitSurface(); }

void Water::InitSurface() {
    // Cleared first, so a failed check leaves the simulation idle even if an earlier one had
    // passed.
    m_ready = false;
    if (!arraysConsistent()) {
        engine::Log::error("Water \"" + name() + "\": the surface is not built (_EdgeCount " +
                           std::to_string(EdgeCount) + ", " + std::to_string(NodeXs.size()) +
                           " nodes); the water is switched off");
        setEnabled(false);
        return;
    }
    Gravity = std::abs(engine::Physics2D::gravity().y);
    NodeCount = EdgeCount + 1;
    IdleForces.assign(static_cast<size_t>(NodeCount), 0.f);
    engine::Camera* cam = engine::Camera::main();
    CameraTrans =
        cam ? engine::Handle<engine::GameObject>(&cam->gameObject()) : engine::Handle<engine::GameObject>();
    // The first gap stands for all of them: the active range is worked out as if the nodes were
    // evenly spaced.
    NodeSpacing = NodeXs[1] - NodeXs[0];
    // A spacing of 0.5 and 40 active nodes give a window 20 wide, so the surface rests once the
    // camera is more than 10 beyond either end node.
    const float w = NodeSpacing * static_cast<float>(MaxActiveNodes);
    ActiveMinX = NodeXs.front() - w / 2;
    ActiveMaxX = NodeXs.back() + w / 2;
    ActiveStart = 0;
    ActiveEnd = NodeCount;
    if (auto* mf = getComponent<engine::MeshFilter>()) {
        // A mesh with the right vertex count and some triangles is kept. Later steps replace just
        // the vertices, so the triangles must already be there.
        const engine::Mesh* m = mf->sharedMesh();
        if (!m || m->vertices.size() != Vertices.size() || m->triangles.empty()) buildMeshGeometry();
    }
    m_ready = true;
}

void Water::FixedUpdate() {
    if (!m_ready) return;
    // The order matters: this range bounds the loops of the spring and mesh steps, the springs use
    // up the idle forces set just before them, and the mesh copies the heights they produce.
    UpdateActiveRange();
    ApplyIdleWaves();
    SimulateSprings();
    UpdateMeshVertices();
    if (UseFloatingPhysics && Type == WaterType::Interaction) ApplyBuoyancy();
}

void Water::UpdateActiveRange() {
    engine::GameObject* cam = CameraTrans.get();
    if (!cam) {
        ActiveStart = 0;
        ActiveEnd = NodeCount;
        return;
    }
    // NodeXs are in the water's local space, so the camera has to be brought into it before
    // comparing.
    const float cx = transform().inverseTransformPoint(cam->transform().position()).x;
    if (cx < ActiveMinX || cx > ActiveMaxX) {
        // An empty range freezes the surface: the spring and mesh loops then have nothing to
        // visit.
        ActiveStart = ActiveEnd = 0;
    } else if (NodeCount < MaxActiveNodes) {
        ActiveStart = 0;
        ActiveEnd = NodeCount;
    } else {
        const float w = static_cast<float>(MaxActiveNodes) * NodeSpacing;
        // The end is exclusive. With the first node at 0, spacing 0.5, 40 active nodes and the
        // camera at 30, the range is 40 to 80; with 61 nodes the end is cut to 61.
        ActiveStart = std::clamp(roundHalfEven((cx - w / 2 - NodeXs[0]) / NodeSpacing), 0, NodeCount);
        ActiveEnd = std::clamp(roundHalfEven((cx + w / 2 - NodeXs[0]) / NodeSpacing), 0, NodeCount);
    }
}

void Water::ApplyIdleWaves() {
    // Asks for at least ten nodes per wave, which also makes seg at least 10 and keeps the
    // division below from being by zero.
    if (!(IdleWaveNum * 10 <= NodeCount && IdleWaveNum >= 1 && IdleWaveForce > 0)) return;
    // Cleared on each call, so a push lasts for one step.
    IdleForces.assign(static_cast<size_t>(NodeCount), 0.f);
    const int seg = NodeCount / IdleWaveNum;
    IdleWavePos = engine::moveTowards(IdleWavePos, static_cast<float>(seg - 1),
                                      engine::Time::fixedDeltaTime() * IdleWavesSpeed);
    const int k = static_cast<int>(IdleWavePos);
    // Pushes only when the position reaches another whole node, so a slow wave does not push the
    // same node step after step.
    if (k != IdleWaveIndex) {
        // Every wave pushes at the same offset in its own stretch: 41 nodes and 4 waves give seg =
        // 10, so k = 3 touches nodes 3, 13, 23 and 33. The force is subtracted because
        // SimulateSprings negates the sum, which turns this into a push upwards.
        for (int j = 0; j < IdleWaveNum; ++j) IdleForces[static_cast<size_t>(j * seg + k)] -= IdleWaveForce;
        IdleWaveIndex = k;
    }
    if (IdleWavePos == static_cast<float>(seg - 1)) IdleWavePos = 0;
}

void Water::SimulateSprings() {
    const int n = NodeCount, a = ActiveStart, b = ActiveEnd;
    if (IdleForces.size() != static_cast<size_t>(n)) IdleForces.assign(static_cast<size_t>(n), 0.f);
    for (int i = a; i < b; ++i) {
        const size_t u = static_cast<size_t>(i);
        // A spring pull towards the rest height in Tops, plus damping and the idle push. With
        // Tension 0.02, a still node 1 above rest gets an acceleration of -0.02.
        const float force = Tension * (NodeYs[u] - Tops[u]) + Velocities[u] * Damping + IdleForces[u];
        Accelerations[u] = -force;
        // The height moves by the old velocity before that is updated. No time step is multiplied
        // in, so velocities are per fixed step and another step length changes the speed of the
        // waves.
        NodeYs[u] += Velocities[u];
        Velocities[u] += Accelerations[u];
    }
    std::vector<float> left(static_cast<size_t>(n), 0.f), right(static_cast<size_t>(n), 0.f);
    // A pass carries a disturbance one node further, so it can travel up to eight nodes within one
    // step.
    for (int pass = 0; pass < 8; ++pass) {
        for (int i = a; i < b; ++i) {
            const size_t u = static_cast<size_t>(i);
            if (i > 0) {
                // A higher node lifts its neighbour: with Spread 0.05 and a difference of 2, the
                // neighbour gains 0.1 in velocity here and 0.1 in height in the loop below.
                left[u] = Spread * (NodeYs[u] - NodeYs[u - 1]);
                // At the window's first node the left neighbour is outside the simulated range, so
                // its velocity is zeroed instead of gathering pushes that nothing would damp. The
                // right end does the same.
                if (i == a)
                    Velocities[u - 1] = 0;
                else
                    Velocities[u - 1] += left[u];
            }
            if (i < n - 1) {
                right[u] = Spread * (NodeYs[u] - NodeYs[u + 1]);
                if (i == b - 1)
                    Velocities[u + 1] = 0;
                else
                    Velocities[u + 1] += right[u];
            }
        }
        // Heights change only after all differences are taken. Adding them in the loop above would
        // make the result depend on the direction of travel.
        for (int i = a; i < b; ++i) {
            const size_t u = static_cast<size_t>(i);
            if (i > 0) NodeYs[u - 1] += left[u];
            if (i < n - 1) NodeYs[u + 1] += right[u];
        }
    }
}

void Water::UpdateMeshVertices() {
    for (int i = ActiveStart; i < ActiveEnd; ++i) {
        const size_t u = static_cast<size_t>(i);
        // Even vertices are the bottom and odd ones the surface; Splash and the springs never
        // touch the bottom.
        Vertices[2 * u] = {NodeXs[u], Bottoms[u], 0};
        Vertices[2 * u + 1] = {NodeXs[u], NodeYs[u], 0};
    }
    if (auto* mf = getComponent<engine::MeshFilter>()) mf->mesh().vertices = Vertices;
    // Runs after the copy, so the eased heights reach the mesh in a later step.
    ResetEdgeNodes();
}

void Water::ResetEdgeNodes() {
    const int n = NodeCount;
    for (int i = 0; i < 6 && i < n; ++i) {
        // Waves fade out towards both ends: node 0 is pinned to its rest height, node 3 keeps half
        // its offset, and node 6 is left alone. With fewer than 12 nodes the two ends overlap and
        // the shared nodes are eased twice.
        const float keep = static_cast<float>(i) / 6.f;
        const size_t lo = static_cast<size_t>(i), hi = static_cast<size_t>(n - 1 - i);
        NodeYs[lo] = Tops[lo] + keep * (NodeYs[lo] - Tops[lo]);
        NodeYs[hi] = Tops[hi] + keep * (NodeYs[hi] - Tops[hi]);
    }
}

// This is the flat level half of Size.y above the local origin. Buoyancy uses it instead of
// NodeYs, so passing waves do not lift the floaters.
float Water::SurfaceWorldY() const { return transform().transformPoint({Size.x / 2, Size.y / 2, 0}).y; }

void Water::pruneFloaters() {
    std::erase_if(m_floaters, [](const Floater& f) {
        return !f.floater || f.floater->isPendingDestroy() || !f.body || f.body->isPendingDestroy();
    });
}

void Water::ApplyBuoyancy() {
    // Must run first, because the loop below dereferences both handles of an entry without
    // checking them.
    pruneFloaters();
    const float top = SurfaceWorldY();
    const double t = engine::Time::clock().fixedTime;  // time since start, in fixed steps
    for (const Floater& e : m_floaters) {
        FloatingObject& f = *e.floater;
        engine::Rigidbody2D& b = *e.body;
        const Vec3 c = f.GetWorldCenter();
        // Depth of the box's lower edge under the surface: top 0, centre -0.2, height 1 and no
        // SinikDepth give 0.7, so k becomes 0.7.
        float depth = top - (c.y - f.Size.y / 2) - f.SinikDepth;
        // The sine plus one runs from 0 to 2, so this takes between 0 and SwayRange off the depth,
        // SwaySpeed times a second.
        if (f.useSway)
            depth -=
                f.SwayRange * 0.5f * static_cast<float>(std::sin(f.SwaySpeed * 2 * std::numbers::pi * t) + 1);
        // A box without height gets no lift, which also avoids dividing by zero.
        const float k = f.Size.y > 0 ? std::clamp(depth / f.Size.y, 0.f, 1.f) : 0.f;
        const float mass = b.massInUse();
        // At full depth the lift is the body's weight divided by Density. It balances the weight
        // at k = Density: 0.5 floats half under, and above 1 the body sinks, as k stops at 1.
        const Vec2 buoyancy{0, f.Density != 0 ? k * mass * b.gravityScale * Gravity / f.Density : 0};
        // Scaled by mass, so heavy and light bodies are slowed at the same rate.
        const Vec2 drag = b.velocity() * (-Drag * mass);
        b.AddForce(buoyancy + drag);
        if (f.FixRotation) {
            // Brings the angle into the range above -180 up to 180, so the righting torque turns
            // the short way: 270 becomes -90.
            float z = std::fmod(b.rotation(), 360.f);
            if (z < 0) z += 360;
            if (z > 180) z -= 360;
            b.AddTorque(-(z * mass));
        }
        b.AddTorque(-(b.angularVelocity() * AngularDrag));
    }
}

void Water::playClip(const engine::ClipPtr& clip, float volume) {
    if (!clip) return;
    // A separate object per sound lets several overlap without cutting each other off; it is
    // destroyed after the clip's length.
    engine::GameObject* obj = engine::CreateObject("Audio:" + clip->name());
    obj->transform().setParent(&gameObject(), false);
    auto* src = obj->addComponent<engine::AudioSource>();
    src->setClip(clip);
    src->setVolume(volume);  // clamped to [0, 1] by the source
    src->Play();
    engine::Destroy(obj, clip->length());
}

void Water::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* f = other.gameObject().getComponent<FloatingObject>();
    if (!f || !m_ready) return;
    pruneFloaters();
    for (Floater& e : m_floaters)
        if (e.floater.get() == f) {
            ++e.overlaps;  // another collider pair of a floater already inside: no second sound
            return;
        }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) {
        // The same object may enter many times, so its id is remembered and the warning is logged
        // once for this water.
        if (std::find(m_warnedNoBody.begin(), m_warnedNoBody.end(), f->id()) == m_warnedNoBody.end()) {
            m_warnedNoBody.push_back(f->id());
            engine::Log::warning("Water \"" + name() + "\": the floating object \"" + f->name() +
                                 "\" has no 2D rigid body and does not float");
        }
        return;
    }
    if (!IntoWaterAudios.empty() && Type == WaterType::Interaction)
        playClip(engine::Random::choice(IntoWaterAudios), body->velocity().length() * 0.05f);
    m_floaters.push_back({engine::Handle<FloatingObject>(f), engine::Handle<engine::Rigidbody2D>(body), 1});
}

void Water::OnTriggerExit2D(engine::Collider2D& other) {
    auto* f = other.gameObject().getComponent<FloatingObject>();
    if (!f) return;
    for (auto it = m_floaters.begin(); it != m_floaters.end(); ++it)
        if (it->floater.get() == f) {
            // Counterpart of the count in OnTriggerEnter2D: with two overlaps, the first exit
            // leaves 1 and the body keeps floating, and the second removes the entry. The return
            // matters, as the erased iterator must not be advanced.
            if (--it->overlaps <= 0) m_floaters.erase(it);
            return;
        }
}

// Here x is in the water's local space, like NodeXs, while velocity is the touching body's own.
void Water::Splash(float x, Vec2 velocity) {
    if (Type == WaterType::Animation || !m_ready) return;
    const Vec2 v = velocity * 0.1f;
    // With MaxVelocity.x = 10 the result stays within 0.5 either way. MaxVelocity must not be
    // negative, or the clamp's bounds would be reversed.
    const float vx = std::clamp(v.x * VelocityScale.x, -0.05f * MaxVelocity.x, 0.05f * MaxVelocity.x);
    const float vy = std::clamp(v.y * VelocityScale.y, -0.05f * MaxVelocity.y, 0.05f * MaxVelocity.y);
    if (!(NodeXs.front() <= x && x <= NodeXs.back())) return;
    // Picks the nearest node from the fraction along the surface: on 21 nodes from 0 to 10, x =
    // 3.3 gives 6.6 and so node 7.
    const int k = std::clamp(roundHalfEven((x - NodeXs.front()) / (NodeXs.back() - NodeXs.front()) *
                                           static_cast<float>(NodeCount - 1)),
                             0, NodeCount - 1);
    const size_t u = static_cast<size_t>(k);
    // The sideways part enters as an absolute value, so it pushes the node up whichever way the
    // body moves.
    Velocities[u] += vy * 0.8f + std::abs(vx) * 0.2f;
    // The node has been pushed by now, so SplashRate decides about sound and particles but never
    // about the wave.
    if (!splashTemplate || !(engine::Random::value() < SplashRate)) return;
    // Sets the sound's volume, the particles' lifetime and the delay before the effect is
    // destroyed. With vx and vy both 0.5 it is 1 + 0.5 + 2 = 3.5.
    const float strength = std::abs(vx) * 2 + 0.5f + std::abs(vy) * 4;
    auto* renderer = getComponent<engine::MeshRenderer>();
    const double now = engine::Time::time();
    // The random gap since the last sound keeps several touches at once from stacking their clips.
    if (renderer && renderer->isVisible() && !SplashAudios.empty() && Type == WaterType::Interaction &&
        now - LastSplashTime > engine::Random::range(0.15f, 0.3f)) {
        playClip(engine::Random::choice(SplashAudios), strength * 0.5f);
        LastSplashTime = now;
    }
    const Vec3 at = transform().transformPoint({NodeXs[u], NodeYs[u] - 0.5f, 0});
    // Sideways speed tilts the spray by up to 75 degrees: vx = 0 gives a first angle of -90, and
    // vx = 0.5 gives -67.5.
    const engine::Quat rot = engine::Quat::euler(std::clamp(vx * 45, -75.f, 75.f) - 90, 90, -90);
    engine::GameObject* fx = engine::Instantiate(splashTemplate.path, at, rot, &gameObject());
    if (!fx) return;
    if (auto* ps = fx->getComponent<engine::ParticleSystem>()) {
        ps->startColor = SplashColor;
        // Grows with the square of the vertical speed from a floor of 6: vy = 0.4 gives 2 squared
        // plus 5, which is 9.
        const float speed = std::pow(std::abs(vy * 2.5f) + 1, 2.f) + 5;
        ps->startSpeed = engine::ParticleRange(speed);
        ps->startLifetime = engine::ParticleRange(strength);
        if (renderer) {
            ps->sortingLayerName = renderer->sortingLayerName;
            ps->sortingOrder = renderer->sortingOrder;
        }
        ps->Play();
    }
    engine::Destroy(fx, strength);
}

void WaterDetector::Start() {
    // The detector has to be a direct child of the water's object; elsewhere the handle stays
    // empty and touches are ignored.
    engine::GameObject* parent = transform().parent();
    water = engine::Handle<Water>(parent ? parent->getComponent<Water>() : nullptr);
}

void WaterDetector::splash(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || !water) return;
    // As a direct child, the detector's local x is already in the water's space, which Splash
    // expects.
    water->Splash(transform().localPosition().x, body->velocity());
}

// Entering and leaving both splash. The sign of the velocity tells them apart: a body falling in
// presses the node down, one jumping out pulls it up.
void WaterDetector::OnTriggerEnter2D(engine::Collider2D& other) { splash(other); }
void WaterDetector::OnTriggerExit2D(engine::Collider2D& other) { splash(other); }

namespace {
const engine::Registrar<Water> waterReg("Water", [](auto& t) {
    t.field("_NodeXs", &Water::NodeXs)
        .field("_NodeYs", &Water::NodeYs)
        .field("_Vertices", &Water::Vertices)
        .field("_Velocities", &Water::Velocities)
        .field("_Accelerations", &Water::Accelerations)
        .field("_Tops", &Water::Tops)
        .field("_Bottoms", &Water::Bottoms)
        .field("_ColliderPoints", &Water::ColliderPoints)
        .field("_Type", &Water::Type)
        .field("_Shape", &Water::Shape)
        .field("surfaceColor", &Water::surfaceColor)
        .field("deepColor", &Water::deepColor)
        .field("waterMaterial", &Water::waterMaterial)
        .field("_Size", &Water::Size)
        .field("_EdgeCount", &Water::EdgeCount)
        .field("_MaxActiveNodes", &Water::MaxActiveNodes)
        .field("_Tension", &Water::Tension)
        .field("_Damping", &Water::Damping)
        .field("_Spread", &Water::Spread)
        .field("_IdleWaveNum", &Water::IdleWaveNum)
        .field("_IdleWaveForce", &Water::IdleWaveForce)
        .field("_IdleWavesSpeed", &Water::IdleWavesSpeed)
        .field("_Splash", &Water::splashTemplate)
        .field("_SplashColor", &Water::SplashColor)
        .field("_SplashRate", &Water::SplashRate)
        .field("_SplashAudios", &Water::SplashAudios)
        .field("_IntoWaterAudios", &Water::IntoWaterAudios)
        .field("_VelocityScale", &Water::VelocityScale)
        .field("_MaxVelocity", &Water::MaxVelocity)
        .field("_UseFloatingPhysics", &Water::UseFloatingPhysics)
        .field("_Drag", &Water::Drag)
        .field("_AngularDrag", &Water::AngularDrag);
    t.method("BuildSurface", &Water::BuildSurface)
        .method("RemoveTriggerChildren", &Water::RemoveTriggerChildren);
});
const engine::Registrar<WaterDetector> detectorReg("WaterDetector");
}  // namespace

}  // namespace game
