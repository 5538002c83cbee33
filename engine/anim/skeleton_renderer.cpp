/*
 * Turns the posed skeleton into textured quads and draws them, keeping the quads between calls.
 * Bounds, quad access and drawing all go through pose(), which rebuilds only when the skeleton
 * data or the animation's pose version differs from the last build. The component's colour is read
 * in draw and is not part of the kept quads. The quads hold raw texture pointers, which stay valid
 * because textures_ owns a share of each.
 */
#include "engine/anim/skeleton_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/data/registry.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
const Registrar<SkeletonRenderer> g_reg("SkeletonRenderer", [](auto& t) { t.template base<Renderer>(); });
}  // namespace

Texture* SkeletonRenderer::texture(const SkeletonData& data, int piece) const {
    if (textures_.size() != data.pieces.size()) textures_.assign(data.pieces.size(), nullptr);
    std::shared_ptr<Texture>& t = textures_[piece];
    // Loaded on first use; a null result is not remembered as a failure, so the next rebuild that
    // shows the piece asks again.
    if (!t) t = Textures::get(data.pieces[piece].sprite);
    return t.get();
}

bool SkeletonRenderer::pose() const {
    const SkeletonAnimation* skel = getComponent<SkeletonAnimation>();
    const SkeletonData* data = skel ? skel->data() : nullptr;
    if (!data) {
        quads_.clear();
        // Forgetting the data forces a rebuild when the same data comes back.
        posedData_ = nullptr;
        return false;
    }
    if (data == posedData_ && skel->poseVersion() == posedVersion_) return !quads_.empty();
    // texture() compares only sizes, so another skeleton with the same number of pieces would
    // otherwise get this one's textures.
    if (data != posedData_) textures_.clear();
    posedData_ = data;
    posedVersion_ = skel->poseVersion();
    poseSkeleton(*data, skel->state(), pose_);

    quads_.clear();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < data->slots.size(); ++i) {
        const SlotPose& slot = pose_.slots[i];
        if (slot.piece < 0 || slot.color.a <= 0) continue;
        const SkeletonPiece& piece = data->pieces[slot.piece];
        Texture* tex = texture(*data, slot.piece);
        if (!tex) continue;
        // Size and texture coordinates: the whole sprite, or the region cut from it (SVG px, y down).
        Vec2 full = tex->size();
        Vec2 size = full;
        Rect uv{0, 0, 1, 1};
        if (piece.region && full.x > 0 && full.y > 0) {
            const Rect& r = *piece.region;
            const float w = full.x * kPixelsPerUnit, h = full.y * kPixelsPerUnit;
            size = {r.w / kPixelsPerUnit, r.h / kPixelsPerUnit};
            // Region y runs down and texture v runs up: in a 200 px high sprite, a region at y 20
            // and 50 high gets v 0.65 and height 0.25.
            uv = {r.x / w, 1 - (r.y + r.h) / h, r.w / w, r.h / h};
        }
        const Affine2 m =
            pose_.world[data->slots[i].bone] * Affine2::place(piece.position, piece.rotation, piece.scale);
        const float hx = size.x / 2, hy = size.y / 2;
        Quad q{tex,
               {m.apply({-hx, -hy}), m.apply({hx, -hy}), m.apply({hx, hy}), m.apply({-hx, hy})},
               uv,
               slot.color};
        for (Vec2 c : q.corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        quads_.push_back(q);
    }
    // Without quads the limits are still infinite, so a default rectangle stands in.
    localBounds_ = quads_.empty() ? Rect{} : Rect{minX, minY, maxX - minX, maxY - minY};
    return !quads_.empty();
}

const std::vector<SkeletonRenderer::Quad>& SkeletonRenderer::quads() const {
    pose();
    return quads_;
}

Rect SkeletonRenderer::worldBounds() const {
    if (!pose()) return {};
    const Mat4& m = transform().localToWorld();
    const Rect& l = localBounds_;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // Rotation or mirroring can make any corner the outermost, so all four are mapped; a 1 by 1
    // box turned 45 degrees yields about 1.41 by 1.41.
    for (Vec2 c : {Vec2{l.x, l.y}, Vec2{l.x + l.w, l.y}, Vec2{l.x + l.w, l.y + l.h}, Vec2{l.x, l.y + l.h}}) {
        Vec3 w = m.point(Vec3{c.x, c.y, 0});
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SkeletonRenderer::readyToPlan() {
    SkeletonAnimation* skel = getComponent<SkeletonAnimation>();
    return skel && skel->startFromFields();
}

void SkeletonRenderer::draw(DrawContext& ctx) {
    if (!pose()) return;
    // Not null here: pose() returns true only after finding this component.
    const SkeletonAnimation* skel = getComponent<SkeletonAnimation>();
    const Color tint = skel->color;
    if (tint.a <= 0) return;
    const Mat4& m = transform().localToWorld();
    for (const Quad& q : quads_) {
        const Color c{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a};
        std::array<Vec2, 4> world;
        for (int i = 0; i < 4; ++i) world[i] = m.point(Vec3{q.corners[i].x, q.corners[i].y, 0}).xy();
        ctx.drawSprite(q.texture, world, q.uv, c);
    }
}

}  // namespace engine
