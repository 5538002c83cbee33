// The leave-confirmation dialog opened by the back key: pauses the game (time scale 0) while it
// is up; "stay" closes it, "leave" loads `_BackLevelName`. The time scale is 1 again however the
// dialog goes, also when its scene is unloaded underneath it.
#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

class ConfirmView : public engine::Component {
  public:
    engine::Handle<engine::GameObject> Chinese, English;
    // Further captions the dialog carries; nothing switches them.
    engine::Handle<engine::GameObject> Japanese, Korean, ChineseTr, Russian, Spanish, French, German, Danish;
    engine::Handle<engine::GameObject> closeButton, trueButton;
    std::string BackLevelName = "title";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloseClick(engine::GameObject& clicked);
    void OnConfirmClick(engine::GameObject& clicked);

  private:
    void Close();
    uint64_t m_CloseToken = 0, m_TrueToken = 0;
};

}  // namespace game
