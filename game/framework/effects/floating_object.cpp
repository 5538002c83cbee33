#include "game/framework/effects/floating_object.h"

#include "engine/data/registry.h"

namespace game {

namespace {
const engine::Registrar<FloatingObject> reg("FloatingObject", [](auto& t) {
    t.field("_Center", &FloatingObject::_Center)
        .field("_Size", &FloatingObject::_Size)
        .field("_Density", &FloatingObject::_Density)
        .field("_SinikDepth", &FloatingObject::_SinikDepth)
        .field("_FixRotation", &FloatingObject::_FixRotation)
        .field("useSway", &FloatingObject::useSway)
        .field("_SwayRange", &FloatingObject::_SwayRange)
        .field("_SwaySpeed", &FloatingObject::_SwaySpeed);
});
}  // namespace

}  // namespace game
