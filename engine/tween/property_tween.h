// A tween over one value of type T (float, Vec2, Vec3, Color), read and written through a
// getter and a setter. Transform, colour, camera and value tweens are all built on it.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

namespace tweenval {
// Unclamped interpolation: back and bounce eases overshoot.
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}
template <class T>
T add(const T& a, const T& b) {
    return a + b;
}
inline Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tweenval

// A value reached through functions (camera size, drawn size, a widget's colour...).
template <class T>
struct Property {
    std::function<T()> get;
    std::function<void(T)> set;
};

template <class T>
class PropertyTweener final : public Tweener {
  public:
    Property<T> prop;
    T endArg{};                   // the end value, or the amount when relative
    bool relative = false;        // end = start + endArg
    std::optional<T> fromValue;   // run from this value to the current one
    std::optional<T> startValue;  // run from this value to the end (a changed start value)
    // Adjusts start and end once they are known (the fast rotation picks the short way here).
    std::function<void(T& start, T& end)> prepare;
    // Value at eased progress e; default is the straight mix of start and end.
    std::function<T(const T& start, const T& end, float e)> shape;

    const T& start() const { return start_; }
    const T& end() const { return end_; }

  protected:
    void capture() override {
        const T current = prop.get ? prop.get() : T{};
        if (fromValue) {
            start_ = relative ? tweenval::add(current, *fromValue) : *fromValue;
            end_ = current;
        } else {
            start_ = startValue ? *startValue : current;
            end_ = relative ? tweenval::add(start_, endArg) : endArg;
        }
        if (prepare) prepare(start_, end_);
    }
    void apply(float e) override {
        if (!prop.set) return;
        prop.set(shape ? shape(start_, end_, e) : tweenval::mix(start_, end_, e));
    }

  private:
    T start_{}, end_{};
};

}  // namespace engine
