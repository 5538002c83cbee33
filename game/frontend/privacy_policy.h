// An information panel (privacy statement, contact line): its close button and its backdrop
// remove it; the optional page button opens `_Url` when a finger goes down on it, behind the
// number lock on the ApplePay build.
#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

class PrivacyPolicy : public engine::Component {
  public:
    engine::Handle<engine::GameObject> CloseButton;
    engine::Handle<engine::GameObject> Mask;
    engine::Handle<engine::GameObject> UrlButton;  // optional
    std::string Url;

    void Start() override;
    void OnUrlPress(engine::GameObject& button, bool pressed);
    void Close();
};

}  // namespace game
