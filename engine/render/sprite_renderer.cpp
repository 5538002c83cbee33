/*
 * Turns a sprite, a draw mode and a transform into textured quads. texture() picks the source,
 * localBounds() makes a rectangle centred on the pivot from it, and worldBounds() and draw() both
 * carry that rectangle through the object's matrix, so the visibility test and the picture agree.
 * Simple mode sends one quad, while the other modes gather theirs into shared buffers and send
 * them in one call. The file texture and the world bounds are cached and renewed when their inputs
 * change.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/paths.h"
#include "engine/data/registry.h"
#include "engine/render/draw_context.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

const Registrar<SpriteRenderer> reg("SpriteRenderer", [](auto& t) {
    t.template base<Renderer>();
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("border", &SpriteRenderer::border);
});

// A sprite path names a file under the assets folder.
const struct SpriteKindRegistration {
    SpriteKindRegistration() {
        AssetCatalog::registerKind(SpriteKind::kind, [](const std::string& path) {
            return !path.empty() && Paths::fileExists(Textures::resolve(path));
        });
    }
} spriteKindRegistration;

constexpr int kMaxTiles = 4096;

}  // namespace

void SpriteRenderer::setSprite(const std::string& path) {
    sprite.path = path;
    // A path outranks the runtime texture in texture(), so this one would only be kept alive for
    // nothing. An empty path leaves the renderer with no texture.
    runtimeTexture_.reset();
}

void SpriteRenderer::setTexture(std::shared_ptr<Texture> texture) {
    // Needed because texture() looks at the runtime texture only while the path is empty.
    sprite.path.clear();
    runtimeTexture_ = std::move(texture);
}

Texture* SpriteRenderer::texture() const {
    if (sprite.path.empty()) return runtimeTexture_.get();
    // Compares paths instead of relying on setSprite(), since the sprite field can also be written
    // directly. Whatever the lookup returned is kept, null included, until the path changes.
    if (sprite.path != resolvedPath_) {
        resolvedPath_ = sprite.path;
        fileTexture_ = Textures::get(sprite.path);
    }
    return fileTexture_.get();
}

Vec2 SpriteRenderer::spriteSize() const {
    Texture* t = texture();
    return t ? t->size() : Vec2{};
}

Rect SpriteRenderer::localBounds() const {
    Vec2 s = drawMode == SpriteDrawMode::Simple ? spriteSize() : (texture() ? size : Vec2{});
    // A negative size covers the same area: -2 x 3 gives {-1, -1.5, 2, 3}.
    s = {std::fabs(s.x), std::fabs(s.y)};
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Rect SpriteRenderer::worldBounds() const {
    const Rect l = localBounds();
    if (l.w <= 0 && l.h <= 0) return {};
    const uint64_t version = transform().version();
    // Both keys are needed: moving the object changes the version, while a new sprite or size
    // changes only the local rectangle.
    if (version == boundsVersion_ && l.x == boundsLocal_.x && l.y == boundsLocal_.y &&
        l.w == boundsLocal_.w && l.h == boundsLocal_.h)
        return boundsWorld_;
    const Mat4& m = transform().localToWorld();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // All four corners count, because under rotation any of them can be the extreme: a unit square
    // turned 45 degrees needs a box about 1.41 wide.
    for (Vec2 c : {Vec2{l.x, l.y}, Vec2{l.x + l.w, l.y}, Vec2{l.x + l.w, l.y + l.h}, Vec2{l.x, l.y + l.h}}) {
        Vec3 w = m.point({c.x, c.y, 0});
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    boundsVersion_ = version;
    boundsLocal_ = l;
    boundsWorld_ = {minX, minY, maxX - minX, maxY - minY};
    return boundsWorld_;
}

void SpriteRenderer::draw(DrawContext& ctx) {
    Texture* tex = texture();
    if (!tex || color.a <= 0) return;
    const Mat4& m = transform().localToWorld();
    const Rect l = localBounds();
    // Flips mirror about the pivot (the centre), so they can be applied to local positions.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    auto world = [&](float x, float y) { return m.point({x * fx, y * fy, 0}).xy(); };

    if (drawMode == SpriteDrawMode::Simple) {
        ctx.drawSprite(
            tex, {world(l.x, l.y), world(l.x + l.w, l.y), world(l.x + l.w, l.y + l.h), world(l.x, l.y + l.h)},
            {0, 0, 1, 1}, color);
        return;
    }

    // Shared by all sprite renderers to reuse their capacity, so draw() must not run on two
    // threads at once.
    static std::vector<DrawVertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        const int base = static_cast<int>(verts.size());
        verts.push_back({world(x0, y0), color, {u0, v0}});
        verts.push_back({world(x1, y0), color, {u1, v0}});
        verts.push_back({world(x1, y1), color, {u1, v1}});
        verts.push_back({world(x0, y1), color, {u0, v1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };

    if (drawMode == SpriteDrawMode::Sliced) {
        const float ppu = tex->pixelsPerUnit();
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Borders in world units, shrunk together when the drawn size is smaller than both.
        float bl = border.x / ppu, bb = border.y / ppu, br = border.z / ppu, bt = border.w / ppu;
        // With width 1 and borders 1.5 and 0.5, k is 0.5 and they become 0.75 and 0.25; the middle
        // column then has no width and is skipped below.
        if (bl + br > l.w && bl + br > 0) {
            const float k = l.w / (bl + br);
            bl *= k, br *= k;
        }
        if (bb + bt > l.h && bb + bt > 0) {
            const float k = l.h / (bb + bt);
            bb *= k, bt *= k;
        }
        const float xs[4] = {l.x, l.x + bl, l.x + l.w - br, l.x + l.w};
        const float ys[4] = {l.y, l.y + bb, l.y + l.h - bt, l.y + l.h};
        // Taken from the unshrunk borders, so a shrunk corner is squeezed, not cropped. Borders of
        // 16 on a 64-pixel texture give 0, 0.25, 0.75, 1.
        const float us[4] = {0, border.x / tw, 1 - border.z / tw, 1};
        const float vs[4] = {0, border.y / th, 1 - border.w / th, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    } else {
        const Vec2 tile = tex->size();
        if (tile.x <= 0 || tile.y <= 0) return;
        // The small subtraction keeps rounding error from adding a sliver: 3.00001 tiles count as
        // 3, while 2.5 still count as 3.
        const int nx = static_cast<int>(std::ceil(l.w / tile.x - 1e-4f));
        const int ny = static_cast<int>(std::ceil(l.h / tile.y - 1e-4f));
        // 64 x 64 tiles are drawn; 65 x 64 exceed the limit and nothing is.
        if (nx <= 0 || ny <= 0 || static_cast<long>(nx) * ny > kMaxTiles) return;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const float x0 = l.x + i * tile.x, y0 = l.y + j * tile.y;
                const float x1 = std::min(x0 + tile.x, l.x + l.w), y1 = std::min(y0 + tile.y, l.y + l.h);
                // The last tile is cropped, not squeezed: at 2.5 tiles across, its u runs from 0
                // to 0.5.
                quad(x0, y0, x1, y1, 0, 0, (x1 - x0) / tile.x, (y1 - y0) / tile.y);
            }
    }
    ctx.drawGeometry(verts, idx, tex);
}

}  // namespace engine
