// What the level and level-end manager bases share: the analytics name and the end-of-level event,
// the click feedback (a sound and a scale pop), the idle-hint routine that keeps a hint object
// shown with the hint switches it runs on, and the removal of a hint's content.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace game {

class SceneManagerCommon : public engine::Component {
  public:
    static constexpr float kHintTick = 0.1f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kSettleTime = 0.5f;
    static constexpr float kClickPeak = 1.2f;

    // "click_thing1" or "click_thing2", equally likely.
    static std::string RandomClickThing();
    // Plays `sound` once, then scales the target to `peak` in 0.2 s and to 1 in 0.5 s after 0.2 s.
    static void ClickFeedback(engine::GameObject& target, const std::string& sound, float peak);

    // The hint switches of one manager, shared by all of its hint routines.
    struct HintState {
        bool& enabled;
        bool& visible;
        float& idleTime;
    };
    // Every 0.1 s the guide's active state follows `visible`; the routine ends (guide hidden, idle
    // time 0, both switches set) when `enabled` is clear or the guide object is gone.
    static engine::Routine IdleHint(engine::Handle<engine::GameObject> guide, float seconds, HintState state);

    std::string analyticSceneName;

    // The click sound of the target (ClickSound), popped to 1.2.
    void PlayClickFeedback(engine::GameObject& target);
    // A random click sound, popped to `scale`.
    void PlayClickFeedback(engine::GameObject& target, float scale);

    float idleTimeNow() const { return idleTime; }

  protected:
    // "EndExp" + the analytics name.
    void LogEndAnalytics();
    virtual std::string ClickSound(const engine::GameObject& target) const;
    // IdleHint over this manager's switches; ends when the guide is destroyed.
    engine::Routine IE_IdleHint(engine::GameObject& guide, float seconds);
    // Destroys the guide's T (when it has one) and all its children; the guide object stays and
    // both hint switches are set.
    template <class T>
    void RemoveFingerGuide(engine::GameObject& guide) {
        T* c = guide.getComponent<T>();
        hintEnabled = true;
        hintVisible = true;
        if (c) engine::Destroy(c);
        for (auto& child : guide.children()) engine::Destroy(child.get());
    }

    bool hintEnabled = true;
    bool hintVisible = true;
    float idleTime = 0;
};

}  // namespace game
