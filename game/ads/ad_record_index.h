// The records of "AdConfig.json" by identifier, made once per feed: a list of identifiers is then
// matched in one pass, however many records the feed carries. The index points into the records
// it was made from; they must stay unchanged and in place while it is used.
#pragma once
#include <span>
#include <vector>

#include "game/ads/ad_records.h"

namespace game {

class AdRecordIndex {
  public:
    AdRecordIndex() = default;
    explicit AdRecordIndex(const std::vector<AdItemMessage>& records);

    // The records carrying `id`, in feed order; empty when none does.
    std::span<const AdItemMessage* const> Of(AppID id) const;

  private:
    std::vector<const AdItemMessage*> m_ById;  // by identifier, feed order among equals
};

}  // namespace game
