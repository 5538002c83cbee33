/*
 * Builds tweens that write through caller-supplied functions instead of a known object field.
 * Plain values go through valueTween() with an explicit start, while the property helpers wrap
 * tween::to(), and the owner is passed along in both cases.
 */
#include "engine/tween/value_tweens.h"

namespace engine::tween {

namespace {
template <class T>
TweenHandle valueTween(const Object& owner, T from, T to, float duration, std::function<void(T)> fn) {
    auto t = detail::make(owner, Property<T>{nullptr, std::move(fn)}, to, duration, Channel::Value);
    // The property has no getter to read a start from, so it is given here, before launch() takes
    // the tween.
    t->startValue = from;
    return detail::launch(std::move(t));
}
}  // namespace

TweenHandle value(const Object& owner, float from, float to, float duration, std::function<void(float)> fn) {
    return valueTween(owner, from, to, duration, std::move(fn));
}
TweenHandle value(const Object& owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> fn) {
    return valueTween(owner, from, to, duration, std::move(fn));
}
TweenHandle value(const Object& owner, Color from, Color to, float duration, std::function<void(Color)> fn) {
    return valueTween(owner, from, to, duration, std::move(fn));
}

TweenHandle color(const Object& owner, Property<Color> prop, Color to, float duration) {
    return tween::to(owner, std::move(prop), to, duration, Channel::Color);
}

// Animates alpha alone as a float. Without a getter the start reads as 1 and writes build on a
// default Color.
TweenHandle fade(const Object& owner, Property<Color> prop, float alpha, float duration) {
    Property<float> a{[get = prop.get] { return get ? get().a : 1.0f; },
                      [prop](float v) {
                          if (!prop.set) return;
                          // The colour is read again at each write, so red, green and blue changes
                          // made elsewhere during the fade survive.
                          Color c = prop.get ? prop.get() : Color{};
                          c.a = v;
                          prop.set(c);
                      }};
    return tween::to(owner, std::move(a), alpha, duration, Channel::Color);
}

// No channel is named here, unlike the colour helpers, so the default of tween::to() applies.
TweenHandle cameraSize(const Object& camera, Property<float> size, float to, float duration) {
    return tween::to(camera, std::move(size), to, duration);
}

TweenHandle fieldOfView(const Object& camera, Property<float> fov, float to, float duration) {
    return tween::to(camera, std::move(fov), to, duration);
}

TweenHandle drawnSize(const Object& renderer, Property<Vec2> size, Vec2 to, float duration) {
    return tween::to(renderer, std::move(size), to, duration);
}

}  // namespace engine::tween
