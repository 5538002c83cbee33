/*
 * Evaluates Catmull-Rom or Bezier segments in the object's space and samples them into a
 * world-space table of points and running distances. Distance and fraction queries pass through
 * length(), which calls rebuild(), then wrapDistance() and sampleAt(), which interpolates in the
 * table. Equal steps of the curve parameter do not cover equal lengths, and the table is what
 * makes travel even. The table is a mutable cache, so even const queries may rewrite it.
 */
#include "engine/render/paths/spline_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/registry.h"

namespace engine {

namespace {

const Registrar<SplinePath> reg("SplinePath", [](auto& t) {
    t.field("mode", &SplinePath::mode)
        .field("points", &SplinePath::points)
        .field("handlesOut", &SplinePath::handlesOut)
        .field("handlesIn", &SplinePath::handlesIn)
        .field("closed", &SplinePath::closed)
        .field("samplesPerSegment", &SplinePath::samplesPerSegment);
});

// The curve runs from p1 at t 0 to p2 at t 1. p0 and p3 only shape the tangents, which start as
// (p2 - p0) / 2.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

// a and d are the ends, b and c the handle positions. With no handles (b = a, c = d) the line is
// straight but uneven: t 0.25 is only 0.15625 of the way.
Vec3 bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const float s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

}  // namespace

bool SplinePath::setPoint(int index, Vec3 localPos) {
    if (index < 0 || index >= pointCount()) return false;
    points[static_cast<size_t>(index)] = localPos;
    return true;
}

int SplinePath::segmentCount() const {
    const int n = pointCount();
    if (n < 2) return 0;
    // Four points make three segments when open and four when closed.
    return closed ? n : n - 1;
}

Vec3 SplinePath::localAt(float u) const {
    const int n = pointCount(), segs = segmentCount();
    if (n == 0) return {};
    if (segs == 0) return points.front();
    u = std::clamp(u, 0.0f, static_cast<float>(segs));
    // At the very end u equals segs, so the index is held to the last segment and t becomes 1
    // instead of starting a segment that does not exist.
    const int i = std::min(static_cast<int>(u), segs - 1);
    const float t = u - static_cast<float>(i);
    auto at = [&](int k) -> Vec3 {
        // Adding n before the second remainder handles negative indices: with 4 points, -1 gives
        // 3.
        if (closed) return points[static_cast<size_t>(((k % n) + n) % n)];
        if (k < 0) return points[0] * 2 - points[1];  // mirrored ends keep the end tangents
        if (k >= n) return points[static_cast<size_t>(n - 1)] * 2 - points[static_cast<size_t>(n - 2)];
        return points[static_cast<size_t>(k)];
    };
    if (mode == SplineMode::CatmullRom) return catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
    const Vec3 out = a < handlesOut.size() ? handlesOut[a] : Vec3{};
    // Without its own incoming handle a point mirrors its outgoing one, so the curve passes
    // through it without a corner.
    const Vec3 in = b < handlesIn.size() ? handlesIn[b] : (b < handlesOut.size() ? -handlesOut[b] : Vec3{});
    return bezier(points[a], points[a] + out, points[b] + in, points[b], t);
}

void SplinePath::rebuild() const {
    const uint64_t version = transform().version();
    // The fields are public and can change without a call, so their contents are compared with
    // copies from the last build. The transform version belongs to the key because the table holds
    // world points.
    if (version == builtVersion_ && points == builtPoints_ && handlesIn == builtIn_ &&
        handlesOut == builtOut_ && mode == builtMode_ && closed == builtClosed_ &&
        samplesPerSegment == builtSamples_)
        return;
    builtVersion_ = version;
    builtPoints_ = points;
    builtIn_ = handlesIn;
    builtOut_ = handlesOut;
    builtMode_ = mode;
    builtClosed_ = closed;
    builtSamples_ = samplesPerSegment;
    // A rebuilt curve may warn again if it is still degenerate.
    warned_ = false;

    table_.clear();
    along_.clear();
    const int segs = segmentCount();
    // Zero or negative settings become 1, which also keeps the division by per valid.
    const int per = std::clamp(samplesPerSegment, 1, 256);
    const Mat4& m = transform().localToWorld();
    if (points.empty()) return;
    table_.push_back(m.point(localAt(0)));
    along_.push_back(0);
    for (int s = 0; s < segs; ++s)
        for (int k = 1; k <= per; ++k) {
            const Vec3 p = m.point(localAt(static_cast<float>(s) + static_cast<float>(k) / per));
            along_.push_back(along_.back() + Vec3::distance(table_.back(), p));
            table_.push_back(p);
        }
}

float SplinePath::length() const {
    rebuild();
    return along_.empty() ? 0 : along_.back();
}

bool SplinePath::isDegenerate() const { return !(length() > 1e-6f); }

float SplinePath::wrapDistance(float d) const {
    const float total = length();
    if (!std::isfinite(d)) return 0;
    if (closed && total > 0) {
        // On a closed curve of length 10, 12 becomes 2 and -3 becomes 7.
        d = std::fmod(d, total);
        return d < 0 ? d + total : d;
    }
    return std::clamp(d, 0.0f, total);
}

// Reads the table as it stands, so callers must have gone through length() first.
Vec3 SplinePath::sampleAt(float d) const {
    if (table_.empty()) return transform().position();
    // Finds the first entry beyond d, which also steps over samples with equal distances. With
    // distances 0, 2 and 5, d 3 falls a third of the way between the last two.
    auto it = std::upper_bound(along_.begin(), along_.end(), d);
    if (it == along_.begin()) return table_.front();
    if (it == along_.end()) return table_.back();
    const size_t i = static_cast<size_t>(it - along_.begin());
    const float seg = along_[i] - along_[i - 1];
    return seg > 0 ? table_[i - 1] + (table_[i] - table_[i - 1]) * ((d - along_[i - 1]) / seg) : table_[i];
}

Vec3 SplinePath::positionAtDistance(float distance) const {
    // isDegenerate() must come first: it may rebuild the table and clear warned_, so a curve that
    // has just changed is reported in this call.
    if (isDegenerate() && !warned_) {
        warned_ = true;
        Log::warning("SplinePath '" + name() + "': the curve has " +
                     (pointCount() < 2 ? std::string("fewer than two points") : std::string("no length")));
    }
    return sampleAt(wrapDistance(distance));
}

Vec3 SplinePath::positionAtFraction(float fraction) const {
    if (!std::isfinite(fraction)) fraction = 0;
    if (!closed) fraction = clamp01(fraction);
    return positionAtDistance(fraction * length());
}

Vec3 SplinePath::tangentAtFraction(float fraction) const {
    const float total = length();
    if (!(total > 1e-6f)) return {};
    const float d = wrapDistance((closed ? fraction : clamp01(fraction)) * total);
    // The direction comes from two samples, each up to h away: 0.004 for a length of 4, capped at
    // 0.01 for long curves.
    const float h = std::min(total * 1e-3f, 0.01f);
    // An open curve uses a one-sided difference at its ends, while a closed one reaches across the
    // seam.
    const float a = closed ? d - h : std::max(0.0f, d - h), b = closed ? d + h : std::min(total, d + h);
    return (sampleAt(wrapDistance(b)) - sampleAt(wrapDistance(a))).normalized();
}

}  // namespace engine
