/*
 * Runs timed work for the game: delayed calls, repeating random timers, scale animations and hops.
 * Random timers are counted in Update, while the rest are routines of this component, so
 * StopAllRoutines in ClearRandomTimers ends them together. The scale animations share m_Bouncing,
 * which holds one record per object with its rest scale, routine and serial. Each new animation
 * first calls takeOver, then beginBounce, then starts its routine, which calls endBounce when it
 * finishes or loses its object. The serial keeps an older animation from touching the record of a
 * newer one.
 */
#include "game/framework/managers/mgr_tool.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {

const engine::Registrar<MgrTool> reg("MgrTool");

// Each factor multiplies the rest scale, not the previous step. With rest scale 2 the hard bounce
// goes through 2.6, 1.8, 2.4, 2.0, 2.1 and 2.0 in 0.45 s. Both tables end at factor 1, so the last
// step is already back at rest.
struct Step {
    float factor;
    float duration;
};
constexpr Step kHardBounce[] = {{1.3f, 0.1f},  {0.9f, 0.09f},  {1.2f, 0.08f},
                                {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
constexpr Step kSoftBounce[] = {{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}};
constexpr float kPunchReturnAfter = 0.1f;

// An object marked for destruction can still be reached through its handle, so the pending flag is
// checked as well; otherwise a callback could run for an owner that is about to go.
bool gone(const engine::Handle<engine::Object>& h) {
    engine::Object* o = h.get();
    if (!o) return true;
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->isPendingDestroy();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->isPendingDestroy();
    return false;
}

// The interface toolkit's scale tween stands in as a plain linear scale tween of the object.
// `finishRunning`: a running scale tween first lands on its target (the steps of a bounce).
void scaleTo(engine::GameObject& obj, engine::Vec3 to, float duration, bool finishRunning = false) {
    // The old tween goes first so that two tweens never drive the same scale. Without
    // finishRunning it stops where it is and the new one continues from there.
    engine::tween::kill(obj, engine::Channel::Scale, finishRunning);
    engine::tween::scale(obj, to, duration).ease(engine::Ease::Linear);
}

// Ends a scale animation exactly at `rest`.
void settle(engine::GameObject& obj, engine::Vec3 rest) {
    // Killing the tween before setting the scale keeps it from writing over the final value.
    engine::tween::kill(obj, engine::Channel::Scale);
    obj.transform().setLocalScale(rest);
}

}  // namespace

// ---- delayed calls ----

engine::Routine MgrTool::IE_DelayCall(float seconds, std::function<void()> call) {
    co_await engine::WaitForSeconds(seconds);
    if (call) call();
}

void MgrTool::DelayCall(float seconds, std::function<void()> call) {
    StartRoutine(IE_DelayCall(seconds, std::move(call)));
}

void MgrTool::DelayCall(const engine::Object& owner, float seconds, std::function<void()> call) {
    // The owner is checked when the time is up, not when the call is queued, so destroying it in
    // between silently drops the call.
    engine::Handle<engine::Object> h(&owner);
    DelayCall(seconds, [h, call = std::move(call)] {
        if (!gone(h) && call) call();
    });
}

engine::Routine MgrTool::IE_EndOfFrameCall(std::function<void()> call) {
    co_await engine::WaitForEndOfFrame{};
    if (call) call();
}

void MgrTool::CallAtEndOfFrame(std::function<void()> call) {
    StartRoutine(IE_EndOfFrameCall(std::move(call)));
}

// ---- random timers ----

void MgrTool::AddRandomTimer(const engine::Object& owner, std::function<void()> call, float min, float max) {
    RandomTimer t;
    t.owner = engine::Handle<engine::Object>(&owner);
    t.action = std::move(call);
    t.minInterval = min;
    t.maxInterval = max;
    t.interval = engine::Random::range(min, max);
    // A random head start below `min` keeps timers added together from firing in step. With min 2
    // and max 5, an interval of 3.5 and a start of 1.2 give a first call after about 2.3 s; later
    // rounds start from 0.
    t.elapsed = engine::Random::range(0.0f, min);
    m_RandomTimers.push_back(std::move(t));
}

void MgrTool::AddRandomTimer(const engine::Object& owner, std::function<void(float)> call, float min,
                             float max) {
    RandomTimer t;
    t.owner = engine::Handle<engine::Object>(&owner);
    t.intervalAction = std::move(call);
    t.minInterval = min;
    t.maxInterval = max;
    t.interval = engine::Random::range(min, max);
    t.elapsed = engine::Random::range(0.0f, min);
    m_RandomTimers.push_back(std::move(t));
}

void MgrTool::UpdateRandomTimers() {
    // By index: an action may add timers (they join from the next frame), destroy owners or
    // clear the list.
    const size_t count = m_RandomTimers.size();
    // ClearRandomTimers raises the epoch, which tells this pass that its indices no longer match
    // the list.
    const uint64_t epoch = m_TimerEpoch;
    std::vector<bool> drop(count, false);
    for (size_t i = 0; i < count && epoch == m_TimerEpoch; ++i) {
        if (gone(m_RandomTimers[i].owner)) {
            drop[i] = true;
            continue;
        }
        // Time is added only in frames that do not fire, and the comparison comes first. At
        // interval 1.0, a timer at 0.99 that gains 0.02 fires in the next update, and the extra
        // 0.01 is dropped.
        if (m_RandomTimers[i].elapsed > m_RandomTimers[i].interval) {
            // The actions are copied out because a call may add timers and move the vector's
            // storage, or clear it, while the action is still running.
            auto action = m_RandomTimers[i].action;
            auto intervalAction = m_RandomTimers[i].intervalAction;
            const float interval = m_RandomTimers[i].interval;
            if (action) action();
            if (intervalAction) intervalAction(interval);
            if (epoch == m_TimerEpoch) {
                RandomTimer& t = m_RandomTimers[i];
                t.interval = engine::Random::range(t.minInterval, t.maxInterval);
                t.elapsed = 0;
            }
        } else {
            m_RandomTimers[i].elapsed += engine::Time::deltaTime();
        }
    }
    if (epoch != m_TimerEpoch) return;  // cleared during the pass
    // Erasing from the back keeps the remaining marked indices valid. Timers added during the pass
    // sit beyond `count` and only move down.
    for (size_t i = count; i-- > 0;)
        if (drop[i]) m_RandomTimers.erase(m_RandomTimers.begin() + static_cast<std::ptrdiff_t>(i));
}

// Clears more than the timers: pending delayed calls, end-of-frame calls and hops are dropped too.
// Routines stop before the scales are settled, so none can start another tween afterwards. A
// record without a rest scale is still in its delay and has not changed the object, so it needs no
// reset.
void MgrTool::ClearRandomTimers() {
    m_RandomTimers.clear();
    ++m_TimerEpoch;
    StopAllRoutines();
    for (auto& [key, b] : m_Bouncing)
        if (engine::GameObject* o = b.target.get(); o && b.rest) settle(*o, *b.rest);
    m_Bouncing.clear();
}

void MgrTool::Update() {
    Services::downloads().poll();
    UpdateRandomTimers();
}

// ---- bounces ----

uint64_t MgrTool::keyOf(const engine::GameObject& obj) {
    // The generation fills the high 32 bits and the index the low 32, so an object that reuses an
    // old index gets a different key. Generation 3 with index 7 gives 0x0000000300000007.
    return (static_cast<uint64_t>(obj.id().gen) << 32) | obj.id().index;
}

std::optional<engine::Vec3> MgrTool::takeOver(engine::GameObject& obj) {
    auto it = m_Bouncing.find(keyOf(obj));
    if (it == m_Bouncing.end()) return std::nullopt;
    std::optional<engine::Vec3> rest = it->second.rest;
    StopRoutine(it->second.routine);
    engine::tween::kill(obj, engine::Channel::Scale);
    m_Bouncing.erase(it);
    return rest;
}

uint64_t MgrTool::beginBounce(engine::GameObject& obj, std::optional<engine::Vec3> rest) {
    Bounce b;
    b.target = engine::Handle<engine::GameObject>(&obj);
    b.rest = rest;
    // The serial has to exist before the routine starts, since the routine receives it; the caller
    // fills in the routine handle afterwards.
    b.serial = ++m_BounceSerial;
    m_Bouncing[keyOf(obj)] = b;
    return b.serial;
}

void MgrTool::endBounce(uint64_t key, uint64_t serial) {
    auto it = m_Bouncing.find(key);
    // A record with another serial belongs to a newer animation and must stay.
    if (it != m_Bouncing.end() && it->second.serial == serial) m_Bouncing.erase(it);
}

engine::Routine MgrTool::IE_Bounce(engine::Handle<engine::GameObject> obj, float delay,
                                   std::optional<engine::Vec3> rest, uint64_t serial, bool soft) {
    // Taken before the first wait, because once the object is destroyed its id can no longer be
    // read through the handle.
    const uint64_t key = keyOf(*obj);
    co_await engine::WaitForSeconds(delay);
    if (!obj) co_return endBounce(key, serial);
    const engine::Vec3 s = rest ? *rest : obj->transform().localScale();
    // Storing the scale lets takeOver and ClearRandomTimers restore it if the bounce is cut short.
    if (auto it = m_Bouncing.find(key); it != m_Bouncing.end() && it->second.serial == serial)
        it->second.rest = s;
    const Step* steps = soft ? kSoftBounce : kHardBounce;
    const size_t n = soft ? std::size(kSoftBounce) : std::size(kHardBounce);
    for (size_t i = 0; i < n; ++i) {
        scaleTo(*obj, s * steps[i].factor, steps[i].duration, true);
        co_await engine::WaitForSeconds(steps[i].duration);
        if (!obj) co_return endBounce(key, serial);
    }
    settle(*obj, s);
    endBounce(key, serial);
}

void MgrTool::PlayBounce(engine::GameObject& obj, float delay) {
    const double now = engine::Time::time();
    // Only a repeat on the same object is ignored, so bounces on different objects may follow each
    // other at once.
    if (m_LastBounceTarget.get() == &obj && now - m_LastBounceTime < kDebounce) return;
    m_LastBounceTarget = engine::Handle<engine::GameObject>(&obj);
    m_LastBounceTime = now;
    std::optional<engine::Vec3> rest = takeOver(obj);  // the rest scale is read after the delay
    const uint64_t serial = beginBounce(obj, rest);
    engine::RoutineHandle h =
        StartRoutine(IE_Bounce(engine::Handle<engine::GameObject>(&obj), delay, rest, serial, false));
    // Looked up again and matched by serial, so the handle is stored only while this bounce still
    // owns the record.
    if (auto it = m_Bouncing.find(keyOf(obj)); it != m_Bouncing.end() && it->second.serial == serial)
        it->second.routine = h;
}

void MgrTool::PlaySoftBounce(engine::GameObject& obj, float delay) {
    const double now = engine::Time::time();
    // Unlike PlayBounce, this one is ignored after a recent bounce of any object, hard or soft, as
    // both share m_LastBounceTime.
    if (now - m_LastBounceTime < kDebounce) return;
    m_LastBounceTarget = engine::Handle<engine::GameObject>(&obj);
    m_LastBounceTime = now;
    std::optional<engine::Vec3> rest = takeOver(obj);
    if (!rest) rest = obj.transform().localScale();  // the soft bounce reads it before the delay
    const uint64_t serial = beginBounce(obj, rest);
    engine::RoutineHandle h =
        StartRoutine(IE_Bounce(engine::Handle<engine::GameObject>(&obj), delay, rest, serial, true));
    if (auto it = m_Bouncing.find(keyOf(obj)); it != m_Bouncing.end() && it->second.serial == serial)
        it->second.routine = h;
}

engine::Routine MgrTool::IE_Punch(engine::Handle<engine::GameObject> obj, engine::Vec3 rest, float duration,
                                  float factor, uint64_t serial) {
    const uint64_t key = keyOf(*obj);
    scaleTo(*obj, rest * factor, duration);
    // The way back starts after this fixed wait, not after `duration`. With rest 1, factor 1.2 and
    // duration 0.2, the object has reached about 1.1 when it turns back, and the whole punch takes
    // 0.3 s.
    co_await engine::WaitForSeconds(kPunchReturnAfter);
    if (!obj) co_return endBounce(key, serial);
    scaleTo(*obj, rest, duration);
    co_await engine::WaitForSeconds(duration);
    if (!obj) co_return endBounce(key, serial);
    settle(*obj, rest);
    endBounce(key, serial);
}

void MgrTool::PunchScale(engine::GameObject& obj, float duration, float factor) {
    std::optional<engine::Vec3> rest = takeOver(obj);
    // takeOver kills tweens only for recorded animations; this also stops a scale tween started
    // elsewhere, so the scale read next stays put.
    engine::tween::kill(obj, engine::Channel::Scale);
    const engine::Vec3 s = rest ? *rest : obj.transform().localScale();
    const uint64_t serial = beginBounce(obj, s);
    engine::RoutineHandle h =
        StartRoutine(IE_Punch(engine::Handle<engine::GameObject>(&obj), s, duration, factor, serial));
    if (auto it = m_Bouncing.find(keyOf(obj)); it != m_Bouncing.end() && it->second.serial == serial)
        it->second.routine = h;
}

// ---- hop ----

engine::Routine MgrTool::IE_HopTo(engine::Handle<engine::GameObject> parent,
                                  engine::Handle<engine::GameObject> obj,
                                  engine::Handle<engine::GameObject> hopper, float height, float duration,
                                  float delay, std::function<void()> done) {
    co_await engine::WaitForSeconds(delay);
    if (!parent || !obj || !hopper) co_return;
    // Keeping the world placement lets the slide start where the object is seen now and end at the
    // parent's origin.
    obj->transform().setParent(parent.get(), true);
    engine::TweenHandle slide =
        engine::tween::move(*obj, {0, 0, 0}, duration, engine::Space::Self).ease(engine::Ease::Linear);
    engine::TweenHandle up =
        engine::tween::moveY(*hopper, height, duration / 2).relative().ease(engine::Ease::OutQuad);
    co_await engine::WaitForSeconds(duration / 2);
    if (!obj || !hopper) co_return;
    // The fall is relative, so the rise must first land on its full height; otherwise the hopper
    // would end below its starting height. For height 100 and duration 0.6 it rises 100 in 0.3 s
    // and falls 100 in 0.3 s.
    up.complete();
    engine::TweenHandle down =
        engine::tween::moveY(*hopper, -height, duration / 2).relative().ease(engine::Ease::InCubic);
    co_await engine::WaitForSeconds(duration / 2);
    if (!obj || !hopper) co_return;
    slide.complete();
    down.complete();
    // Reached only if the objects lasted through each wait; a hop that is cut short never calls
    // `done`.
    if (done) done();
}

void MgrTool::HopTo(engine::GameObject& parent, engine::GameObject& obj, engine::GameObject& hopper,
                    float height, float duration, float delay, std::function<void()> done) {
    StartRoutine(
        IE_HopTo(engine::Handle<engine::GameObject>(&parent), engine::Handle<engine::GameObject>(&obj),
                 engine::Handle<engine::GameObject>(&hopper), height, duration, delay, std::move(done)));
}

// ---- misc ----

int MgrTool::RandomIntExcept(int min, int max, int except) {
    // The range includes `min` and excludes `max`. An excluded value outside it takes nothing
    // away, so a plain draw is enough.
    const bool exceptInside = except >= min && except < max;
    const int others = (max > min ? max - min : 0) - (exceptInside ? 1 : 0);
    if (others <= 0) {
        engine::Log::warning("RandomIntExcept: no value in [" + std::to_string(min) + ", " +
                             std::to_string(max) + ") other than " + std::to_string(except));
        // With no other value left the result is `min`, which may be the excluded value itself, as
        // for min 3, max 4, except 3.
        return min;
    }
    if (!exceptInside) return engine::Random::range(min, max);
    // Draws from a range one shorter and shifts the upper part past the gap, so no redraw is
    // needed. For 0 to 5 without 2, the draws 0, 1, 2, 3 become 0, 1, 3, 4 with equal chances.
    int r = engine::Random::range(min, max - 1);
    return r >= except ? r + 1 : r;
}

void MgrTool::DisableGestureInput(bool flag) {
    // False means leave the input as it is, not switch it on; EnableGestureInput treats its flag
    // the same way.
    if (!flag) return;
    if (engine::Component* g = InterfaceHooks::findGestureInput(); g && g->enabled()) g->setEnabled(false);
}

void MgrTool::EnableGestureInput(bool flag) {
    if (!flag) return;
    if (engine::Component* g = InterfaceHooks::findGestureInput(); g && !g->enabled()) g->setEnabled(true);
}

}  // namespace game
