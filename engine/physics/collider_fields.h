// The editor fields every 2D collider type registers.
#pragma once
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_codecs.h"

namespace engine::phys {

template <class T>
void colliderFields(TypeBuilder<T>& t) {
    t.field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("density", &Collider2D::density)
        .field("material", &Collider2D::material);
}

}  // namespace engine::phys
