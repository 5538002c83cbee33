#include "engine/render/draw_context.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

SDL_Color toSdlColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, int screenWidth, int screenHeight)
    : renderer_(renderer), width_(screenWidth), height_(screenHeight) {}

void DrawContext::begin(SDL_Renderer* renderer, int screenWidth, int screenHeight) {
    renderer_ = renderer;
    width_ = screenWidth;
    height_ = screenHeight;
    camera_ = nullptr;
    planeZ_ = 0;
}

void DrawContext::setCamera(const Camera* cam) { camera_ = cam; }

Vec2 DrawContext::worldToScreen(Vec2 world) const {
    if (!camera_) return world;
    return camera_->worldToScreenPoint({world.x, world.y, planeZ_}).xy();
}

float DrawContext::pixelsPerUnit() const {
    if (!camera_) return 1;
    Vec3 c = camera_->transform().position();
    return Vec2::distance(worldToScreen({c.x, c.y}), worldToScreen({c.x, c.y + 1}));
}

void DrawContext::submit(Texture* texture) {
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->deviceTexture(renderer_);
        if (!tex) return;  // an image that failed to load draws nothing
    }
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void DrawContext::drawSprite(Texture* texture, const std::array<Vec2, 4>& corners, Rect uv, Color color,
                             bool flipX, bool flipY) {
    if (!camera_) return;
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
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
    for (int i : indices_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) return;
    submit(texture);
}

void DrawContext::drawLine(std::span<const Vec2> points, float width, Color color, bool loop) {
    if (!camera_ || width <= 0) return;
    // Drop repeated points: they have no direction.
    offsets_.clear();
    for (Vec2 p : points)
        if (offsets_.empty() || (p - offsets_.back()).sqrLength() > 1e-12f) offsets_.push_back(p);
    if (loop && offsets_.size() > 2 && (offsets_.front() - offsets_.back()).sqrLength() <= 1e-12f) offsets_.pop_back();
    const size_t n = offsets_.size();
    if (n < 2) return;
    loop = loop && n > 2;
    const float half = width * 0.5f;
    auto normalOf = [&](size_t a, size_t b) {
        Vec2 d = (offsets_[b] - offsets_[a]).normalized();
        return Vec2{-d.y, d.x};
    };
    const SDL_Color col = toSdlColor(color);
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
        Vec2 nPrev = hasPrev ? normalOf((i + n - 1) % n, i) : Vec2{};
        Vec2 nNext = hasNext ? normalOf(i, (i + 1) % n) : Vec2{};
        Vec2 offset;
        if (hasPrev && hasNext) {
            Vec2 m = (nPrev + nNext).normalized();
            float cosHalf = Vec2::dot(m, nNext);
            if (m.sqrLength() < 0.5f || cosHalf < 0.34f) m = nNext, cosHalf = 1;  // hairpin: no spike
            offset = m * (half / cosHalf);
        } else {
            offset = (hasPrev ? nPrev : nNext) * half;
        }
        const Vec2 p = offsets_[i];
        vertices_.push_back({toSdl(worldToScreen(p + offset)), col, {0, 0}});
        vertices_.push_back({toSdl(worldToScreen(p - offset)), col, {0, 0}});
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    submit(nullptr);
}

void DrawContext::drawRectScreen(Rect r, Color color) {
    const SDL_Color c = toSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, static_cast<float>(height_) - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
}

void DrawContext::drawTextureScreen(Texture* texture, Rect r, Rect uv, Color color) {
    const std::array<DrawVertex, 4> quad{DrawVertex{{r.x, r.y}, color, {uv.x, uv.y}},
                                         DrawVertex{{r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y}},
                                         DrawVertex{{r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y + uv.h}},
                                         DrawVertex{{r.x, r.y + r.h}, color, {uv.x, uv.y + uv.h}}};
    drawGeometryScreen(quad, kQuad, texture);
}

void DrawContext::drawGeometryScreen(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                     Texture* texture) {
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
    std::shared_ptr<Texture> t = Text::render(utf8, static_cast<int>(std::lround(px)));
    if (!t) return;
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    drawTextureScreen(t.get(), {pos.x - anchor.x * w, pos.y - anchor.y * h, w, h}, {0, 0, 1, 1}, color);
}

}  // namespace engine
