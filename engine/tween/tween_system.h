// Runs every tween of the runtime. Fixed-mode tweens advance in the fixed step (install it before
// physics so a body on a tweened object is teleported in the same step), normal ones after the
// routines with the scaled delta, unscaled ones there with the real delta (they run at time
// scale 0). Tweens update in creation order: when two write one property, the newest wins.
//
// Ids are shared strings: every live tween that carries an id is reached by the id operations.
// Id operations and KillAll act on top-level tweens and sequences; a tween appended to a
// sequence belongs to it (KillAll(target) also stops nested tweens on that target).
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem final : public Subsystem {
  public:
    ~TweenSystem() override;
    // The installed system of the current runtime, or null.
    static TweenSystem* current();

    // Takes a new tween; its first update counts time from now.
    void add(std::shared_ptr<TweenBase> tween);

    // Id operations; each returns how many tweens it touched.
    int kill(std::string_view id, bool complete = false);
    int pause(std::string_view id);
    int play(std::string_view id);
    // True while some live, playing (not paused) tween carries the id.
    bool isTweening(std::string_view id) const;

    // Everything animating `target` (paused and waiting tweens too).
    int killAll(const GameObject& target, bool complete = false);
    // Only the tweens that write one channel of `target` (e.g. its running scale tween).
    int kill(const GameObject& target, Channel channel, bool complete = false);
    bool isTweening(const GameObject& target) const;
    int killEverything();

    size_t liveCount() const;  // top-level tweens and sequences not yet dead

    void fixedStep() override;
    void tweens() override;

  private:
    template <class Pred, class Fn>
    int forEachLive(Pred pred, Fn fn);
    void prune();

    std::vector<std::shared_ptr<TweenBase>> list_;
    int updating_ = 0;
};

}  // namespace engine
