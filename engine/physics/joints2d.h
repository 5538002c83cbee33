// The concrete 2D joints. Body A is the joint's own body, body B the connected one, so motor
// speeds and joint angles are those of the connected body relative to this one (counter-clockwise
// positive, degrees).
#pragma once
#include <box2d/b2_math.h>

#include "engine/physics/joint2d.h"

namespace engine {

// Revolute: the bodies turn about the anchor.
class HingeJoint2D : public Joint2D {
  public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;  // degrees, relative to the angle when first built

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // deg/s

  protected:
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
};

// Wheel: the connected body (the wheel) turns freely, sprung along the suspension direction.
class WheelJoint2D : public Joint2D {
  public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

    float jointSpeed() const;        // deg/s of the wheel relative to the body
    float jointTranslation() const;  // along the suspension axis

  protected:
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
    void structuralKey(std::vector<float>& out) const override;

  private:
    b2Vec2 localAxis_{0, 1};  // in body A, from the angle when first built
    float axisAngle_ = NAN;
};

// Distance held by a spring of `frequency` Hz (0: rigid) and damping ratio. The connected anchor
// is not placed automatically unless asked (it would put both ends on one point).
class SpringJoint2D : public Joint2D {
  public:
    SpringJoint2D() { autoConfigureConnectedAnchor = false; }
    float distance = 1;
    bool autoConfigureDistance = true;  // the distance between the anchors when first built
    float dampingRatio = 0;
    float frequency = 1;

  protected:
    void configure(const Build& build) override;
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
};

// Rigid distance, or a rope (maxDistanceOnly). Connected anchor as for the spring.
class DistanceJoint2D : public Joint2D {
  public:
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

  protected:
    void configure(const Build& build) override;
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
};

// Weld: keeps the relative pose; softened by a frequency above 0.
class FixedJoint2D : public Joint2D {
  public:
    float dampingRatio = 0;
    float frequency = 0;

  protected:
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
};

// Prismatic: the connected body slides along a world direction of `angle` degrees.
class SliderJoint2D : public Joint2D {
  public:
    float angle = 0;
    bool useMotor = false;
    JointMotor2D motor;  // motorSpeed in units/s, maxMotorTorque as the force
    bool useLimits = false;
    JointTranslationLimits2D limits;

    float jointTranslation() const;
    float jointSpeed() const;  // units/s

  protected:
    b2Joint* create(b2World& world, const Build& build) override;
    void apply(b2Joint& joint) override;
    void structuralKey(std::vector<float>& out) const override;

  private:
    b2Vec2 localAxis_{1, 0};
    float axisAngle_ = NAN;
};

}  // namespace engine
