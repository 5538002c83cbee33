/*
 * Registers the path component and turns its listed points, or else its child objects, into world
 * points. The other queries build on worldPoints(), which makes a fresh list at each call, so
 * moved objects and edited points show at once. Code that loops over a path should fetch that list
 * once instead of calling count() and worldPoint() per index.
 */
#include "engine/render/paths/point_path.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"

namespace engine {

namespace {
const Registrar<PointPath> reg("PointPath", [](auto& t) {
    t.field("pathName", &PointPath::pathName).field("points", &PointPath::points);
});
}  // namespace

PointPath* PointPath::find(std::string_view name) {
    for (PointPath* p : FindObjectsOfType<PointPath>(false))
        if (p->effectiveName() == name) return p;
    return nullptr;
}

std::vector<Vec3> PointPath::worldPoints() const {
    std::vector<Vec3> out;
    if (!points.empty()) {
        const Mat4& m = transform().localToWorld();
        for (const Vec3& p : points) out.push_back(m.point(p));
        return out;
    }
    // Children about to be destroyed are left out, so the indices of those after them shift down.
    for (auto& child : gameObject().children())
        if (!child->isPendingDestroy()) out.push_back(child->transform().position());
    return out;
}

int PointPath::count() const { return static_cast<int>(worldPoints().size()); }

std::optional<Vec3> PointPath::worldPoint(int index) const {
    const std::vector<Vec3> w = worldPoints();
    if (index < 0 || index >= static_cast<int>(w.size())) return std::nullopt;
    return w[static_cast<size_t>(index)];
}

float PointPath::length() const { return PathMath::length(worldPoints()); }

PathProblem PointPath::problem() const { return PathMath::problemOf(worldPoints()); }

std::optional<Vec3> PointPath::pointAtFraction(float fraction) const {
    const std::vector<Vec3> w = worldPoints();
    auto p = PathMath::pointAtFraction(w, fraction);
    // warned_ is not reset here, so a path that is repaired and later breaks again stays silent.
    if (!p && !warned_) {
        warned_ = true;
        Log::warning("PointPath '" + effectiveName() + "': " + pathProblemText(PathMath::problemOf(w)));
    }
    return p;
}

}  // namespace engine
