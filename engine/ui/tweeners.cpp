/*
 * Moves an object's transform, alpha or colour between two stored values. Each Begin gets a
 * component from prepare, sets `from` to the value read now and `to` to the target, and only then
 * calls launch; apply later blends the two by the factor t and hands the result to setValue. value
 * and setValue address the same property, so a tween begun this way starts from the object's
 * current state. The registrars at the end register the types and their end points by name.
 */
#include "engine/ui/tweeners.h"

#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

namespace engine {

namespace {
// t is not clamped, so a factor outside 0 to 1 runs past the ends: from 2 to 6, 0.25 gives 3 and
// 1.25 gives 7.
Vec3 lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float lerp1(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// ---- position ----

Vec3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(Vec3 v) {
    // worldSpace is read on every call, here and in value(), so `from` and `to` are taken in
    // whichever space is set at that moment.
    if (worldSpace)
        transform().setPosition(v);
    else
        transform().setLocalPosition(v);
}

void TweenPosition::apply(float t) { setValue(lerp3(from, to, t)); }

TweenPosition* TweenPosition::Begin(GameObject& obj, float duration, Vec3 position) {
    TweenPosition* tw = prepare<TweenPosition>(obj, duration);
    tw->from = tw->value();
    tw->to = position;
    tw->launch();
    return tw;
}

// ---- scale ----

void TweenScale::apply(float t) { setValue(lerp3(from, to, t)); }

TweenScale* TweenScale::Begin(GameObject& obj, float duration, Vec3 scale) {
    TweenScale* tw = prepare<TweenScale>(obj, duration);
    tw->from = tw->value();
    tw->to = scale;
    tw->launch();
    return tw;
}

int TweenScale::Remove(GameObject& obj) {
    int n = 0;
    for (TweenScale* tw : obj.getComponents<TweenScale>()) {
        // Disabling comes first so that the tween is off at once, whenever Destroy takes the
        // component away.
        tw->setEnabled(false);
        Destroy(tw);
        ++n;
    }
    return n;
}

// ---- rotation ----

void TweenRotation::apply(float t) { setValue(lerp3(from, to, t)); }

TweenRotation* TweenRotation::Begin(GameObject& obj, float duration, Vec3 euler) {
    TweenRotation* tw = prepare<TweenRotation>(obj, duration);
    // With a current angle of 350 and a target of 10 the signed difference is 20, so `from`
    // becomes -10 and the turn goes 20 degrees forward instead of 340 back.
    const Vec3 cur = tw->value();
    // Start from the current angles, each within half a turn of the target.
    tw->from = {euler.x - deltaAngle(cur.x, euler.x), euler.y - deltaAngle(cur.y, euler.y),
                euler.z - deltaAngle(cur.z, euler.z)};
    tw->to = euler;
    tw->launch();
    return tw;
}

// ---- alpha and colour: the widget, else the panel (alpha), else the sprite renderer ----

float TweenAlpha::value() const {
    // setValue tests the components in this same order, so Begin reads the alpha that apply will
    // write. With none of them the value is 1 and setValue changes nothing.
    if (const UIWidget* w = getComponent<UIWidget>()) return w->alpha();
    if (const UIPanel* p = getComponent<UIPanel>()) return p->alpha;
    if (const SpriteRenderer* s = getComponent<SpriteRenderer>()) return s->color.a;
    return 1;
}

void TweenAlpha::setValue(float a) {
    a = clamp01(a);
    if (UIWidget* w = getComponent<UIWidget>())
        w->setAlpha(a);
    else if (UIPanel* p = getComponent<UIPanel>())
        p->alpha = a;
    else if (SpriteRenderer* s = getComponent<SpriteRenderer>())
        s->color.a = a;
}

void TweenAlpha::apply(float t) { setValue(lerp1(from, to, t)); }

TweenAlpha* TweenAlpha::Begin(GameObject& obj, float duration, float alpha) {
    TweenAlpha* tw = prepare<TweenAlpha>(obj, duration);
    tw->from = tw->value();
    tw->to = alpha;
    tw->launch();
    return tw;
}

Color TweenColor::value() const {
    if (const UIWidget* w = getComponent<UIWidget>()) return w->color;
    if (const SpriteRenderer* s = getComponent<SpriteRenderer>()) return s->color;
    return Color::white();
}

void TweenColor::setValue(Color c) {
    // The sprite's alpha is clamped here because it is written straight to the field; its red,
    // green and blue pass unchanged.
    if (UIWidget* w = getComponent<UIWidget>())
        w->setColor(c);
    else if (SpriteRenderer* s = getComponent<SpriteRenderer>())
        s->color = {c.r, c.g, c.b, clamp01(c.a)};
}

void TweenColor::apply(float t) {
    setValue(
        {lerp1(from.r, to.r, t), lerp1(from.g, to.g, t), lerp1(from.b, to.b, t), lerp1(from.a, to.a, t)});
}

TweenColor* TweenColor::Begin(GameObject& obj, float duration, Color color) {
    TweenColor* tw = prepare<TweenColor>(obj, duration);
    tw->from = tw->value();
    tw->to = color;
    tw->launch();
    return tw;
}

namespace {
// `t` is a generic parameter, so `template` is needed for base<UITweener> to parse as a template
// call.
const Registrar<TweenPosition> regPos("TweenPosition", [](auto& t) {
    t.template base<UITweener>();
    t.field("from", &TweenPosition::from)
        .field("to", &TweenPosition::to)
        .field("worldSpace", &TweenPosition::worldSpace);
});
const Registrar<TweenScale> regScale("TweenScale", [](auto& t) {
    t.template base<UITweener>();
    t.field("from", &TweenScale::from).field("to", &TweenScale::to);
});
const Registrar<TweenRotation> regRot("TweenRotation", [](auto& t) {
    t.template base<UITweener>();
    t.field("from", &TweenRotation::from).field("to", &TweenRotation::to);
});
const Registrar<TweenAlpha> regAlpha("TweenAlpha", [](auto& t) {
    t.template base<UITweener>();
    t.field("from", &TweenAlpha::from).field("to", &TweenAlpha::to);
});
const Registrar<TweenColor> regColor("TweenColor", [](auto& t) {
    t.template base<UITweener>();
    t.field("from", &TweenColor::from).field("to", &TweenColor::to);
});
}  // namespace

}  // namespace engine
