/*
 * Small text helpers that keep no state between calls. Parsing reports failure through an empty
 * optional, and numericSuffix relies on parseInt for its range check. Formatting goes through
 * local buffers.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the others counts characters: the two
    // bytes C3 A9 add one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first non-digit, so "12a" leaves ptr short of the end; a value too
    // large for int sets ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> numericSuffix(std::string_view s) {
    // For "Car06" i walks from 5 back to 3, and "06" parses as 6.
    size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    if (i == s.size()) return std::nullopt;
    return parseInt(s.substr(i));
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::vector<std::string> splitSpaces(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

void sortBytewise(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
        // Where char is signed, bytes from 0x80 up would sort before ASCII without the casts.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
}

std::string formatF2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

const char* boolText(bool b) { return b ? "True" : "False"; }

std::string floatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so r.ptr marks the end.
    return std::string(buf, r.ptr);
}

}  // namespace engine
