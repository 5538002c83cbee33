// Process-wide timing and tap feedback: delayed calls, end-of-frame calls, random timers, the
// scale bounces every tappable thing plays, and the hop into a new parent. Everything here runs
// on this persistent manager and is cancelled at every scene change (ClearRandomTimers).
// Stored references are handles: a call, timer or bounce whose object is gone is skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/registry.h"

namespace game {

class MgrTool : public engine::Component {
  public:
    struct RandomTimer {
        engine::Handle<engine::Object> owner;
        std::function<void()> action;
        std::function<void(float)> intervalAction;
        float elapsed = 0;
        float interval = 0;
        float minInterval = 0;
        float maxInterval = 0;
    };

    static constexpr float kDebounce = 0.5f;

    // Calls `call` after `seconds` of game time (0: the next frame).
    void DelayCall(float seconds, std::function<void()> call);
    // The same, skipped when `owner` is gone by then (the form for calls that touch the owner).
    void DelayCall(const engine::Object& owner, float seconds, std::function<void()> call);
    engine::Routine IE_DelayCall(float seconds, std::function<void()> call);
    // Calls `call` at the end of the current frame, after drawing.
    void CallAtEndOfFrame(std::function<void()> call);

    void AddRandomTimer(const engine::Object& owner, std::function<void()> call, float min, float max);
    void AddRandomTimer(const engine::Object& owner, std::function<void(float)> call, float min, float max);
    // Drops every random timer and stops every routine on this manager (delayed calls,
    // end-of-frame calls, bounces, hops); an object caught mid-bounce gets its rest scale back.
    void ClearRandomTimers();
    size_t RandomTimerCount() const { return m_RandomTimers.size(); }

    void PlayBounce(engine::GameObject& obj, float delay = 0);
    void PlaySoftBounce(engine::GameObject& obj, float delay = 0);
    void PunchScale(engine::GameObject& obj, float duration, float factor);
    void HopTo(engine::GameObject& parent, engine::GameObject& obj, engine::GameObject& hopper, float height,
               float duration, float delay, std::function<void()> done);

    // A uniform integer in [min, max) other than `except`; min (logged) when there is none.
    static int RandomIntExcept(int min, int max, int except);

    void DisableGestureInput(bool flag);
    void EnableGestureInput(bool flag);

    void Update() override;

  private:
    void UpdateRandomTimers();
    struct Bounce {
        engine::Handle<engine::GameObject> target;
        std::optional<engine::Vec3> rest;  // known once the bounce has read it
        engine::RoutineHandle routine;
        uint64_t serial = 0;
    };
    static uint64_t keyOf(const engine::GameObject& obj);
    // Stops a bounce or punch running on `obj`; its rest scale, when known.
    std::optional<engine::Vec3> takeOver(engine::GameObject& obj);
    uint64_t beginBounce(engine::GameObject& obj, std::optional<engine::Vec3> rest);
    void endBounce(uint64_t key, uint64_t serial);
    engine::Routine IE_Bounce(engine::Handle<engine::GameObject> obj, float delay,
                              std::optional<engine::Vec3> rest, uint64_t serial, bool soft);
    engine::Routine IE_Punch(engine::Handle<engine::GameObject> obj, engine::Vec3 rest, float duration,
                             float factor, uint64_t serial);
    engine::Routine IE_HopTo(engine::Handle<engine::GameObject> parent,
                             engine::Handle<engine::GameObject> obj,
                             engine::Handle<engine::GameObject> hopper, float height, float duration,
                             float delay, std::function<void()> done);
    engine::Routine IE_EndOfFrameCall(std::function<void()> call);

    std::vector<RandomTimer> m_RandomTimers;
    uint64_t m_TimerEpoch = 0;  // bumped by ClearRandomTimers
    engine::Handle<engine::GameObject> m_LastBounceTarget;
    double m_LastBounceTime = -1e9;
    std::map<uint64_t, Bounce> m_Bouncing;
    uint64_t m_BounceSerial = 0;
};

}  // namespace game
