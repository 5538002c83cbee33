/*
 * Turns sprites, lines, text and free geometry into SDL draw calls, choosing the cheapest form
 * that fits. The draw methods build vertices_ and indices_ and pass them to submit, which splits
 * quad lists; each piece is then drawn as a fill or a pixel copy when it is an upright quad of one
 * colour, and as triangles otherwise. A background fill can be held back and dropped when an
 * opaque quad covers it, so the drawing paths here settle it before they draw. In planning mode
 * the same geometry yields a list of wanted raster sizes and draws nothing. begin or beginPlan
 * resets this state for a new pass.
 */
#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/soft_triangles.h"
#include "engine/render/span_raster.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

SDL_Color toSdlColor(Color c) {
    // Clamped before scaling, so values outside 0..1 do not wrap around in a byte: 0.5 gives 128,
    // 1.7 gives 255.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Two triangles sharing the diagonal from corner 0 to corner 2. isQuad compares against exactly
// this order, so quads meant for the copy path must use it.
constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, int screenWidth, int screenHeight)
    : renderer_(renderer), width_(screenWidth), height_(screenHeight) {}

void DrawContext::begin(SDL_Renderer* renderer, int screenWidth, int screenHeight, uint64_t frame,
                        SDL_Surface* softTarget) {
    softTarget_ = softTarget;
    SDL_RendererInfo info{};
    // A null renderer, as in planning, leaves this false.
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    renderer_ = renderer;
    width_ = screenWidth;
    height_ = screenHeight;
    camera_ = nullptr;
    planeZ_ = 0;
    frame_ = frame;
    // A fill still waiting from the previous pass is discarded, not drawn.
    pendingFill_.reset();
    plan_ = nullptr;
}

void DrawContext::beginPlan(int screenWidth, int screenHeight, std::vector<RasterWish>* wishes) {
    begin(nullptr, screenWidth, screenHeight);
    // Set after begin(), which clears it.
    plan_ = wishes;
}

void DrawContext::fillLater(SDL_Rect pixels, Color color) {
    // One fill can wait at a time, so an earlier one is drawn first to keep the order.
    flushFill();
    const SDL_Color c = toSdlColor(color);
    // Alpha is forced to 255: the held rectangle replaces what is below it, whatever alpha the
    // colour carries.
    pendingFill_ = PendingFill{pixels, {c.r, c.g, c.b, 255}};
}

void DrawContext::flushFill() {
    if (!pendingFill_ || !renderer_) return;
    // Copied out because the reset destroys the held value. Without a renderer the function has
    // already returned and the fill stays pending.
    const PendingFill f = *pendingFill_;
    pendingFill_.reset();
    fillRect(f.rect, f.color);
}

void DrawContext::setCamera(const Camera* cam) { camera_ = cam; }

Vec2 DrawContext::worldToScreen(Vec2 world) const {
    // Without a camera, coordinates pass through unchanged, which matches the scale of 1 that
    // pixelsPerUnit reports.
    if (!camera_) return world;
    return camera_->worldToScreenPoint({world.x, world.y, planeZ_}).xy();
}

float DrawContext::pixelsPerUnit() const {
    if (!camera_) return 1;
    Vec3 c = camera_->transform().position();
    // Measured by projecting two points one world unit apart in y, so it follows whatever
    // projection the camera uses at the current plane.
    return Vec2::distance(worldToScreen({c.x, c.y}), worldToScreen({c.x, c.y + 1}));
}

namespace {

// Where the quad in `v` (kQuad order) lies when it is upright: its pixel box and the texture
// coordinates at its left, right, top and bottom edges (SDL's, v down). Nothing when it is turned
// or its texture coordinates do not run straight along its edges.
struct UprightQuad {
    float minX, minY, maxX, maxY;
    float uLeft, uRight, vTop, vBottom;
};

std::optional<UprightQuad> uprightQuad(const std::vector<SDL_Vertex>& v) {
    constexpr float kPixelSlack = 0.01f, kUvSlack = 1e-4f;
    // -1 marks a texture edge that has no value yet; the box has to be complete before corners can
    // be matched to its sides.
    UprightQuad q{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y, -1, -1, -1, -1};
    for (const SDL_Vertex& p : v) {
        q.minX = std::min(q.minX, p.position.x), q.maxX = std::max(q.maxX, p.position.x);
        q.minY = std::min(q.minY, p.position.y), q.maxY = std::max(q.maxY, p.position.y);
    }
    auto near = [](float a, float b, float slack) { return std::fabs(a - b) < slack; };
    // Each edge's coordinate, taken from the first corner on it and checked against the others.
    auto edge = [&](float& slot, float value) {
        if (slot < 0) slot = value;
        // Coordinates outside 0..1 are refused as well, since a copy takes one rectangle out of
        // one picture and cannot repeat it.
        return near(slot, value, kUvSlack) && value > -kUvSlack && value < 1 + kUvSlack;
    };
    int cornersSeen = 0;
    for (const SDL_Vertex& p : v) {
        const bool right = near(p.position.x, q.maxX, kPixelSlack),
                   bottom = near(p.position.y, q.maxY, kPixelSlack);
        if (!right && !near(p.position.x, q.minX, kPixelSlack)) return std::nullopt;
        if (!bottom && !near(p.position.y, q.minY, kPixelSlack)) return std::nullopt;
        // One bit per corner, numbered right * 2 + bottom. All four give 15; a folded or collapsed
        // quad leaves a bit unset and is refused below.
        cornersSeen |= 1 << (right * 2 + bottom);
        if (!edge(right ? q.uRight : q.uLeft, p.tex_coord.x) ||
            !edge(bottom ? q.vBottom : q.vTop, p.tex_coord.y))
            return std::nullopt;
    }
    // The smallest accepted texture span also protects copyPlan, which divides by it.
    if (cornersSeen != 15 || std::fabs(q.uRight - q.uLeft) < 1e-3f || std::fabs(q.vBottom - q.vTop) < 1e-3f)
        return std::nullopt;
    return q;
}

// The part of a texture an upright quad shows: a raster size for the whole texture at the quad's
// scale (from its exact size, so tiles of one sprite share it) and the source rectangle within that
// raster (mirrored as the quad runs). Rounding the quad to pixels can make it a pixel wider or
// taller than that rectangle; the edge is then repeated rather than the picture scaled.
struct CopyPlan {
    // Size of the whole texture's raster, not of the part shown.
    int rasterW, rasterH;
    bool flipX, flipY;
    SDL_Rect src;
};

std::optional<CopyPlan> copyPlan(const UprightQuad& q, SDL_Rect dst) {
    const float du = std::fabs(q.uRight - q.uLeft), dv = std::fabs(q.vBottom - q.vTop);
    // A quad 64 pixels wide showing u from 0.25 to 0.5 needs a raster 64 / 0.25 = 256 wide, and
    // its source starts at 0.25 * 256 = 64.
    CopyPlan p{static_cast<int>(std::lround((q.maxX - q.minX) / du)),
               static_cast<int>(std::lround((q.maxY - q.minY) / dv)),
               q.uLeft > q.uRight,
               q.vTop > q.vBottom,
               {}};
    if (p.rasterW < 1 || p.rasterH < 1) return std::nullopt;
    // In a mirrored raster, texture coordinate u sits at (1 - u) of its width.
    const float left = p.flipX ? 1 - q.uLeft : q.uLeft, top = p.flipY ? 1 - q.vTop : q.vTop;
    const int w = std::min(dst.w, p.rasterW), h = std::min(dst.h, p.rasterH);
    // Clamped so that rounding cannot push the source rectangle past the raster's edge.
    p.src = {std::clamp(static_cast<int>(std::lround(left * p.rasterW)), 0, p.rasterW - w),
             std::clamp(static_cast<int>(std::lround(top * p.rasterH)), 0, p.rasterH - h), w, h};
    // A larger gap than repeated edge pixels should fill: the caller falls back to triangles.
    if (dst.w - w > 2 || dst.h - h > 2) return std::nullopt;
    return p;
}

// Copies `src` to the top left of `dst`, repeating its last column and row over what `dst` has
// beyond it (at most a pixel or two from rounding).
template <class Blit>
void copyWithEdges(SDL_Rect src, SDL_Rect dst, Blit&& blit) {
    // For a 10 x 10 source and an 11 x 10 target, the picture lands first and then column 9 is
    // copied once more at column 10.
    blit(src, SDL_Rect{dst.x, dst.y, src.w, src.h});
    for (int x = src.w; x < dst.w; ++x)
        blit(SDL_Rect{src.x + src.w - 1, src.y, 1, src.h}, SDL_Rect{dst.x + x, dst.y, 1, src.h});
    for (int y = src.h; y < dst.h; ++y) {
        blit(SDL_Rect{src.x, src.y + src.h - 1, src.w, 1}, SDL_Rect{dst.x, dst.y + y, src.w, 1});
        // The corner beyond both edges repeats the last pixel of the last row.
        for (int x = src.w; x < dst.w; ++x)
            blit(SDL_Rect{src.x + src.w - 1, src.y + src.h - 1, 1, 1}, SDL_Rect{dst.x + x, dst.y + y, 1, 1});
    }
}

// `r`, a part of a raster of rw x rh, as the same part of one of nw x nh.
SDL_Rect scaledRect(SDL_Rect r, int rw, int rh, int nw, int nh) {
    auto at = [](int v, int from, int to) {
        // The product is formed in double, so a large coordinate times a large size does not
        // overflow int.
        return static_cast<int>(std::lround(static_cast<double>(v) * to / from));
    };
    const int x0 = at(r.x, rw, nw), y0 = at(r.y, rh, nh);
    // Both edges are rounded and the size is their difference, so parts that touch in one raster
    // still touch in the other. A part that shrinks to nothing keeps one pixel.
    return {x0, y0, std::max(1, at(r.x + r.w, rw, nw) - x0), std::max(1, at(r.y + r.h, rh, nh) - y0)};
}

// A copy takes a single tint for the whole picture, so a quad with a colour gradient has to go
// through triangles.
bool sameColour(const std::vector<SDL_Vertex>& v) {
    for (const SDL_Vertex& p : v)
        if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
            p.color.a != v[0].color.a)
            return false;
    return true;
}

bool isQuad(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    return v.size() == 4 && std::equal(idx.begin(), idx.end(), kQuad.begin(), kQuad.end());
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    // Shared edges count as contained; a fill of exactly the same rectangle is covered.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// True means the quad is dealt with, even if there was nothing to draw. False means nothing has
// been drawn and the held fill is untouched, so the caller can still draw the same vertices as
// triangles.
bool DrawContext::submitAsCopy(Texture* texture) {
    if (!isQuad(vertices_, indices_) || !sameColour(vertices_)) return false;
    const std::optional<UprightQuad> q = uprightQuad(vertices_);
    if (!q) return false;
    // Edges are rounded, not sizes, so neighbouring quads that share an edge at 20.6 both use 21
    // and leave no gap or overlap.
    const int x0 = static_cast<int>(std::lround(q->minX)), x1 = static_cast<int>(std::lround(q->maxX));
    const int y0 = static_cast<int>(std::lround(q->minY)), y1 = static_cast<int>(std::lround(q->maxY));
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return true;  // nothing to cover
    SDL_Color c = vertices_[0].color;
    if (!texture || (texture->width() == 1 && texture->height() == 1)) {
        if (texture) {  // a flat picture: its one pixel tints the fill
            const Color p = texture->getPixel(0, 0);
            c = toSdlColor(
                Color{c.r / 255.0f * p.r, c.g / 255.0f * p.g, c.b / 255.0f * p.b, c.a / 255.0f * p.a});
        }
        // The held fill would be painted over completely, so it is dropped. A translucent quad
        // needs it underneath, and flushFill draws it first.
        if (c.a == 255 && pendingFill_ && contains(dst, pendingFill_->rect)) pendingFill_.reset();
        flushFill();
        fillRect(dst, c);
        return true;
    }
    const std::optional<CopyPlan> plan = copyPlan(*q, dst);
    if (!plan) return false;
    bool opaque = false;
    // Runs once a raster or texture is in hand and its opacity is known. A tint with alpha below
    // 255 makes even an opaque picture translucent, so the held fill must then stay.
    auto coverAndFlush = [&] {
        opaque = opaque && c.a == 255;
        if (opaque && pendingFill_ && contains(dst, pendingFill_->rect)) pendingFill_.reset();
        flushFill();
    };
    // With a target surface at hand, pixels are written straight into it; when no raster is
    // available, the renderer path below takes over.
    if (softTarget_) {
        const SpanRaster* raster =
            texture->softRasterAt(plan->rasterW, plan->rasterH, plan->flipX, plan->flipY, frame_);
        // Given in the planned raster's pixels, so it has to be converted when a raster of another
        // size stands in.
        SDL_Rect from = plan->src;
        if (!raster) {  // its size is changing (a zoom): scaled from a raster it has
            raster =
                texture->scaledSoftRaster(plan->rasterW, plan->rasterH, plan->flipX, plan->flipY, frame_);
            if (raster)
                from = scaledRect(plan->src, plan->rasterW, plan->rasterH, raster->width(), raster->height());
        }
        if (raster) {
            opaque = raster->opaque();
            coverAndFlush();
            blitSoft(*raster, from, dst, c,
                     raster->width() != plan->rasterW || raster->height() != plan->rasterH);
            return true;
        }
    }
    SDL_Texture* tex = texture->deviceTextureAt(renderer_, plan->rasterW, plan->rasterH, plan->flipX,
                                                plan->flipY, frame_, opaque);
    if (!tex) return false;
    coverAndFlush();
    // Tint, alpha and blend mode stay with an SDL texture, so each copy sets all three anew.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    copyWithEdges(plan->src, dst,
                  [&](SDL_Rect from, SDL_Rect to) { SDL_RenderCopy(renderer_, tex, &from, &to); });
    return true;
}

// Follows the tests and rounding of submitAsCopy, so the sizes listed here are those the real
// drawing asks for. Flat 1 x 1 pictures are left out because they are drawn as fills and need no
// raster.
void DrawContext::planCopy(Texture* texture) {
    if (!texture || (texture->width() == 1 && texture->height() == 1)) return;
    if (!isQuad(vertices_, indices_) || !sameColour(vertices_)) return;
    const std::optional<UprightQuad> q = uprightQuad(vertices_);
    if (!q) return;
    const int x0 = static_cast<int>(std::lround(q->minX)), x1 = static_cast<int>(std::lround(q->maxX));
    const int y0 = static_cast<int>(std::lround(q->minY)), y1 = static_cast<int>(std::lround(q->maxY));
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // Quads wholly outside the screen would ask for rasters that nobody sees.
    if (dst.w <= 0 || dst.h <= 0 || dst.x >= width_ || dst.y >= height_ || dst.x + dst.w <= 0 ||
        dst.y + dst.h <= 0)
        return;
    if (const std::optional<CopyPlan> p = copyPlan(*q, dst))
        plan_->push_back({texture, p->rasterW, p->rasterH, p->flipX, p->flipY});
}

void DrawContext::fillRect(SDL_Rect r, SDL_Color c) {
    // Opaque fills need no blending (a blended fill costs several times a plain one).
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    // Leaves the renderer blending, whichever mode the fill used.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Writes to the surface behind the renderer's back, hence the flush first: commands still queued
// would otherwise land on top of these pixels later. With `scaled`, source and target sizes may
// differ freely and the raster does the scaling; without it, pixels go one to one with repeated
// edges.
void DrawContext::blitSoft(const SpanRaster& raster, SDL_Rect src, SDL_Rect dst, SDL_Color c, bool scaled) {
    SDL_RenderFlush(renderer_);  // what the renderer queued lands first
    // Direct writes bypass the renderer's clipping, so its clip rectangle is fetched and passed
    // along; the whole surface is the default.
    SDL_Rect clip{0, 0, softTarget_->w, softTarget_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    if (scaled)
        raster.blit(src, dst, softTarget_, clip, c);
    else
        copyWithEdges(src, dst,
                      [&](SDL_Rect from, SDL_Rect to) { raster.blit(from, to, softTarget_, clip, c); });
}

SDL_Texture* DrawContext::deviceFor(Texture* texture) {
    SDL_Texture* t = nullptr;
    if (isQuad(vertices_, indices_)) {
        // A turned quad of the whole texture: a raster at its drawn size, once it holds still.
        auto edge = [&](int a, int b) {
            const float dx = vertices_[b].position.x - vertices_[a].position.x;
            const float dy = vertices_[b].position.y - vertices_[a].position.y;
            // The length along the side, not the bounding box, so turning a sprite does not change
            // the size: a side running 30 across and 40 down measures 50.
            return static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
        };
        const int w = edge(0, 1), h = edge(1, 2);
        bool opaque = false;
        // Corner 0 must be the picture's bottom left and corner 2 its top right. A mirrored or
        // partial quad fails this and takes the scaled texture below.
        const bool wholeTexture = vertices_[0].tex_coord.x == 0 && vertices_[0].tex_coord.y == 1 &&
                                  vertices_[2].tex_coord.x == 1 && vertices_[2].tex_coord.y == 0;
        if (wholeTexture) t = texture->deviceTextureAt(renderer_, w, h, false, false, frame_, opaque);
        if (!t) t = texture->scaledDeviceTexture(renderer_, w, h, frame_);
    } else {
        // Free geometry has no single drawn size, so the texture's own size is asked for.
        t = texture->scaledDeviceTexture(renderer_, texture->width(), texture->height(), frame_);
    }
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Drawn scaled while its size changes (a zoom): software filtering would cost a whole frame.
    if (software_) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// True for two or more quads with four vertices each and indices in kQuad order: the second quad
// must read 4, 5, 6, 4, 6, 7. A single quad is left to isQuad.
bool isQuadList(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.size() < 8 || v.size() % 4 != 0 || idx.size() != v.size() / 4 * 6) return false;
    for (size_t i = 0; i < idx.size(); ++i)
        if (idx[i] != static_cast<int>(i / 6 * 4) + kQuad[i % 6]) return false;
    return true;
}

void DrawContext::submit(Texture* texture) {
    if (isQuadList(vertices_, indices_)) {  // tiles and slices: one quad at a time
        std::vector<SDL_Vertex> all;
        // Moved out first, because vertices_ is refilled with one quad at a time for the calls
        // below.
        all.swap(vertices_);
        for (size_t q = 0; q < all.size(); q += 4) {
            vertices_.assign(all.begin() + static_cast<long>(q), all.begin() + static_cast<long>(q) + 4);
            // Afresh for each quad: fitting a quad to the target rewrites the indices.
            indices_.assign(kQuad.begin(), kQuad.end());
            submitQuadOrTriangles(texture);
        }
        return;
    }
    submitQuadOrTriangles(texture);
}

void DrawContext::submitQuadOrTriangles(Texture* texture) {
    // Tested before anything else: planning has no renderer to draw with.
    if (plan_) {
        planCopy(texture);
        return;
    }
    if (submitAsCopy(texture)) return;
    // The copy path declined without touching the held fill, and triangles may leave parts of it
    // visible, so it goes down first.
    flushFill();
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = deviceFor(texture);
        if (!tex) return;  // an image that failed to load draws nothing
    }
    if (software_) {
        // Untextured geometry counts as a texture of 1 x 1.
        int texW = 1, texH = 1;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        float scaleX = 1, scaleY = 1;  // a scaled renderer multiplies the pixel areas it works with
        SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
        // A scale of 2 x 2 gives 4; the floor of 1 keeps a reduced scale from lowering the figure.
        const float areaScale = std::max(1.0f, std::ceil(scaleX * scaleY));
        SoftTriangles::fit(vertices_, indices_, {0, 0, width_, height_},
                           static_cast<int>(std::max(texW, texH) * areaScale));
    }
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void DrawContext::drawSprite(Texture* texture, const std::array<Vec2, 4>& corners, Rect uv, Color color,
                             bool flipX, bool flipY) {
    if (!camera_) return;
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    // Mirroring swaps texture coordinates and leaves the corners alone, so the vertex order still
    // matches kQuad and the copy path recognises the mirroring from left and right running
    // backwards.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners are expected in this order: bottom left, bottom right, top right, top left in
    // texture terms. The 1 - y below turns v upside down, because SDL counts it from the top.
    const std::array<Vec2, 4> uvs{Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
    const SDL_Color col = toSdlColor(color);
    vertices_.clear();
    indices_.assign(kQuad.begin(), kQuad.end());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({toSdl(worldToScreen(corners[i])), col, {uvs[i].x, 1 - uvs[i].y}});
    submit(texture);
}

void DrawContext::drawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                               Texture* texture) {
    if (!camera_ || vertices.empty() || indices.empty()) return;
    vertices_.clear();
    for (const DrawVertex& v : vertices)
        vertices_.push_back({toSdl(worldToScreen(v.position)), toSdlColor(v.color), {v.uv.x, 1 - v.uv.y}});
    indices_.assign(indices.begin(), indices.end());
    // One index out of range drops the whole draw, before SDL can read past the vertices.
    for (int i : indices_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) return;
    submit(texture);
}

void DrawContext::drawLine(std::span<const Vec2> points, float width, Color color, bool loop) {
    if (!camera_ || width <= 0) return;
    // Drop repeated points: they have no direction.
    offsets_.clear();
    // offsets_ holds the cleaned points from here on. Points closer than 1e-6 units to the last
    // one kept are skipped.
    for (Vec2 p : points)
        if (offsets_.empty() || (p - offsets_.back()).sqrLength() > 1e-12f) offsets_.push_back(p);
    if (loop && offsets_.size() > 2 && (offsets_.front() - offsets_.back()).sqrLength() <= 1e-12f)
        offsets_.pop_back();
    const size_t n = offsets_.size();
    if (n < 2) return;
    // Two points cannot enclose anything, so a loop of two is drawn as a plain open line.
    loop = loop && n > 2;
    const float half = width * 0.5f;
    auto normalOf = [&](size_t a, size_t b) {
        Vec2 d = (offsets_[b] - offsets_[a]).normalized();
        // The direction turned a quarter to the left: a segment along (1, 0) has the normal (0,
        // 1).
        return Vec2{-d.y, d.x};
    };
    const SDL_Color col = toSdlColor(color);
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < n; ++i) {
        // An open line has one neighbour at each end; in a loop, the indexes below wrap around,
        // and adding n before subtracting 1 keeps the unsigned value from going below zero.
        const bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
        Vec2 nPrev = hasPrev ? normalOf((i + n - 1) % n, i) : Vec2{};
        Vec2 nNext = hasNext ? normalOf(i, (i + 1) % n) : Vec2{};
        Vec2 offset;
        if (hasPrev && hasNext) {
            // At a joint the offset follows the bisector and is lengthened so both segments keep
            // their width. For a right angle cosHalf is 0.707, so the corner lies 1.41 half-widths
            // out. Below 0.34, nearly three half-widths, the next segment's normal is used as it
            // is.
            Vec2 m = (nPrev + nNext).normalized();
            float cosHalf = Vec2::dot(m, nNext);
            if (m.sqrLength() < 0.5f || cosHalf < 0.34f) m = nNext, cosHalf = 1;  // hairpin: no spike
            offset = m * (half / cosHalf);
        } else {
            offset = (hasPrev ? nPrev : nNext) * half;
        }
        const Vec2 p = offsets_[i];
        // Point i owns vertices 2i and 2i + 1, one on each side; the index arithmetic below
        // depends on this.
        vertices_.push_back({toSdl(worldToScreen(p + offset)), col, {0, 0}});
        vertices_.push_back({toSdl(worldToScreen(p - offset)), col, {0, 0}});
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // The modulo joins the last segment of a loop to the start: with four points, segment 3
        // runs from vertex pair 6, 7 to pair 0, 1.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        // The first segment gives 0, 1, 3, 0, 3, 2. That is not the kQuad order, so lines go to
        // the triangle path.
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    submit(nullptr);
}

void DrawContext::drawRectScreen(Rect r, Color color) {
    // This method goes straight to SDL and not through submit, so it has to put the held fill down
    // itself.
    flushFill();
    const SDL_Color c = toSdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Input has y upwards and SDL downwards: on a 360 pixel high screen, a rectangle at y 10 with
    // height 20 starts at 360 - 30 = 330.
    SDL_FRect fr{r.x, static_cast<float>(height_) - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawContext::drawTextureScreen(Texture* texture, Rect r, Rect uv, Color color) {
    const std::array<DrawVertex, 4> quad{
        DrawVertex{{r.x, r.y}, color, {uv.x, uv.y}}, DrawVertex{{r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y}},
        DrawVertex{{r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y + uv.h}},
        DrawVertex{{r.x, r.y + r.h}, color, {uv.x, uv.y + uv.h}}};
    // The corners above are listed in kQuad order, so an upright picture can take the copy path.
    drawGeometryScreen(quad, kQuad, texture);
}

void DrawContext::drawGeometryScreen(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                     Texture* texture) {
    // Works without a camera, as positions are already screen pixels; otherwise it keeps the same
    // index rule as drawGeometry.
    if (vertices.empty() || indices.empty()) return;
    vertices_.clear();
    for (const DrawVertex& v : vertices)
        vertices_.push_back({toSdl(v.position), toSdlColor(v.color), {v.uv.x, 1 - v.uv.y}});
    indices_.assign(indices.begin(), indices.end());
    for (int i : indices_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) return;
    submit(texture);
}

void DrawContext::drawTextScreen(std::string_view utf8, Vec2 pos, float px, Color color, Vec2 anchor) {
    // The shared pointer held here keeps the texture alive until the draw call returns.
    std::shared_ptr<Texture> t = Text::render(utf8, static_cast<int>(std::lround(px)));
    if (!t) return;
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // The anchor is a fraction of the text's size: with {0.5, 0.5}, a 100 x 20 text at (200, 50)
    // starts at (150, 40) and is centred on the point.
    drawTextureScreen(t.get(), {pos.x - anchor.x * w, pos.y - anchor.y * h, w, h}, {0, 0, 1, 1}, color);
}

}  // namespace engine
