/*
 * Ties a new tween to its owner and hands it to the current TweenSystem; make calls bind, so the
 * owner is set before launch registers the tween.
 */
#include "engine/tween/launch.h"

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine::tween::detail {

TweenHandle launch(std::shared_ptr<TweenBase> tween) {
    TweenSystem* sys = TweenSystem::current();
    if (!sys) {
        Log::error("tween: no tween system in this runtime (installTweens was not called)");
        return {};
    }
    sys->add(tween);
    return TweenHandle(tween);
}

void bind(TweenBase& tween, const Object& owner) {
    if (auto* obj = dynamic_cast<const GameObject*>(&owner)) {
        tween.target = Handle<GameObject>(obj);
    } else if (auto* comp = dynamic_cast<const Component*>(&owner)) {
        tween.guard = Handle<Object>(owner);
        tween.target = Handle<GameObject>(comp->gameObject());
    } else {
        // Neither a GameObject nor a component: target stays unset, and the owner acts as guard
        // alone.
        tween.guard = Handle<Object>(owner);
    }
}

}  // namespace engine::tween::detail
