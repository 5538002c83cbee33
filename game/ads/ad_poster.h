// One poster of the advert panel's carousel: the poster picture at 556 x 268 (its hit area as the
// template has it); a sideways drag of more than 20 asks the carousel for a step; a tap opens
// the app's store link.
#pragma once
#include <optional>

#include "engine/core/math.h"
#include "game/ads/ad_picture_item.h"
#include "game/ads/ad_records.h"

namespace game {

class PosterMove;

class AdPoster : public AdPictureItem {
  public:
    static constexpr float kWidth = 556, kHeight = 268;
    static constexpr float kDragThreshold = 20;

    // Starts the picture download for the record.
    void ShowPoster(const AdItemMessage& record);
    const std::optional<AdItemMessage>& Record() const { return m_Record; }

    void Start() override;
    void OnPosterDrag(engine::GameObject& dragged, engine::Vec2 delta);

  protected:
    bool HasRecord() const override { return m_Record.has_value(); }
    std::string FeedRoot() const override;
    std::optional<std::string> PictureUrl(std::string* error) const override;
    void ShowPicture(engine::UITexture& texture) override;
    std::string StoreLink() const override;

  private:
    std::optional<AdItemMessage> m_Record;
    engine::Handle<PosterMove> m_PosterMove;
};

}  // namespace game
