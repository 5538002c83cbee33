/*
 * Keeps lines in step with moving objects and drives a rope's first segment. Rope gathers its
 * segments once, hides the sprites below it, and on update drops the dead segments and copies the
 * positions of the rest into the line; when no live child is left it destroys its own object.
 * DrawLine copies positions in the fixed step from a given list. The two movers share the head
 * found by RopeHeadMover::Start and do nothing while its body cannot be reached.
 */
#include "game/framework/effects/rope.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
// An object queued for destruction already counts as gone, without waiting for its handle to
// become empty.
bool alive(const engine::GameObject* o) { return o && !o->isPendingDestroy(); }
}  // namespace

void Rope::Start() {
    if (UseLineRenderer) SetupLine();
}

void Rope::SetupLine() {
    // Children are gathered only into an empty list, so segments filled in beforehand keep their
    // own choice and order.
    if (Segments.empty())
        for (size_t i = 0; i < transform().childCount(); ++i) Segments.emplace_back(transform().child(i));
    // Must come before the position loop below, which dereferences the segments without a check.
    dropGoneSegments();
    engine::LineRenderer* line = getComponent<engine::LineRenderer>();
    if (!line && !Segments.empty()) {
        line = gameObject().addComponent<engine::LineRenderer>();
        if (RopeMaterial) line->setSharedMaterial(RopeMaterial);
    }
    Line = engine::Handle<engine::LineRenderer>(line);
    if (line) {
        // Width starts at 0, so a rope with no width set is drawn 0.5 wide.
        if (Width <= 0) Width = 0.5f;
        line->sortingOrder = RenderOrder;
        line->setWidth(Width, Width);
        // One point per segment, whatever count an existing renderer had.
        line->setPositionCount(static_cast<int>(Segments.size()));
    }
    for (engine::SpriteRenderer* r : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        r->setEnabled(false);
    for (size_t i = 0; line && i < Segments.size(); ++i)
        line->setPosition(static_cast<int>(i), Segments[i]->transform().position());
    m_setup = true;
}

void Rope::dropGoneSegments() {
    std::erase_if(Segments, [](const engine::Handle<engine::GameObject>& s) { return !alive(s.get()); });
}

void Rope::Update() {
    if (!UseLineRenderer) return;
    // Covers UseLineRenderer being switched on after Start has run; m_setup keeps the setup from
    // being repeated.
    if (!m_setup) SetupLine();
    // This looks at the children, not at Segments, so the rope object stays while any live child
    // remains, even one that is not part of the line.
    bool anyChild = false;
    for (size_t i = 0; i < transform().childCount() && !anyChild; ++i) anyChild = alive(transform().child(i));
    if (!anyChild) {
        engine::Destroy(&gameObject());
        return;
    }
    // A broken-off segment leaves the line; the point count follows the segments left.
    dropGoneSegments();
    engine::LineRenderer* line = Line.get();
    if (!line) return;
    if (line->positionCount() != static_cast<int>(Segments.size()))
        line->setPositionCount(static_cast<int>(Segments.size()));
    // Erasing keeps the order, so when the third of five segments goes, the line joins the second
    // straight to the fourth.
    for (size_t i = 0; i < Segments.size(); ++i)
        line->setPosition(static_cast<int>(i), Segments[i]->transform().position());
}

void DrawLine::Awake() {
    Line = engine::Handle<engine::LineRenderer>(getComponent<engine::LineRenderer>());
    if (engine::LineRenderer* line = Line.get()) {
        line->sortingOrder = 49;
        // The point count is fixed here, and FixedUpdate writes by path index, so path must not
        // grow afterwards without a new count.
        line->setPositionCount(static_cast<int>(path.size()));
    }
}

void DrawLine::FixedUpdate() {
    engine::LineRenderer* line = Line.get();
    if (!updateDrawing || !line) return;
    // A gone path element keeps its last point.
    for (size_t i = 0; i < path.size(); ++i)
        if (engine::GameObject* p = path[i].get(); alive(p))
            line->setPosition(static_cast<int>(i), p->transform().position());
}

void LineRendererSortingOrder::Start() {
    if (auto* line = getComponent<engine::LineRenderer>()) line->sortingOrder = sortingOrder;
}

void RopeHeadMover::Start() {
    // A rope assigned in the scene wins; otherwise the one on this same object is used.
    if (!rope) rope = engine::Handle<Rope>(getComponent<Rope>());
    Rope* r = rope.get();
    // Without a rope or a child, Head stays empty, headBody returns null and the movers stand
    // still.
    if (!r || r->transform().childCount() == 0) return;
    Head = engine::Handle<engine::GameObject>(r->transform().child(0));
    // A kinematic body ignores gravity and joint forces, so the head goes where a mover sends it
    // and the other segments follow.
    if (engine::Rigidbody2D* b = headBody()) b->setKinematic(true);
}

// Looks the body up anew on each call, so a head destroyed during play gives null and not a stale
// pointer.
engine::Rigidbody2D* RopeHeadMover::headBody() const {
    engine::GameObject* head = Head.get();
    return alive(head) ? head->getComponent<engine::Rigidbody2D>() : nullptr;
}

void DragRopeWithMouse::Update() {
    engine::Rigidbody2D* b = headBody();
    engine::Camera* cam = engine::Camera::main();
    engine::InputSystem* in = engine::InputSystem::current();
    if (!b || !cam || !in) return;
    const engine::Vec2 screen = in->pointerPosition();
    const engine::Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 0});
    // The z of the converted point is dropped, because a 2D body moves in x and y alone.
    b->MovePosition({world.x, world.y});
}

void RopeSlefMovementControl::Update() {
    Time += engine::Time::deltaTime();
    // A velocity of 2 sin(t) adds up to an offset of 2 - 2 cos(t): the head swings from its start
    // to 4 units right and back in about 6.28 seconds.
    if (engine::Rigidbody2D* b = headBody()) b->setVelocity({2 * std::sin(Time), 0});
}

namespace {
const engine::Registrar<Rope> ropeReg("Rope", [](auto& t) {
    t.field("SegmentsPrefabs", &Rope::SegmentsPrefabs)
        .field("SegmentsMode", &Rope::SegmentsMode)
        .field("OverflowMode", &Rope::OverflowMode)
        .field("useBendLimit", &Rope::useBendLimit)
        .field("bendLimit", &Rope::bendLimit)
        .field("HangFirstSegment", &Rope::HangFirstSegment)
        .field("HangLastSegment", &Rope::HangLastSegment)
        .field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor)
        .field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor)
        .field("BreakableJoints", &Rope::BreakableJoints)
        .field("BreakForce", &Rope::BreakForce)
        .field("overlapFactor", &Rope::overlapFactor)
        .field("nodes", &Rope::nodes)
        .field("EnablePhysics", &Rope::EnablePhysics)
        .field("UseLineRenderer", &Rope::UseLineRenderer)
        .field("Width", &Rope::Width)
        .field("RenderOrder", &Rope::RenderOrder)
        .field("RopeMaterial", &Rope::RopeMaterial);
});
const engine::Registrar<DrawLine> drawLineReg("DrawLine", [](auto& t) {
    t.field("path", &DrawLine::path).field("updateDrawing", &DrawLine::updateDrawing);
});
const engine::Registrar<LineRendererSortingOrder> orderReg("LineRendererSortingOrder", [](auto& t) {
    t.field("sortingOrder", &LineRendererSortingOrder::sortingOrder);
});
// The rope field lives in the base class, which has no registration here, so both movers list it
// themselves.
const engine::Registrar<DragRopeWithMouse> dragReg("DragRopeWithMouse",
                                                   [](auto& t) { t.field("rope", &RopeHeadMover::rope); });
const engine::Registrar<RopeSlefMovementControl> swingReg("RopeSlefMovementControl", [](auto& t) {
    t.field("rope", &RopeHeadMover::rope);
});
}  // namespace

}  // namespace game
