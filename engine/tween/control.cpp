/*
 * Forwards free functions to the TweenSystem that is current at the time of each call, keeping no
 * pointer between calls. Without a system, the control and query functions quietly give 0 or
 * false, while sequence() logs an error and returns an empty handle.
 */
#include "engine/tween/control.h"

#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

int kill(std::string_view id, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->kill(id, complete) : 0;
}

int pause(std::string_view id) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->pause(id) : 0;
}

int play(std::string_view id) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->play(id) : 0;
}

bool isTweening(std::string_view id) {
    TweenSystem* s = TweenSystem::current();
    return s && s->isTweening(id);
}

int killAll(const GameObject& target, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->killAll(target, complete) : 0;
}

int kill(const GameObject& target, Channel channel, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->kill(target, channel, complete) : 0;
}

bool isTweening(const GameObject& target) {
    TweenSystem* s = TweenSystem::current();
    return s && s->isTweening(target);
}

SequenceHandle sequence() {
    TweenSystem* s = TweenSystem::current();
    if (!s) {
        Log::error("tween: no tween system in this runtime (installTweens was not called)");
        return {};
    }
    auto seq = std::make_shared<Sequence>();
    // Registered while still empty, so the caller must append before the first advance. With no
    // items and no delay, that advance finishes a one-loop sequence at once, and later appends are
    // refused.
    s->add(seq);
    return SequenceHandle(seq);
}

}  // namespace engine::tween
