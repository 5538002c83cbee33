// A body of water: a row of spring nodes along its top edge that ripple by themselves, splash
// where bodies cross the surface (through the "Trigger" children's WaterDetector), rewrite the
// top edge of the water's mesh and carry floating objects. Only a window of nodes around the main
// camera is simulated. The node arrays are built while the level is authored (BuildSurface) and
// stored with the scene; a scene that stores none but gives a size and an edge count is built
// when it loads.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/render/material.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace game {

class FloatingObject;

class Water : public engine::Component {
  public:
    enum class WaterType : int32_t { Animation = 0, Interaction = 1 };
    enum class WaterShape : int32_t {
        Rectangle = 0,
        BottomEllipse,
        RightHalfBottomEllipse,
        LeftHalfBottomEllipse,
        TopEllipse
    };

    // ---- built (stored with the scene) ----
    std::vector<float> NodeXs, NodeYs, Velocities, Accelerations, Tops, Bottoms;
    std::vector<engine::Vec3> Vertices;
    std::vector<engine::Vec2> ColliderPoints;

    // ---- editor ----
    WaterType Type = WaterType::Interaction;
    WaterShape Shape = WaterShape::Rectangle;
    engine::Color surfaceColor{1, 1, 1, 0.5f};
    engine::Color deepColor{0, 0.5f, 0.5f, 1};
    std::shared_ptr<engine::Material> waterMaterial;
    engine::Vec2 Size{};
    int32_t EdgeCount = 0;
    int32_t MaxActiveNodes = 200;
    float Tension = 0.02f, Damping = 0.04f, Spread = 0.05f;
    int32_t IdleWaveNum = 0;
    float IdleWaveForce = 0, IdleWavesSpeed = 0;
    engine::TemplateRef splashTemplate;
    engine::Color SplashColor{0, 0, 0, 0};
    float SplashRate = 0.1f;
    std::vector<engine::ClipPtr> SplashAudios, IntoWaterAudios;
    engine::Vec2 VelocityScale{1, 1};
    engine::Vec2 MaxVelocity{30, 30};
    bool UseFloatingPhysics = true;
    float Drag = 0.4f, AngularDrag = 0.1f;

    // ---- run time ----
    float Gravity = 0;
    int NodeCount = 0;
    int ActiveStart = 0, ActiveEnd = 0;
    float ActiveMinX = 0, ActiveMaxX = 0;
    float NodeSpacing = 0;
    double LastSplashTime = -1e9;
    float IdleWavePos = 0;
    int IdleWaveIndex = -1;
    std::vector<float> IdleForces;
    engine::Handle<engine::GameObject> CameraTrans;
    std::vector<engine::Handle<engine::GameObject>> Detectors;

    // A floater inside the water, with the number of (water collider, floater collider) overlaps
    // that keep it there: it leaves only when the count drops to 0.
    struct Floater {
        engine::Handle<FloatingObject> floater;
        engine::Handle<engine::Rigidbody2D> body;
        int overlaps = 0;
    };
    const std::vector<Floater>& floaters() const { return m_floaters; }
    // True once the node arrays are usable.
    bool ready() const { return m_ready; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void InitSurface();
    void UpdateActiveRange();
    void ApplyIdleWaves();
    void SimulateSprings();
    void UpdateMeshVertices();
    void ResetEdgeNodes();
    void ApplyBuoyancy();
    // Disturbs the surface at local x with a body's velocity.
    void Splash(float x, engine::Vec2 velocity);
    // Authoring: node arrays, mesh, colliders, detector boxes and a warm-up of the waves.
    void BuildSurface();
    void RemoveTriggerChildren();

    // The still-water line in world y.
    float SurfaceWorldY() const;

  private:
    bool arraysConsistent() const;
    void buildMeshGeometry();  // triangles, UVs and colours of the mesh from the node arrays
    void playClip(const engine::ClipPtr& clip, float volume);
    void pruneFloaters();

    bool m_ready = false;
    std::vector<Floater> m_floaters;
    std::vector<engine::ObjectId> m_warnedNoBody;
};

// One surface segment's trigger box: a rigid body entering or leaving it splashes the water there.
class WaterDetector : public engine::Component {
  public:
    engine::Handle<Water> water;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void splash(engine::Collider2D& other);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Water::WaterType> {
    static constexpr std::array names{"Animation", "Interaction"};
};
template <>
struct EnumNames<game::Water::WaterShape> {
    static constexpr std::array names{"Rectangle", "BottomEllipse", "RightHalfBottomEllipse",
                                      "LeftHalfBottomEllipse", "TopEllipse"};
};
}  // namespace engine
