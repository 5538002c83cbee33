// Shared plumbing of the tween-making functions: hand a new tween to the running system and
// bind it to the object it lives with.
#pragma once
#include <memory>

#include "engine/tween/property_tween.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween::detail {

// Registers the tween with the current runtime's TweenSystem (an empty handle, logged, without one).
TweenHandle launch(std::shared_ptr<TweenBase> tween);
// A GameObject becomes the target; a component makes its object the target and itself the guard.
void bind(TweenBase& tween, const Object& owner);

template <class T>
std::shared_ptr<PropertyTweener<T>> make(const Object& owner, Property<T> prop, T end, float duration,
                                         Channel channel) {
    auto t = std::make_shared<PropertyTweener<T>>();
    bind(*t, owner);
    t->prop = std::move(prop);
    t->endArg = end;
    t->duration = duration;
    t->channel = channel;
    return t;
}

}  // namespace engine::tween::detail
