// The first scene of the game: five studio jingles, the logo drops, then the start movie loads.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class SplashScreen : public engine::Component {
  public:
    static constexpr const char* kNextScene = "logo";
    static constexpr float kLoadDelay = 0.1f;
    static constexpr float kLogoDrop = 15;  // subtracted from the logo's world y for the tween's end

    engine::Handle<engine::GameObject> Quil;  // the logo that falls at the end

    void Start() override;

  private:
    engine::Routine IE_Splash();
};

}  // namespace game
