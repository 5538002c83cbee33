// One icon of the top advert strip: the app's icon picture at 82 x 82 (hit area the same), a
// "Rotetion" turn when the strip asks and the picture has arrived; a tap opens the store link.
#pragma once
#include <optional>

#include "engine/anim/animator.h"
#include "game/ads/ad_picture_item.h"
#include "game/ads/ad_records.h"

namespace game {

class AiAdIcon : public AdPictureItem {
  public:
    static constexpr float kSize = 82;
    static constexpr const char* kRotation = "Rotetion";

    void ShowIcon(const AdUnitMessage& record);
    const std::optional<AdUnitMessage>& Record() const { return m_Record; }
    // Turns once, when the picture has arrived; otherwise nothing.
    void PlayIconRotation();

  protected:
    bool HasRecord() const override { return m_Record.has_value(); }
    std::string FeedRoot() const override;
    std::optional<std::string> PictureUrl(std::string* error) const override;
    void ShowPicture(engine::UITexture& texture) override;
    std::string StoreLink() const override;

  private:
    std::optional<AdUnitMessage> m_Record;
};

}  // namespace game
