// The step of the minimal 3D world (see rigidbody.h); installed by installPhysics3D.
#pragma once
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics3d/colliders.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

class Physics3DSystem : public Subsystem {
  public:
    static constexpr int kIterations = 8;
    static constexpr float kSlop = 0.005f, kBaumgarte = 0.2f;

    static Physics3DSystem* current();

    void add(Rigidbody& b) { bodies_.emplace_back(&b); }
    void add(HingeJoint& j) { hinges_.emplace_back(&j); }

    // One step of `dt` seconds (the fixed step calls it with the fixed step length).
    void step(float dt);
    void fixedStep() override;

  private:
    struct Contact;
    void gather(const std::vector<Collider*>& volumes, std::vector<Contact>& out);
    template <class T>
    static void prune(std::vector<Handle<T>>& v);

    std::vector<Handle<Rigidbody>> bodies_;
    std::vector<Handle<HingeJoint>> hinges_;
};

void installPhysics3D(Runtime& rt);

}  // namespace engine
