// The concrete tweeners. Position, scale and rotation act on any object's transform (local
// values unless worldSpace); alpha and colour act on the object's widget, else its panel (alpha),
// else its sprite renderer.
#pragma once
#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenPosition : public UITweener {
  public:
    Vec3 from{}, to{};
    bool worldSpace = false;
    Vec3 value() const;
    void setValue(Vec3 v);
    static TweenPosition* Begin(GameObject& obj, float duration, Vec3 position);

  protected:
    void apply(float t) override;
};

class TweenScale : public UITweener {
  public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};
    Vec3 value() const { return transform().localScale(); }
    void setValue(Vec3 v) { transform().setLocalScale(v); }
    static TweenScale* Begin(GameObject& obj, float duration, Vec3 scale);
    // Stops and removes the object's scale tweens; the scale stays where it is. Returns how many.
    static int Remove(GameObject& obj);

  protected:
    void apply(float t) override;
};

// Local Euler angles, interpolated numerically (from 0 to 720 turns twice). Begin takes the
// short way from the current angles.
class TweenRotation : public UITweener {
  public:
    Vec3 from{}, to{};
    Vec3 value() const { return transform().localEulerAngles(); }
    void setValue(Vec3 euler) { transform().setLocalEulerAngles(euler); }
    static TweenRotation* Begin(GameObject& obj, float duration, Vec3 euler);

  protected:
    void apply(float t) override;
};

class TweenAlpha : public UITweener {
  public:
    float from = 1, to = 1;
    float value() const;
    void setValue(float a);
    static TweenAlpha* Begin(GameObject& obj, float duration, float alpha);

  protected:
    void apply(float t) override;
};

class TweenColor : public UITweener {
  public:
    Color from = Color::white(), to = Color::white();
    Color value() const;
    void setValue(Color c);
    static TweenColor* Begin(GameObject& obj, float duration, Color color);

  protected:
    void apply(float t) override;
};

}  // namespace engine
