// Lines through moving parts. Rope draws its segment children (jointed physics segments laid out
// while the level was authored) as one line and hides their sprites; DrawLine threads a line
// through a list of transforms; LineRendererSortingOrder only sets a line's sorting order;
// DragRopeWithMouse and RopeSlefMovementControl move a rope's first segment.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/render/material.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Rope : public engine::Component {
  public:
    enum class SegmentSelectionMode : int32_t { RoundRobin = 0, Random = 1 };
    enum class LineOverflowMode : int32_t { Round = 0, Shrink = 1, Extend = 2 };

    // ---- authoring: how the segments were generated (stored with the scene, unused at run time) ----
    std::vector<engine::TemplateRef> SegmentsPrefabs;
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int32_t bendLimit = 45;
    bool HangFirstSegment = false, HangLastSegment = false;
    engine::Vec2 FirstSegmentConnectionAnchor{}, LastSegmentConnectionAnchor{};
    bool BreakableJoints = false;
    float BreakForce = 100;
    float overlapFactor = 0;
    std::vector<engine::Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
    bool EnablePhysics = true;

    // ---- read at run time ----
    bool UseLineRenderer = false;
    float Width = 0;
    int32_t RenderOrder = 0;
    std::shared_ptr<engine::Material> RopeMaterial;

    std::vector<engine::Handle<engine::GameObject>> Segments;
    engine::Handle<engine::LineRenderer> Line;

    void Start() override;
    void Update() override;
    void SetupLine();

  private:
    void dropGoneSegments();
    bool m_setup = false;
};

class DrawLine : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> path;
    bool updateDrawing = false;
    engine::Handle<engine::LineRenderer> Line;

    void Awake() override;
    void FixedUpdate() override;
};

class LineRendererSortingOrder : public engine::Component {
  public:
    int32_t sortingOrder = 0;
    void Start() override;
};

// Base of the two head movers: finds the rope and makes its first segment kinematic.
class RopeHeadMover : public engine::Component {
  public:
    engine::Handle<Rope> rope;
    engine::Handle<engine::GameObject> Head;

    void Start() override;

  protected:
    engine::Rigidbody2D* headBody() const;
};

class DragRopeWithMouse : public RopeHeadMover {
  public:
    void Update() override;
};

class RopeSlefMovementControl : public RopeHeadMover {
  public:
    float Time = 0;
    void Update() override;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Rope::SegmentSelectionMode> {
    static constexpr std::array names{"RoundRobin", "Random"};
};
template <>
struct EnumNames<game::Rope::LineOverflowMode> {
    static constexpr std::array names{"Round", "Shrink", "Extend"};
};
}  // namespace engine
