// The contact button of the front-end screens: caption by the device's language; a click
// (re-armed after 0.5 s) pops it, plays the press sound and opens the contact panel of that
// language.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class ContactUs : public engine::Component {
public:
    static constexpr float kRearm = 0.5f;
    static constexpr const char* kChinesePanel = "contactus_cn";
    static constexpr const char* kEnglishPanel = "contactus_en";

    engine::Handle<engine::GameObject> Chinese, English;
    engine::Handle<engine::GameObject> Button;  // takes the click
    engine::Handle<engine::GameObject> OK;      // moved on wide screens
    engine::Handle<engine::GameObject> Center;  // pops on a click

    void Start() override;
    void OnButtonClick(engine::GameObject& clicked);
    bool Ready() const { return m_Ready; }

private:
    bool m_Ready = true;
    bool m_Chinese = false;
};

}  // namespace game
