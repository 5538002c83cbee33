/*
 * Takes a snapshot of live counts from the object table, the scheduler and two optional
 * subsystems, and formats such a snapshot as one line of text.
 */
#include "engine/autoplay/live_counts.h"

#include "engine/core/handle.h"
#include "engine/core/scheduler.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"

namespace engine::autoplay {

LiveCounts liveCounts(Runtime& rt) {
    LiveCounts c;
    c.objects = ObjectTable::instance().liveCount();
    c.routines = rt.scheduler().runningCount();
    // A runtime without this subsystem keeps the default 0, so its snapshots can still be
    // compared.
    if (auto* tweens = rt.subsystem<TweenSystem>()) c.tweens = tweens->liveCount();
    if (auto* physics = rt.subsystem<PhysicsSystem>()) {
        c.bodies = physics->bodyCount();
        c.fixtures = physics->fixtureCount();
    }
    return c;
}

std::string describe(const LiveCounts& c) {
    return "objects " + std::to_string(c.objects) + ", routines " + std::to_string(c.routines) + ", tweens " +
           std::to_string(c.tweens) + ", bodies " + std::to_string(c.bodies) + ", fixtures " +
           std::to_string(c.fixtures);
}

}  // namespace engine::autoplay
