// The advert panel "Ad/AdView", opened by the advert button: the posters of the promoted apps in
// a carousel above a scrolling six-column grid of app icons; the close button (on the finger
// going down) brings the button back with a fresh feed. It also holds the process-wide state of
// the button feed. The panel works on copies: it never changes the stored record or lists.
#pragma once
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "game/ads/ad_record_index.h"
#include "game/ads/ad_records.h"

namespace game {

class AdButton;
class PosterMove;

class AdView : public engine::Component {
  public:
    static constexpr float kPosterSpacing = 570;
    static constexpr float kPosterY = -145;
    static constexpr float kPosterDelay = 0.1f;
    static constexpr int kColumns = 6;
    static constexpr float kGridX = -310, kGridY = -345;
    static constexpr float kCellWidth = 122, kCellHeight = 128;
    static constexpr float kIconDelay = 0.06f;

    // ---- process-wide state of the button feed (outlives scenes) ----
    static std::optional<AdMessage> Message;  // the last record read
    static std::optional<AppIDList> RandomPosterList, RandomList;
    static int PosterMaxNum, MaxNum;
    // The root of "AdConfig.json": the chosen one, else the default root of the settings.
    static std::string AdUrlRoot();
    static void SetAdUrlRoot(std::string root);
    static void ResetShared();  // back to the start-up state (tests)

    // ---- editor fields ----
    engine::TemplateRef adItem;    // one icon (AdItem)
    engine::TemplateRef adPoster;  // one poster (AdPoster)
    engine::Handle<engine::GameObject> Close;
    engine::Handle<engine::GameObject> MoveView;  // parent of the icons, inside the scrolled area
    engine::Handle<PosterMove> posterMove;        // parent of the posters
    engine::Handle<engine::GameObject> Down;      // optional marker at the end of the content
    engine::Handle<engine::GameObject> Root, BG;

    // The button that opened the panel (set by the button).
    engine::Handle<AdButton> adButton;

    // Where poster k (0, 1, 2, ...) and icon n (0, 1, 2, ...) go.
    static engine::Vec3 PosterPosition(int k);
    static engine::Vec3 IconPosition(int n);
    // Where the end marker goes after `icons` icons, for a window `windowHeight` virtual px high.
    static engine::Vec3 DownPosition(int icons, float windowHeight);

    void Start() override;
    void ShowPosters(AppIDList list);
    void ShowIcons(AppIDList list);
    void OnAdViewClose(engine::GameObject& button, bool pressed);

  private:
    engine::Routine IE_ShowPosters(AppIDList list);
    engine::Routine IE_ShowIcons(AppIDList list);
    float WindowHeight() const;
    void PlaceDown(engine::Vec3 at);

    AdMessage m_Message;      // the panel's copy of the record
    AdRecordIndex m_Records;  // its records by identifier
    bool m_HasMessage = false;
};

}  // namespace game
