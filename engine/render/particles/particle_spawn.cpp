/*
 * Both overloads instantiate their source with the Euler angles turned into a quaternion, then
 * share one helper that schedules the copy's destruction.
 */
#include "engine/render/particles/particle_spawn.h"

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"

namespace engine {

namespace {
GameObject* destroyLater(GameObject* obj, float lifetime) {
    // A failed instantiation passes through as null. Lifetime 0 still schedules destruction; only
    // a negative one keeps the object.
    if (obj && lifetime >= 0) Destroy(obj, lifetime);
    return obj;
}
}  // namespace

GameObject* SpawnEffect(const std::string& templatePath, Vec3 worldPos, Vec3 eulerDeg, GameObject* parent,
                        float lifetime) {
    return destroyLater(Instantiate(templatePath, worldPos, Quat::euler(eulerDeg), parent), lifetime);
}

GameObject* SpawnEffect(const GameObject& original, Vec3 worldPos, Vec3 eulerDeg, GameObject* parent,
                        float lifetime) {
    return destroyLater(Instantiate(original, worldPos, Quat::euler(eulerDeg), parent), lifetime);
}

}  // namespace engine
