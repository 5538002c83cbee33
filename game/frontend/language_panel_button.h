// A grown-ups' button of the front-end screens that opens the Chinese or the English variant of a
// panel by the device's language. On wide screens its `OK` object moves to a fixed place; a click
// (re-armed after a short while) pops `Center`, plays the press sound and opens the panel.
// ContactUs and PrivacyButton are its two kinds: they differ in the panels, the re-arm time, the
// wide-screen place and in what takes the click.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class LanguagePanelButton : public engine::Component {
  public:
    struct Kind {
        const char* chinesePanel;
        const char* englishPanel;
        float rearm;
        engine::Vec3 widePosition;
    };

    engine::Handle<engine::GameObject> Chinese, English;  // the two language variants
    engine::Handle<engine::GameObject> OK;                // moved on wide screens
    engine::Handle<engine::GameObject> Center;            // pops on a click

    void Start() override;
    void OnButtonClick(engine::GameObject& clicked);
    bool Ready() const { return m_Ready; }

  protected:
    explicit LanguagePanelButton(const Kind& kind) : m_Kind(kind) {}
    // Shows the language variants and hooks the click up; m_Chinese is set before it runs.
    virtual void ShowLanguage() = 0;
    void ListenForClicks(engine::GameObject& target);

    bool m_Chinese = false;

  private:
    Kind m_Kind;
    bool m_Ready = true;
};

// The contact button: `Button` takes the click; the caption shows the device's language.
class ContactUs : public LanguagePanelButton {
  public:
    static constexpr float kRearm = 0.5f;
    static constexpr const char* kChinesePanel = "contactus_cn";
    static constexpr const char* kEnglishPanel = "contactus_en";

    engine::Handle<engine::GameObject> Button;  // takes the click

    ContactUs() : LanguagePanelButton({kChinesePanel, kEnglishPanel, kRearm, {-125, -49, 0}}) {}

  protected:
    void ShowLanguage() override;
};

// The privacy button: the variant of the device's language is switched on and takes the click.
class PrivacyButton : public LanguagePanelButton {
  public:
    static constexpr float kRearm = 0.2f;
    static constexpr const char* kChinesePanel = "privacy_chinese";
    static constexpr const char* kEnglishPanel = "privacy_english";

    // Further variants; nothing switches them.
    engine::Handle<engine::GameObject> ChineseTr, Korean, Japanese, French, Russian, Spanish, German;

    PrivacyButton() : LanguagePanelButton({kChinesePanel, kEnglishPanel, kRearm, {-225, -49, 0}}) {}

  protected:
    void ShowLanguage() override;
};

}  // namespace game
