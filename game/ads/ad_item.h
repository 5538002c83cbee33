// One icon of the advert panel's grid: caption by language, the icon picture at 100 x 100 with a
// matching hit area; a tap opens the app's store link.
#pragma once
#include <optional>

#include "engine/ui/ui_label.h"
#include "game/ads/ad_picture_item.h"
#include "game/ads/ad_records.h"

namespace game {

class AdItem : public AdPictureItem {
  public:
    static constexpr float kSize = 100;

    engine::Handle<engine::UILabel> IconName;

    // Shows the caption and starts the picture download.
    void ShowIcon(const AdItemMessage& record);
    const std::optional<AdItemMessage>& Record() const { return m_Record; }

  protected:
    bool HasRecord() const override { return m_Record.has_value(); }
    std::string FeedRoot() const override;
    std::optional<std::string> PictureUrl(std::string* error) const override;
    void ShowPicture(engine::UITexture& texture) override;
    std::string StoreLink() const override;

  private:
    std::optional<AdItemMessage> m_Record;
};

}  // namespace game
