/*
 * Makes the component and its stored fields known to the data registry under fixed names; the
 * values take effect in Water's buoyancy step, which applies the forces to the object's body.
 */
#include "game/framework/effects/floating_object.h"

#include "engine/data/registry.h"

namespace game {

namespace {
const engine::Registrar<FloatingObject> reg("FloatingObject", [](auto& t) {
    t.field("_Center", &FloatingObject::Center)
        .field("_Size", &FloatingObject::Size)
        .field("_Density", &FloatingObject::Density)
        .field("_SinikDepth", &FloatingObject::SinikDepth)
        .field("_FixRotation", &FloatingObject::FixRotation)
        .field("useSway", &FloatingObject::useSway)
        .field("_SwayRange", &FloatingObject::SwayRange)
        .field("_SwaySpeed", &FloatingObject::SwaySpeed);
});
}  // namespace

}  // namespace game
