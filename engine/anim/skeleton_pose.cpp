#include "engine/anim/skeleton_pose.h"

#include <cmath>
#include <numbers>

namespace engine {

void posePlaceholder(const SkeletonData& data, const SkeletonState& state, Color tint,
                     std::vector<PosedShape>& out) {
    size_t count = 0;
    for (const PlaceholderPart& part : data.parts) {
        Vec2 offset;
        float angle = 0, sx = 1, sy = 1;
        bool visible = part.visible;
        for (int t = 0; t < state.trackCount(); ++t) {
            TrackEntryPtr e = state.current(t);
            if (!e) continue;
            const PartMotion* m = part.motionFor(e->animationName());
            if (!m) continue;
            double d = e->duration();
            double u = d > 0 ? e->animationTime() / d : 0;
            float wave = static_cast<float>(std::sin(2 * std::numbers::pi * m->cycles * u));
            offset += Vec2{m->shift * wave, m->bob * wave};
            angle += m->sway * wave + 360.0f * m->turns * static_cast<float>(u);
            sy *= 1 + m->squash * wave;
            sx *= 1 - 0.5f * m->squash * wave;
            if (m->visible) visible = *m->visible;
        }
        if (!visible) continue;
        for (const PlaceholderShape& shape : part.shapes) {
            if (count == out.size()) out.emplace_back();
            PosedShape& ps = out[count++];
            ps.outline.clear();
            for (Vec2 p : shape.outline) {
                Vec2 q = p - part.pivot;
                ps.outline.push_back(rotate(Vec2{q.x * sx, q.y * sy}, angle) + part.pivot + offset);
            }
            ps.color = {shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b,
                        shape.color.a * tint.a};
        }
    }
    out.resize(count);
}

}  // namespace engine
