// Slots, all taken at first, with the k-th taken slot found and freed in O(log n): lets random
// removals and front-moves on a list of a feed's length run without shifting the list.
// Slots are bits in lines of three 64-slot words, each line one cache line with the running
// counts of its words and of their bytes beside them; above the lines a complete binary tree
// holds how many taken slots each node's left half has. A walk goes from the root down, changing
// the counts on its way, and chooses a side by a mask rather than a branch on the random path;
// for a list of 150,000 entries all of it stays in the core's caches.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class RankedSlots {
  public:
    explicit RankedSlots(size_t size);
    // Calls visit(slot) for every taken slot, in order.
    template <class Visit>
    void forEachTaken(Visit visit) const {
        for (size_t at = 0; at < m_Lines.size(); ++at)
            for (size_t word = 0; word < kLineWords; ++word)
                for (uint64_t bits = m_Lines[at].words[word]; bits != 0; bits &= bits - 1)
                    visit(at * kLineSlots + 64 * word + static_cast<size_t>(std::countr_zero(bits)));
    }
    // Frees the k-th taken slot (k from 0; k below the number taken) and returns it.
    size_t freeKth(size_t k);

  private:
    static constexpr size_t kLineWords = 3;
    static constexpr size_t kLineSlots = kLineWords * 64;
    struct alignas(64) Line {
        uint64_t wordsUpTo = 0;               // 16 bits per word: taken slots in words 0..w
        uint64_t words[kLineWords] = {};      // bit s of word w: slot 64 w + s of the line is taken
        uint64_t bytesUpTo[kLineWords] = {};  // per word, 8 bits per byte: its taken slots in bytes 0..b
    };
    std::vector<Line> m_Lines;
    std::vector<uint32_t> m_LeftCounts;  // node i (from 1; children 2i, 2i + 1; the lines below
                                         // the last level): taken slots under its left child
};

}  // namespace game
