// The start movie: the welcome voice, then the next scene after 6.6 s, or at once on a touch once
// the first half second has passed.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class StartMovieController : public engine::Component {
  public:
    static constexpr float kMovieLength = 6.6f;
    static constexpr float kSkipAfter = 0.5f;
    static constexpr float kVoiceDelay = 0.2f;
    static constexpr const char* kVoice = "welcome";

    std::string _nextLevel;

    bool SkipAllowed() const { return m_SkipAllowed; }

    void Start() override;
    void Update() override;

  private:
    void LoadNext();
    engine::Routine IE_AllowSkip();

    bool m_SkipAllowed = false;
};

}  // namespace game
