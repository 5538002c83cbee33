// The behaviour the three advert pictures share (panel icon, poster, top-strip icon): load the
// picture (AdPictures), retry at once up to three times, then either show it at the item's size, remove
// the placeholder and become tappable, or keep the placeholder and ignore taps for good. A tap
// opens the app's store link of the build. The download ends with the item.
#pragma once
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {
class UITexture;
}

namespace game {

class AdPictureItem : public engine::Component {
  public:
    static constexpr int kMaxRetries = 3;

    engine::Handle<engine::GameObject> Empty;    // placeholder
    engine::Handle<engine::GameObject> Loading;  // loading indicator

    int RetryCount() const { return m_RetryCount; }
    // The picture has arrived and the item reacts to taps.
    bool IsTappable() const { return m_Tappable; }

    // The tap handler (added once the picture has arrived).
    void OnAdIconClick(engine::GameObject& tapped);

  protected:
    // Starts the download routine (the record is set by the subclass first).
    void StartLoading();
    virtual bool HasRecord() const = 0;
    // The root of the feed the record came from, and the picture's address under it; no address
    // (with the reason) when the feed's name is refused.
    virtual std::string FeedRoot() const = 0;
    virtual std::optional<std::string> PictureUrl(std::string* error) const = 0;
    // Sizes the texture widget (and the collider) once the picture is shown.
    virtual void ShowPicture(engine::UITexture& texture) = 0;
    virtual std::string StoreLink() const = 0;
    engine::UITexture* Texture() const;

  private:
    engine::Routine IE_LoadPicture();
    int m_RetryCount = 0;
    bool m_Tappable = false;
};

}  // namespace game
