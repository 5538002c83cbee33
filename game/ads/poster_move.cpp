/*
 * Moves the posters sideways in steps, either when the idle timer runs out in Update or when
 * MovePosters is called. Both ways set isMove before starting the same routine, and the routine
 * clears it on each of its exits, so steps never overlap. After the tweens have finished,
 * WrapEdgePoster carries the leading poster round to the trailing end, ready for the next step.
 */
#include "game/ads/poster_move.h"

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/ui/tweeners.h"

namespace game {
namespace {
const engine::Registrar<PosterMove> reg("PosterMove", [](auto& t) {
    t.field("_AniCurve", &PosterMove::AniCurve)
        .field("MoveDis", &PosterMove::MoveDis)
        .field("MoveTime", &PosterMove::MoveTime);
});
}  // namespace

std::vector<engine::GameObject*> PosterMove::LivePosters() const {
    std::vector<engine::GameObject*> out;
    // Handles of destroyed posters resolve to null and are left out, so callers can use the
    // pointers directly until their next wait.
    for (const auto& h : PosterLists)
        if (engine::GameObject* o = h.get()) out.push_back(o);
    return out;
}

void PosterMove::Update() {
    if (m_IdleTimer > kAutoInterval) {
        // The timer restarts even if a step is running; that automatic step is then dropped, not
        // queued.
        m_IdleTimer = 0;
        if (!isMove) {
            isMove = true;
            StartRoutine("IE_MovePosters", IE_MovePosters(-1));
        }
    } else {
        m_IdleTimer += engine::Time::deltaTime();
    }
}

void PosterMove::MovePosters(int direction) {
    // Reset before the isMove test, so a request that is refused still postpones the automatic
    // step.
    m_IdleTimer = 0;
    if (isMove) return;
    isMove = true;
    StartRoutine("IE_MovePosters", IE_MovePosters(direction));
}

engine::Routine PosterMove::IE_MovePosters(int direction) {
    std::vector<engine::GameObject*> posters = LivePosters();
    if (posters.size() < 3) {
        isMove = false;
        co_return;
    }
    const float step = static_cast<float>(direction * MoveDis);
    for (engine::GameObject* p : posters) {
        const engine::Vec3 at = p->transform().localPosition();
        // The step is subtracted: direction -1 with MoveDis 532 gives step -532, and a poster at 0
        // goes to 532.
        engine::TweenPosition* tw = engine::TweenPosition::Begin(*p, MoveTime, {at.x - step, at.y, 0});
        if (tw) {
            tw->method = engine::TweenMethod::Curve;
            tw->animationCurve = AniCurve;
        }
    }
    // The pause on top of MoveTime lets the tweens settle, since the wrap reads the posters'
    // actual positions to find the ends.
    co_await engine::WaitForSeconds(MoveTime + kWrapPause);
    WrapEdgePoster(direction);
    isMove = false;
}

void PosterMove::WrapEdgePoster(int direction) {
    // Collected anew, because posters may have been destroyed during the wait.
    std::vector<engine::GameObject*> posters = LivePosters();
    if (posters.empty()) return;
    engine::GameObject* low = posters.front();
    engine::GameObject* high = posters.front();
    for (engine::GameObject* p : posters) {
        if (p->transform().localPosition().x < low->transform().localPosition().x) low = p;
        if (p->transform().localPosition().x > high->transform().localPosition().x) high = p;
    }
    const engine::Vec3 lo = low->transform().localPosition(), hi = high->transform().localPosition();
    if (direction == 1) {
        engine::TweenPosition::Begin(*low, 0, {hi.x + MoveDis, hi.y, hi.z});
    } else {
        // Posters at -532, 0 and 532 stand at 0, 532 and 1064 after a step of direction -1; the
        // one at 1064 then goes to 0 - 532 = -532, restoring the row. The zero duration makes it a
        // jump instead of a visible slide.
        engine::TweenPosition::Begin(*high, 0, {lo.x - MoveDis, lo.y, lo.z});
    }
}

}  // namespace game
