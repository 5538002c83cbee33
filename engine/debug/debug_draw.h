// Debug drawing for developers: wire rectangles, boxes and spheres in world space, and the
// physics shapes (2D colliders, 3D pick volumes), drawn through the main camera on top of the
// scene. Off by default: while off, calls cost nothing and nothing is kept. Shapes queued in a
// frame are drawn in that frame's draw phase and dropped at its end (also headless).
#pragma once
#include <cstddef>

#include "engine/core/math.h"

namespace engine {

class Camera;
class DrawContext;

namespace DebugDraw {

void setEnabled(bool on);
bool enabled();
// Also outline every collider and pick volume each frame (needs setEnabled too).
void setPhysicsShapes(bool on);
bool physicsShapes();

void line(Vec3 a, Vec3 b, Color color = {0, 1, 0, 1});
void wireRect(Rect world, Color color = {0, 1, 0, 1}, float z = 0);
void wireBox(Vec3 center, Vec3 size, Color color = {0, 1, 0, 1}, Quat rotation = Quat::identity());
void wireSphere(Vec3 center, float radius, Color color = {0, 1, 0, 1});

// Queued line segments (tests).
size_t pendingCount();
// Draws the queue (and the physics shapes when on) through `cam`.
void drawPending(DrawContext& ctx, const Camera& cam);
void clear();

}  // namespace DebugDraw
}  // namespace engine
