#include "game/ads/ranked_slots.h"

#include <algorithm>
#include <array>
#include <bit>

namespace game {
namespace {

constexpr uint64_t kBytes = 0x0101010101010101u;  // 1 in every byte
constexpr uint64_t kByteHighs = 0x8080808080808080u;
constexpr uint64_t kLanes = 0x0001000100010001u;  // 1 in every 16-bit lane
constexpr uint64_t kLaneHighs = 0x8000800080008000u;

// Of the running counts `upTo` (one per unit of `unitBits`), how many are at most k: the unit
// that holds the k-th taken slot. A unit's high bit stays set in (k | high) - count exactly when
// its count is at most k; no unit borrows from the next, as counts and k stay below half a unit.
unsigned unitOf(uint64_t upTo, uint32_t k, uint64_t ones, uint64_t highs, int unitBits) {
    const uint64_t atMost = ((((ones * k) | highs) - upTo) & highs) >> (unitBits - 1);
    return static_cast<unsigned>((atMost * ones) >> (64 - unitBits));  // the sum of the units
}

// The running count of the unit before `unit` (0 for the first).
uint32_t countBefore(uint64_t upTo, unsigned unit, int unitBits) {
    const uint64_t mask = (uint64_t{1} << unitBits) - 1;
    return static_cast<uint32_t>(((upTo << unitBits) >> (unitBits * unit)) & mask);
}

// kSelectInByte[b][k]: the position of the k-th set bit of the byte b.
constexpr std::array<std::array<uint8_t, 8>, 256> kSelectInByte = [] {
    std::array<std::array<uint8_t, 8>, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned bit = 0, k = 0; bit < 8; ++bit)
            if (b >> bit & 1) t[b][k++] = static_cast<uint8_t>(bit);
    return t;
}();

}  // namespace

RankedSlots::RankedSlots(size_t size) : m_Lines(std::bit_ceil((size + kLineSlots - 1) / kLineSlots)) {
    const size_t lines = m_Lines.size();
    // Whole counts of every node, leaves (the lines) at lines..2 lines - 1, then each node's
    // left child's count kept.
    std::vector<uint32_t> counts(2 * lines, 0);
    for (size_t at = 0; at * kLineSlots < size; ++at) {
        Line& line = m_Lines[at];
        uint64_t upTo = 0;
        for (size_t word = 0; word < kLineWords; ++word) {
            const size_t first = at * kLineSlots + 64 * word;
            const size_t bits = first < size ? std::min<size_t>(size - first, 64) : 0;
            line.words[word] = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
            for (size_t byte = 0; byte < 8; ++byte)
                line.bytesUpTo[word] |= std::min<uint64_t>(bits, 8 * byte + 8) << (8 * byte);
            upTo += bits;
            line.wordsUpTo |= upTo << (16 * word);
        }
        line.wordsUpTo |= upTo << (16 * kLineWords);
        counts[lines + at] = static_cast<uint32_t>(upTo);
    }
    for (size_t i = lines; i-- > 1;) counts[i] = counts[2 * i] + counts[2 * i + 1];
    m_LeftCounts.assign(lines, 0);
    for (size_t i = 1; i < lines; ++i) m_LeftCounts[i] = counts[2 * i];
}

size_t RankedSlots::freeKth(size_t k) {
    auto rank = static_cast<uint32_t>(k);
    const size_t lines = m_Lines.size();
    size_t node = 1;
    while (node < lines) {
        const uint32_t left = m_LeftCounts[node];
        const uint32_t right = rank >= left;
        m_LeftCounts[node] = left + right - 1;
        rank -= left & (0u - right);
        node = 2 * node + right;
    }
    const size_t at = node - lines;
    Line& line = m_Lines[at];
    const unsigned word = unitOf(line.wordsUpTo, rank, kLanes, kLaneHighs, 16);
    rank -= countBefore(line.wordsUpTo, word, 16);
    const unsigned byte = unitOf(line.bytesUpTo[word], rank, kBytes, kByteHighs, 8);
    rank -= countBefore(line.bytesUpTo[word], byte, 8);
    const unsigned bit = 8 * byte + kSelectInByte[(line.words[word] >> (8 * byte)) & 0xff][rank];
    line.words[word] &= ~(uint64_t{1} << bit);
    line.wordsUpTo -= kLanes << (16 * word);
    line.bytesUpTo[word] -= kBytes << (8 * byte);
    return at * kLineSlots + 64 * word + bit;
}

}  // namespace game
