// The advert panel's poster carousel: every poster moves one step of MoveDis (shaped by
// _AniCurve, over MoveTime) every 5 s without a request, or at once on a poster drag; after the
// step the poster that left one end is put at the other. Needs three posters; one step at a time.
#pragma once
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class PosterMove : public engine::Component {
  public:
    static constexpr float kAutoInterval = 5;
    static constexpr float kWrapPause = 0.2f;

    engine::AnimationCurve AniCurve = engine::AnimationCurve::linear01();
    int MoveDis = 532;
    float MoveTime = 1;

    std::vector<engine::Handle<engine::GameObject>> PosterLists;  // in placement order
    bool isMove = false;

    // direction -1 moves the posters by +MoveDis, +1 by -MoveDis. Restarts the idle timer.
    void MovePosters(int direction);
    // Puts the poster at the far end at the other end (after a step in `direction`).
    void WrapEdgePoster(int direction);
    float IdleTimer() const { return m_IdleTimer; }

    void Update() override;

  private:
    engine::Routine IE_MovePosters(int direction);
    std::vector<engine::GameObject*> LivePosters() const;
    float m_IdleTimer = 0;
};

}  // namespace game
