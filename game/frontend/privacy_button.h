// The privacy button of the front-end screens: the Chinese or English variant by the device's
// language; a click (re-armed after 0.2 s) pops the button, plays the press sound and opens the
// privacy panel of that language.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class PrivacyButton : public engine::Component {
public:
    static constexpr float kRearm = 0.2f;
    static constexpr const char* kChinesePanel = "privacy_chinese";
    static constexpr const char* kEnglishPanel = "privacy_english";

    engine::Handle<engine::GameObject> OK;      // moved on wide screens
    engine::Handle<engine::GameObject> Center;  // pops on a click
    engine::Handle<engine::GameObject> Chinese, English;
    // Further variants; nothing switches them.
    engine::Handle<engine::GameObject> ChineseTr, Korean, Japanese, French, Russian, Spanish, German;

    void Start() override;
    void OnButtonClick(engine::GameObject& clicked);
    bool Ready() const { return m_Ready; }

private:
    bool m_Ready = true;
    bool m_Chinese = false;
};

}  // namespace game
