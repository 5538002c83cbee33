/*
 * Builds the pulse from three endless tweens of equal length, which therefore stay in step. Their
 * handles are kept as members because StopPulse needs them to end the loops. A missing object or
 * sprite just leaves out its part of the effect.
 */
#include "game/framework/hints/point_hint.h"

#include "engine/data/registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
// Both colours are white, so a fade between them changes only the alpha.
constexpr engine::Color kClear{1, 1, 1, 0};
constexpr engine::Color kWhite{1, 1, 1, 1};

engine::SpriteRenderer* spriteOf(const engine::Handle<engine::GameObject>& h) {
    return h ? h->getComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void PointHint::StartPulse() {
    if (auto* s = spriteOf(point))
        pointFade =
            engine::tween::color(*s, kWhite, kPulseTime).startAt(kClear).loops(engine::kInfiniteLoops);
    if (circle)
        circleScale = engine::tween::scale(*circle, engine::Vec3{1, 1, 1}, kPulseTime)
                          .startAt(engine::Vec3{0, 0, 0})
                          .loops(engine::kInfiniteLoops);
    // InQuad keeps the ring bright at first: halfway through, a quarter of the fade is done and
    // alpha is still 0.75.
    if (auto* s = spriteOf(circle))
        circleFade = engine::tween::color(*s, kClear, kPulseTime)
                         .startAt(kWhite)
                         .ease(engine::Ease::InQuad)
                         .loops(engine::kInfiniteLoops);
}

void PointHint::StopPulse() {
    // The loops must end first, or they would go on writing the same colours as the fades below.
    pointFade.kill();
    circleScale.kill();
    circleFade.kill();
    if (auto* s = spriteOf(point)) engine::tween::color(*s, kClear, kPulseTime);
    if (auto* s = spriteOf(circle)) engine::tween::color(*s, kClear, kPulseTime);
}

namespace {
const engine::Registrar<PointHint> reg("PointHint", [](auto& t) {
    t.field("point", &PointHint::point).field("circle", &PointHint::circle);
    t.method("StartPulse", &PointHint::StartPulse);
    t.method("StopPulse", &PointHint::StopPulse);
});
}

}  // namespace game
