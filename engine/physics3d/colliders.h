// The hinge of the minimal 3D world (see rigidbody.h). Its shapes are the engine's 3D volumes
// (BoxCollider, SphereCollider of engine/physics/pick_volumes.h).
#pragma once
#include "engine/core/game_object.h"

namespace engine {

class Rigidbody;

// Carries its own body (a wheel) with `connectedBody`, spinning about `axis`.
class HingeJoint : public Component {
  public:
    Handle<Rigidbody> connectedBody;
    Vec3 axis{0, 0, 1};  // in the connected body's frame

    float spin = 0;  // rad/s about the axis (state)

    void Awake() override;

  private:
    friend class Physics3DSystem;
    bool placed_ = false;
    Vec3 anchor_{};    // the wheel's position in the connected body's frame
    Quat relative_{};  // the wheel's rotation relative to the connected body, without the spin
    float angle_ = 0;  // accumulated spin, radians
};

}  // namespace engine
