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

bool Water::arraysConsistent() const {
    const size_t n = static_cast<size_t>(_EdgeCount) + 1;
    return _EdgeCount >= 1 && _NodeXs.size() == n && _NodeYs.size() == n && _Velocities.size() == n &&
           _Accelerations.size() == n && _Tops.size() == n && _Bottoms.size() == n && _Vertices.size() == 2 * n &&
           _NodeXs[1] > _NodeXs[0];
}

void Water::Awake() {
    // A scene that stores no surface but says how to make one gets it built now.
    if (_NodeXs.empty() && _EdgeCount >= 1 && _Size.x > 0 && _Size.y > 0) BuildSurface();
}

void Water::Start() { InitSurface(); }

void Water::InitSurface() {
    ready_ = false;
    if (!arraysConsistent()) {
        engine::Log::error("Water \"" + name() + "\": the surface is not built (_EdgeCount " +
                           std::to_string(_EdgeCount) + ", " + std::to_string(_NodeXs.size()) +
                           " nodes); the water is switched off");
        setEnabled(false);
        return;
    }
    _Gravity = std::abs(engine::Physics2D::gravity().y);
    _NodeCount = _EdgeCount + 1;
    _IdleForces.assign(static_cast<size_t>(_NodeCount), 0.f);
    engine::Camera* cam = engine::Camera::main();
    _CameraTrans = cam ? engine::Handle<engine::GameObject>(&cam->gameObject()) : engine::Handle<engine::GameObject>();
    _NodeSpacing = _NodeXs[1] - _NodeXs[0];
    const float w = _NodeSpacing * static_cast<float>(_MaxActiveNodes);
    _ActiveMinX = _NodeXs.front() - w / 2;
    _ActiveMaxX = _NodeXs.back() + w / 2;
    _ActiveStart = 0;
    _ActiveEnd = _NodeCount;
    if (auto* mf = getComponent<engine::MeshFilter>()) {
        const engine::Mesh* m = mf->sharedMesh();
        if (!m || m->vertices.size() != _Vertices.size() || m->triangles.empty()) buildMeshGeometry();
    }
    ready_ = true;
}

void Water::FixedUpdate() {
    if (!ready_) return;
    UpdateActiveRange();
    ApplyIdleWaves();
    SimulateSprings();
    UpdateMeshVertices();
    if (_UseFloatingPhysics && _Type == WaterType::Interaction) ApplyBuoyancy();
}

void Water::UpdateActiveRange() {
    engine::GameObject* cam = _CameraTrans.get();
    if (!cam) {
        _ActiveStart = 0;
        _ActiveEnd = _NodeCount;
        return;
    }
    const float cx = transform().inverseTransformPoint(cam->transform().position()).x;
    if (cx < _ActiveMinX || cx > _ActiveMaxX) {
        _ActiveStart = _ActiveEnd = 0;
    } else if (_NodeCount < _MaxActiveNodes) {
        _ActiveStart = 0;
        _ActiveEnd = _NodeCount;
    } else {
        const float w = static_cast<float>(_MaxActiveNodes) * _NodeSpacing;
        _ActiveStart = std::clamp(roundHalfEven((cx - w / 2 - _NodeXs[0]) / _NodeSpacing), 0, _NodeCount);
        _ActiveEnd = std::clamp(roundHalfEven((cx + w / 2 - _NodeXs[0]) / _NodeSpacing), 0, _NodeCount);
    }
}

void Water::ApplyIdleWaves() {
    if (!(_IdleWaveNum * 10 <= _NodeCount && _IdleWaveNum >= 1 && _IdleWaveForce > 0)) return;
    _IdleForces.assign(static_cast<size_t>(_NodeCount), 0.f);
    const int seg = _NodeCount / _IdleWaveNum;
    _IdleWavePos = engine::moveTowards(_IdleWavePos, static_cast<float>(seg - 1),
                                       engine::Time::fixedDeltaTime() * _IdleWavesSpeed);
    const int k = static_cast<int>(_IdleWavePos);
    if (k != _IdleWaveIndex) {
        for (int j = 0; j < _IdleWaveNum; ++j) _IdleForces[static_cast<size_t>(j * seg + k)] -= _IdleWaveForce;
        _IdleWaveIndex = k;
    }
    if (_IdleWavePos == static_cast<float>(seg - 1)) _IdleWavePos = 0;
}

void Water::SimulateSprings() {
    const int n = _NodeCount, a = _ActiveStart, b = _ActiveEnd;
    if (_IdleForces.size() != static_cast<size_t>(n)) _IdleForces.assign(static_cast<size_t>(n), 0.f);
    for (int i = a; i < b; ++i) {
        const size_t u = static_cast<size_t>(i);
        const float force = _Tension * (_NodeYs[u] - _Tops[u]) + _Velocities[u] * _Damping + _IdleForces[u];
        _Accelerations[u] = -force;
        _NodeYs[u] += _Velocities[u];
        _Velocities[u] += _Accelerations[u];
    }
    std::vector<float> left(static_cast<size_t>(n), 0.f), right(static_cast<size_t>(n), 0.f);
    for (int pass = 0; pass < 8; ++pass) {
        for (int i = a; i < b; ++i) {
            const size_t u = static_cast<size_t>(i);
            if (i > 0) {
                left[u] = _Spread * (_NodeYs[u] - _NodeYs[u - 1]);
                if (i == a) _Velocities[u - 1] = 0;
                else _Velocities[u - 1] += left[u];
            }
            if (i < n - 1) {
                right[u] = _Spread * (_NodeYs[u] - _NodeYs[u + 1]);
                if (i == b - 1) _Velocities[u + 1] = 0;
                else _Velocities[u + 1] += right[u];
            }
        }
        for (int i = a; i < b; ++i) {
            const size_t u = static_cast<size_t>(i);
            if (i > 0) _NodeYs[u - 1] += left[u];
            if (i < n - 1) _NodeYs[u + 1] += right[u];
        }
    }
}

void Water::UpdateMeshVertices() {
    for (int i = _ActiveStart; i < _ActiveEnd; ++i) {
        const size_t u = static_cast<size_t>(i);
        _Vertices[2 * u] = {_NodeXs[u], _Bottoms[u], 0};
        _Vertices[2 * u + 1] = {_NodeXs[u], _NodeYs[u], 0};
    }
    if (auto* mf = getComponent<engine::MeshFilter>()) mf->mesh().vertices = _Vertices;
    ResetEdgeNodes();
}

void Water::ResetEdgeNodes() {
    const int n = _NodeCount;
    for (int i = 0; i < 6 && i < n; ++i) {
        const float keep = static_cast<float>(i) / 6.f;
        const size_t lo = static_cast<size_t>(i), hi = static_cast<size_t>(n - 1 - i);
        _NodeYs[lo] = _Tops[lo] + keep * (_NodeYs[lo] - _Tops[lo]);
        _NodeYs[hi] = _Tops[hi] + keep * (_NodeYs[hi] - _Tops[hi]);
    }
}

float Water::SurfaceWorldY() const { return transform().transformPoint({_Size.x / 2, _Size.y / 2, 0}).y; }

void Water::pruneFloaters() {
    std::erase_if(floaters_, [](const Floater& f) {
        return !f.floater || f.floater->isPendingDestroy() || !f.body || f.body->isPendingDestroy();
    });
}

void Water::ApplyBuoyancy() {
    pruneFloaters();
    const float top = SurfaceWorldY();
    const double t = engine::Time::clock().fixedTime;  // time since start, in fixed steps
    for (const Floater& e : floaters_) {
        FloatingObject& f = *e.floater;
        engine::Rigidbody2D& b = *e.body;
        const Vec3 c = f.GetWorldCenter();
        float depth = top - (c.y - f._Size.y / 2) - f._SinikDepth;
        if (f.useSway)
            depth -= f._SwayRange * 0.5f *
                     static_cast<float>(std::sin(f._SwaySpeed * 2 * std::numbers::pi * t) + 1);
        const float k = f._Size.y > 0 ? std::clamp(depth / f._Size.y, 0.f, 1.f) : 0.f;
        const float mass = b.massInUse();
        const Vec2 buoyancy{0, f._Density != 0 ? k * mass * b.gravityScale * _Gravity / f._Density : 0};
        const Vec2 drag = b.velocity() * (-_Drag * mass);
        b.AddForce(buoyancy + drag);
        if (f._FixRotation) {
            float z = std::fmod(b.rotation(), 360.f);
            if (z < 0) z += 360;
            if (z > 180) z -= 360;
            b.AddTorque(-(z * mass));
        }
        b.AddTorque(-(b.angularVelocity() * _AngularDrag));
    }
}

void Water::playClip(const engine::ClipPtr& clip, float volume) {
    if (!clip) return;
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
    if (!f || !ready_) return;
    pruneFloaters();
    for (Floater& e : floaters_)
        if (e.floater.get() == f) {
            ++e.overlaps;  // another collider pair of a floater already inside: no second sound
            return;
        }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) {
        if (std::find(warnedNoBody_.begin(), warnedNoBody_.end(), f->id()) == warnedNoBody_.end()) {
            warnedNoBody_.push_back(f->id());
            engine::Log::warning("Water \"" + name() + "\": the floating object \"" + f->name() +
                                 "\" has no 2D rigid body and does not float");
        }
        return;
    }
    if (!_IntoWaterAudios.empty() && _Type == WaterType::Interaction)
        playClip(engine::Random::choice(_IntoWaterAudios), body->velocity().length() * 0.05f);
    floaters_.push_back({engine::Handle<FloatingObject>(f), engine::Handle<engine::Rigidbody2D>(body), 1});
}

void Water::OnTriggerExit2D(engine::Collider2D& other) {
    auto* f = other.gameObject().getComponent<FloatingObject>();
    if (!f) return;
    for (auto it = floaters_.begin(); it != floaters_.end(); ++it)
        if (it->floater.get() == f) {
            if (--it->overlaps <= 0) floaters_.erase(it);
            return;
        }
}

void Water::Splash(float x, Vec2 velocity) {
    if (_Type == WaterType::Animation || !ready_) return;
    const Vec2 v = velocity * 0.1f;
    const float vx = std::clamp(v.x * _VelocityScale.x, -0.05f * _MaxVelocity.x, 0.05f * _MaxVelocity.x);
    const float vy = std::clamp(v.y * _VelocityScale.y, -0.05f * _MaxVelocity.y, 0.05f * _MaxVelocity.y);
    if (!(_NodeXs.front() <= x && x <= _NodeXs.back())) return;
    const int k = std::clamp(roundHalfEven((x - _NodeXs.front()) / (_NodeXs.back() - _NodeXs.front()) *
                                           static_cast<float>(_NodeCount - 1)),
                             0, _NodeCount - 1);
    const size_t u = static_cast<size_t>(k);
    _Velocities[u] += vy * 0.8f + std::abs(vx) * 0.2f;
    if (!_Splash || !(engine::Random::value() < _SplashRate)) return;
    const float strength = std::abs(vx) * 2 + 0.5f + std::abs(vy) * 4;
    auto* renderer = getComponent<engine::MeshRenderer>();
    const double now = engine::Time::time();
    if (renderer && renderer->isVisible() && !_SplashAudios.empty() && _Type == WaterType::Interaction &&
        now - _LastSplashTime > engine::Random::range(0.15f, 0.3f)) {
        playClip(engine::Random::choice(_SplashAudios), strength * 0.5f);
        _LastSplashTime = now;
    }
    const Vec3 at = transform().transformPoint({_NodeXs[u], _NodeYs[u] - 0.5f, 0});
    const engine::Quat rot = engine::Quat::euler(std::clamp(vx * 45, -75.f, 75.f) - 90, 90, -90);
    engine::GameObject* fx = engine::Instantiate(_Splash.path, at, rot, &gameObject());
    if (!fx) return;
    if (auto* ps = fx->getComponent<engine::ParticleSystem>()) {
        ps->startColor = _SplashColor;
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
    engine::GameObject* parent = transform().parent();
    _Water = engine::Handle<Water>(parent ? parent->getComponent<Water>() : nullptr);
}

void WaterDetector::splash(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || !_Water) return;
    _Water->Splash(transform().localPosition().x, body->velocity());
}

void WaterDetector::OnTriggerEnter2D(engine::Collider2D& other) { splash(other); }
void WaterDetector::OnTriggerExit2D(engine::Collider2D& other) { splash(other); }

namespace {
const engine::Registrar<Water> waterReg("Water", [](auto& t) {
    t.field("_NodeXs", &Water::_NodeXs)
        .field("_NodeYs", &Water::_NodeYs)
        .field("_Vertices", &Water::_Vertices)
        .field("_Velocities", &Water::_Velocities)
        .field("_Accelerations", &Water::_Accelerations)
        .field("_Tops", &Water::_Tops)
        .field("_Bottoms", &Water::_Bottoms)
        .field("_ColliderPoints", &Water::_ColliderPoints)
        .field("_Type", &Water::_Type)
        .field("_Shape", &Water::_Shape)
        .field("surfaceColor", &Water::surfaceColor)
        .field("deepColor", &Water::deepColor)
        .field("waterMaterial", &Water::waterMaterial)
        .field("_Size", &Water::_Size)
        .field("_EdgeCount", &Water::_EdgeCount)
        .field("_MaxActiveNodes", &Water::_MaxActiveNodes)
        .field("_Tension", &Water::_Tension)
        .field("_Damping", &Water::_Damping)
        .field("_Spread", &Water::_Spread)
        .field("_IdleWaveNum", &Water::_IdleWaveNum)
        .field("_IdleWaveForce", &Water::_IdleWaveForce)
        .field("_IdleWavesSpeed", &Water::_IdleWavesSpeed)
        .field("_Splash", &Water::_Splash)
        .field("_SplashColor", &Water::_SplashColor)
        .field("_SplashRate", &Water::_SplashRate)
        .field("_SplashAudios", &Water::_SplashAudios)
        .field("_IntoWaterAudios", &Water::_IntoWaterAudios)
        .field("_VelocityScale", &Water::_VelocityScale)
        .field("_MaxVelocity", &Water::_MaxVelocity)
        .field("_UseFloatingPhysics", &Water::_UseFloatingPhysics)
        .field("_Drag", &Water::_Drag)
        .field("_AngularDrag", &Water::_AngularDrag);
    t.method("BuildSurface", &Water::BuildSurface).method("RemoveTriggerChildren", &Water::RemoveTriggerChildren);
});
const engine::Registrar<WaterDetector> detectorReg("WaterDetector");
}  // namespace

}  // namespace game
