// Slots that are taken or free, with the k-th taken slot found in O(log n) (a Fenwick tree): lets
// random removals and front-moves on a list of a feed's length run without shifting the list.
#pragma once
#include <bit>
#include <cstddef>
#include <vector>

namespace game {

class RankedSlots {
  public:
    // `size` slots, those from `firstTaken` on taken.
    RankedSlots(size_t size, size_t firstTaken) : m_Tree(size + 1, 0) {
        for (size_t i = firstTaken + 1; i <= size; ++i) m_Tree[i] = 1;
        for (size_t i = 1; i <= size; ++i)
            if (size_t up = i + (i & (~i + 1)); up <= size) m_Tree[up] += m_Tree[i];
    }
    void take(size_t slot) { change(slot, +1); }
    void free(size_t slot) { change(slot, -1); }
    // The slot of the k-th taken one (k from 0; k below the number taken).
    size_t kth(int k) const {
        size_t pos = 0;
        for (size_t step = std::bit_floor(m_Tree.size() - 1); step > 0; step >>= 1) {
            if (pos + step < m_Tree.size() && m_Tree[pos + step] <= k) {
                pos += step;
                k -= m_Tree[pos];
            }
        }
        return pos;
    }

  private:
    void change(size_t slot, int d) {
        for (size_t i = slot + 1; i < m_Tree.size(); i += i & (~i + 1)) m_Tree[i] += d;
    }
    std::vector<int> m_Tree;  // 1-based partial counts
};

}  // namespace game
