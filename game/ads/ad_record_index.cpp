/*
 * Sorts pointers to the records by identifier once, so that each lookup is a binary search.
 */
#include "game/ads/ad_record_index.h"

#include <algorithm>

namespace game {

AdRecordIndex::AdRecordIndex(const std::vector<AdItemMessage>& records) {
    m_ById.reserve(records.size());
    for (const AdItemMessage& r : records) m_ById.push_back(&r);
    // Stability keeps feed order among equal identifiers.
    std::stable_sort(m_ById.begin(), m_ById.end(),
                     [](const AdItemMessage* a, const AdItemMessage* b) { return a->AppID < b->AppID; });
}

std::span<const AdItemMessage* const> AdRecordIndex::Of(AppID id) const {
    auto first = std::lower_bound(m_ById.begin(), m_ById.end(), id,
                                  [](const AdItemMessage* r, AppID v) { return r->AppID < v; });
    auto last = std::upper_bound(first, m_ById.end(), id,
                                 [](AppID v, const AdItemMessage* r) { return v < r->AppID; });
    // With identifiers 3, 5, 5, asking for 5 gives the last two; asking for 4 makes both ends
    // meet, an empty span.
    return {first, last};
}

}  // namespace game
