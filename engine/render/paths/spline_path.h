// Smooth curves through control points in the object's space: Catmull-Rom (the curve passes
// through every point) or cubic Bezier (through every point, shaped by each point's handles).
// Positions are measured by distance along the curve (an arc-length table rebuilt when a point,
// a handle or the object's transform changes), so a cursor moving at a constant speed moves
// evenly. A curve with fewer than two points or no length is degenerate: queries then give the
// first point (or the object's position) and report it once.
#pragma once
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

enum class SplineMode { CatmullRom, Bezier };
template <>
struct EnumNames<SplineMode> {
    static constexpr std::array names{"CatmullRom", "Bezier"};
};

class SplinePath : public Component {
  public:
    SplineMode mode = SplineMode::CatmullRom;
    std::vector<Vec3> points;      // the object's space
    std::vector<Vec3> handlesOut;  // Bezier: offset of each point's outgoing handle (missing: none)
    std::vector<Vec3> handlesIn;   // Bezier: offset of the incoming handle (missing: -handlesOut)
    bool closed = false;           // joins the last point back to the first
    int samplesPerSegment = 24;    // arc-length table resolution

    int pointCount() const { return static_cast<int>(points.size()); }
    // False (nothing changed) outside 0..pointCount()-1.
    bool setPoint(int index, Vec3 localPos);

    float length() const;  // world units
    bool isDegenerate() const;
    // World position at a fraction of the length (clamped; wrapped when closed).
    Vec3 positionAtFraction(float fraction) const;
    // World position `distance` along the curve (clamped; wrapped when closed).
    Vec3 positionAtDistance(float distance) const;
    // Unit world direction of travel at a fraction (zero for a degenerate curve).
    Vec3 tangentAtFraction(float fraction) const;
    // The curve in its own space at parameter u in [0, segments] (not by length).
    Vec3 localAt(float u) const;
    int segmentCount() const;

  private:
    void rebuild() const;
    float wrapDistance(float d) const;
    Vec3 sampleAt(float d) const;

    mutable std::vector<Vec3> table_;   // world points along the curve
    mutable std::vector<float> along_;  // distance to each table point
    mutable std::vector<Vec3> builtPoints_, builtIn_, builtOut_;
    mutable uint64_t builtVersion_ = UINT64_MAX;
    mutable SplineMode builtMode_ = SplineMode::CatmullRom;
    mutable bool builtClosed_ = false;
    mutable int builtSamples_ = 0;
    mutable bool warned_ = false;
};

}  // namespace engine
