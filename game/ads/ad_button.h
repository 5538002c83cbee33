// The title screen's advert button: reads "AdConfig.json", picks the promoted app, shows its
// picture at half size and slides in; a tap opens the advert panel "Ad/AdView" and slides the
// button out. Without internet (or without an advert server for the build) it removes itself.
// Taps count only once the button has slid all the way in with a feed read.
#pragma once
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/tweeners.h"
#include "game/ads/ad_records.h"

namespace game {

class AdButton : public engine::Component {
  public:
    static constexpr const char* kPanelTemplate = "Ad/AdView";
    static constexpr float kRearmDelay = 0.3f;

    engine::Handle<engine::GameObject> Button;
    engine::Handle<engine::GameObject> Ad;
    engine::Handle<engine::TweenPosition> Tween;

    // Chooses the button feed's root (AdView::AdUrlRoot) for the build.
    static void SwithAdress();

    void Start() override;
    void OnClick(engine::GameObject& tapped);
    // Reads the feed again and shows the button anew.
    void Reshow();
    // The app the last run of the button routine chose (none before, or when nothing qualifies).
    std::optional<AppID> ChosenApp() const { return m_AppID; }
    // The button is all the way in (a feed was read and its picture shown).
    bool IsShown() const;

  private:
    engine::Routine IE_ShowAdButton();
    engine::Routine IE_RearmAdButton();
    std::optional<AppID> m_AppID;
};

}  // namespace game
