// Taken slots found by rank and freed, against a plain sorted list of the slots still taken,
// for sizes at and around the edges of its words, lines and tree levels.
#include "game/ads/ranked_slots.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

std::vector<size_t> takenSlots(const RankedSlots& slots) {
    std::vector<size_t> out;
    slots.forEachTaken([&](size_t slot) { out.push_back(slot); });
    return out;
}

TEST(RankedSlots, FreesTheKthTakenSlotAsAPlainListWould) {
    for (size_t size : {1u, 2u, 63u, 64u, 65u, 191u, 192u, 193u, 384u, 385u, 1000u, 5000u}) {
        SCOPED_TRACE(std::to_string(size));
        std::mt19937 rng(static_cast<uint32_t>(size));
        RankedSlots slots(size);
        std::vector<size_t> plain(size);
        for (size_t i = 0; i < size; ++i) plain[i] = i;
        ASSERT_EQ(takenSlots(slots), plain);
        while (!plain.empty()) {
            // Ranks at both ends as well as random ones.
            const size_t pick = rng() % 4;
            const size_t k = pick == 0 ? 0 : pick == 1 ? plain.size() - 1 : rng() % plain.size();
            ASSERT_EQ(slots.freeKth(k), plain[k]) << "rank " << k << " of " << plain.size();
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(k));
            if (plain.size() == size / 2) ASSERT_EQ(takenSlots(slots), plain);
        }
        EXPECT_TRUE(takenSlots(slots).empty());
    }
}

}  // namespace
}  // namespace game
