// What a collision callback receives. Seen from the receiving side: `collider` and `rigidbody`
// are the other side, `otherCollider` and `otherRigidbody` are the receiver's own.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;               // world position
    Vec2 normal;              // unit, from the other collider towards the receiver
    float separation = 0;     // negative while overlapping
    float normalImpulse = 0;  // impulses of the last step (N*s)
    float tangentImpulse = 0;
};

struct Collision2D {
    Handle<Collider2D> collider;           // the other collider
    Handle<Rigidbody2D> rigidbody;         // its body (none for colliders without a body)
    Handle<Collider2D> otherCollider;      // the receiver's collider
    Handle<Rigidbody2D> otherRigidbody;    // the receiver's body
    std::vector<ContactPoint2D> contacts;  // empty on exit
    Vec2 normal;                           // the first contact's normal (zero on exit)
    Vec2 relativeVelocity;  // receiver's velocity minus the other's at the contact, before the step solved it

    // The other side's object (null once it is gone).
    GameObject* gameObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
