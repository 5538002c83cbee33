// Tweens of values reached through functions: plain values with an update callback, colours and
// alpha, camera size and field of view, a sprite's drawn size. Each lives with the object given
// (a component: the tween also dies with the component).
#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/tween/launch.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// Anything drawn with a colour (sprite renderer, interface widgets) can be faded or tinted: a
// component with a public `Color color` field, or with color() and setColor(Color).
template <class C>
concept ColorField = std::derived_from<C, Component> && requires(C& c) {
    { c.color } -> std::same_as<Color&>;
};
template <class C>
concept ColorMethods = std::derived_from<C, Component> && requires(C& c, const C& cc, Color col) {
    { cc.color() } -> std::convertible_to<Color>;
    c.setColor(col);
};
template <class C>
concept ColorTarget = ColorField<C> || ColorMethods<C>;

// Components with the usual public fields: a camera's `orthographicSize` and `fieldOfView`, a
// sprite's drawn `size`.
template <class C>
concept OrthoSizeField = std::derived_from<C, Component> && requires(C& c) {
    { c.orthographicSize } -> std::same_as<float&>;
};
template <class C>
concept FieldOfViewField = std::derived_from<C, Component> && requires(C& c) {
    { c.fieldOfView } -> std::same_as<float&>;
};
template <class C>
concept SizeField = std::derived_from<C, Component> && requires(C& c) {
    { c.size } -> std::same_as<Vec2&>;
};

namespace tween {

// Runs from `from` to `to`; `fn` gets the value at every update. Dies with `owner`.
TweenHandle value(const Object& owner, float from, float to, float duration, std::function<void(float)> fn);
TweenHandle value(const Object& owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> fn);
TweenHandle value(const Object& owner, Color from, Color to, float duration, std::function<void(Color)> fn);

// Any property, from its current value to `end`.
template <class T>
TweenHandle to(const Object& owner, Property<T> prop, T end, float duration,
               Channel channel = Channel::Value) {
    return detail::launch(detail::make(owner, std::move(prop), end, duration, channel));
}

// Colour (RGBA) and alpha only.
TweenHandle color(const Object& owner, Property<Color> prop, Color to, float duration);
TweenHandle fade(const Object& owner, Property<Color> prop, float alpha, float duration);
template <ColorTarget C>
Property<Color> colorOf(C& c) {
    Handle<C> h(c);
    if constexpr (ColorField<C>)
        return {[h] { return h ? h->color : Color{}; },
                [h](Color v) {
                    if (h) h->color = v;
                }};
    else
        return {[h] { return h ? Color(h->color()) : Color{}; },
                [h](Color v) {
                    if (h) h->setColor(v);
                }};
}
template <ColorTarget C>
TweenHandle color(C& c, Color to, float duration) {
    return color(c, colorOf(c), to, duration);
}
template <ColorTarget C>
TweenHandle fade(C& c, float alpha, float duration) {
    return fade(c, colorOf(c), alpha, duration);
}

// A public field of a component, e.g. field(camera, &Camera::orthographicSize, 3.5f, 1).
template <class C, class M, class T>
requires std::derived_from<C, Component> && std::derived_from<C, M> Property<T> fieldOf(C& c, T M::*member) {
    Handle<C> h(c);
    return {[h, member] { return h ? static_cast<M&>(*h).*member : T{}; },
            [h, member](T v) {
                if (h) static_cast<M&>(*h).*member = v;
            }};
}
template <class C, class M, class T>
requires std::derived_from<C, Component> && std::derived_from<C, M> TweenHandle
field(C& c, T M::*member, std::type_identity_t<T> to, float duration) {
    return tween::to(c, fieldOf(c, member), to, duration);
}

// Camera orthographic size and field of view (degrees), and a sliced or tiled sprite's drawn size.
TweenHandle cameraSize(const Object& camera, Property<float> size, float to, float duration);
TweenHandle fieldOfView(const Object& camera, Property<float> fov, float to, float duration);
TweenHandle drawnSize(const Object& renderer, Property<Vec2> size, Vec2 to, float duration);
template <OrthoSizeField C>
TweenHandle cameraSize(C& camera, float to, float duration) {
    return cameraSize(camera, fieldOf(camera, &C::orthographicSize), to, duration);
}
template <FieldOfViewField C>
TweenHandle fieldOfView(C& camera, float to, float duration) {
    return fieldOfView(camera, fieldOf(camera, &C::fieldOfView), to, duration);
}
template <SizeField C>
TweenHandle drawnSize(C& renderer, Vec2 to, float duration) {
    return drawnSize(renderer, fieldOf(renderer, &C::size), to, duration);
}

}  // namespace tween
}  // namespace engine
