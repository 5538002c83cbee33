// A polyline drawn in the shared renderer order: positions in world space (or in the object's
// space), a width running from startWidth to endWidth, a colour gradient along the length (see
// gradient.h for the Fixed mode's steps), and a material. Position writes are bounds-checked
// against positionCount: an index outside is refused and reported once per line, never written.
#pragma once
#include <span>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/line_mesh.h"
#include "engine/render/material_slots.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer, public MaterialSlots {
  public:
    std::vector<Vec3> positions;  // scene field; the count is positionCount()
    bool useWorldSpace = true;    // false: positions are in the object's space
    bool loop = false;            // joins the last position back to the first
    float startWidth = 1;
    float endWidth = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void setPositionCount(int count);
    // False (nothing written) when the index is outside 0..positionCount()-1.
    bool setPosition(int index, Vec3 p);
    // Writes points from index 0 on; at most positionCount() are taken. Returns how many were written.
    int setPositions(std::span<const Vec3> points);
    // The point at `index`, or the origin (reported) when outside.
    Vec3 getPosition(int index) const;
    // Copies min(out.size(), positionCount()) points; returns that count.
    int getPositions(std::span<Vec3> out) const;

    // A two-key gradient; startColor / endColor read the gradient at the ends.
    void setColors(Color start, Color end) { colorGradient = Gradient::between(start, end); }
    Color startColor() const { return colorGradient.evaluate(0); }
    Color endColor() const { return colorGradient.evaluate(1); }
    void setWidth(float start, float end) { startWidth = start, endWidth = end; }

    // The line's points in world space.
    void worldPoints(std::vector<Vec2>& out) const;
    // The triangles that draw() submits (world units).
    const LineMesh& buildMesh();

    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;

  private:
    void reportIndex(const char* what, int index) const;

    LineMesh mesh_;
    std::vector<Vec2> scratch_;
    mutable bool reported_ = false;
};

}  // namespace engine
