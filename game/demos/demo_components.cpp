/*
 * Start sets the lift and the animation cycle going once: the lift hands its motion to a looping
 * tween, the cycle to a routine that never ends by itself. The trigger log only reacts to physics
 * callbacks.
 */
#include "game/demos/demo_components.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"

namespace game {

void DemoLift::Start() {
    // The lower end is wherever the object stands at the start: from y 2 with height 3 it travels
    // between 2 and 5.
    const float top = transform().position().y + height;
    engine::tween::moveY(gameObject(), top, duration)
        .ease(engine::Ease::InOutQuad)
        .delay(pause)
        .update(engine::UpdateMode::Fixed)
        .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

void DemoAnimationCycle::Start() {
    // An empty list must not reach Cycle, which divides by its size to wrap the index.
    if (animations.empty() || !getComponent<engine::SkeletonAnimation>()) {
        engine::Log::error("DemoAnimationCycle on '" + gameObject().name() +
                           "' needs a skeleton and animations");
        return;
    }
    StartRoutine("Cycle", Cycle());
}

engine::Routine DemoAnimationCycle::Cycle() {
    // Three animations run 0, 1, 2, 0; a single one is set again at every interval.
    for (size_t i = 0;; i = (i + 1) % animations.size()) {
        if (auto* skel = getComponent<engine::SkeletonAnimation>())
            skel->SetAnimation(0, animations[i], true);
        if (auto* src = getComponent<engine::AudioSource>()) src->Play();
        co_await engine::WaitForSeconds(interval);
    }
}

void DemoTriggerLog::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::info(other.gameObject().name() + " entered " + gameObject().name());
}

namespace {
const engine::Registrar<DemoTriggerLog> regTrigger("DemoTriggerLog");
const engine::Registrar<DemoLift> regLift("DemoLift", [](auto& t) {
    t.field("height", &DemoLift::height)
        .field("duration", &DemoLift::duration)
        .field("pause", &DemoLift::pause);
});
const engine::Registrar<DemoAnimationCycle> regCycle("DemoAnimationCycle", [](auto& t) {
    t.field("animations", &DemoAnimationCycle::animations).field("interval", &DemoAnimationCycle::interval);
});
}  // namespace

}  // namespace game
