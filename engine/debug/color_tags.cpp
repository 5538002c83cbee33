/*
 * Turns tagged text into coloured runs in three steps: tokenize cuts it into text and tag pieces,
 * a first pass pairs opening with closing tags, and a second pass emits runs using a stack of
 * colours. Pairing must finish first, since an opening tag counts only if a close follows further
 * on. Tokens are views into the caller's text; characters are copied only into the runs.
 */
#include "engine/debug/color_tags.h"

#include <cctype>

#include "engine/data/field_codec.h"

namespace engine {

namespace {

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::string_view raw;
    Color color{};
    bool matched = false;  // an open/close pair was found; otherwise the tag is literal text
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool hexColor(std::string_view s, Color& out) {
    // '#' plus 6 digits, or 8 with alpha.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return parseHexColor(s, out);
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t textStart = 0, i = 0;
    // Ends the plain text collected since textStart; an empty stretch adds no token.
    auto flush = [&](size_t end) {
        if (end > textStart) out.push_back({Token::Text, s.substr(textStart, end - textStart)});
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        if (s.substr(i, kClose.size()) == kClose) {
            flush(i);
            out.push_back({Token::Close, s.substr(i, kClose.size())});
            i += kClose.size();
            textStart = i;
            continue;
        }
        if (s.substr(i, kOpen.size()) == kOpen) {
            const size_t end = s.find('>', i);
            Color c;
            if (end != std::string_view::npos &&
                hexColor(s.substr(i + kOpen.size(), end - i - kOpen.size()), c)) {
                flush(i);
                out.push_back({Token::Open, s.substr(i, end + 1 - i), c});
                i = end + 1;
                textStart = i;
                continue;
            }
        }
        // A '<' that starts no valid tag stays in the current text, as textStart has not moved.
        ++i;
    }
    flush(s.size());
    return out;
}

}  // namespace

std::vector<ColorRun> parseColorTags(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    // Pair the tags; whatever stays unpaired is literal text.
    std::vector<size_t> open;
    // A close takes the innermost open tag. In "<color=#FF0000>a<color=#00FF00>b</color>" the
    // second tag is matched and the first stays literal, giving an uncoloured "<color=#FF0000>a"
    // and a green "b".
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) open.push_back(i);
        if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }
    std::vector<ColorRun> runs;
    std::vector<Color> stack;
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        std::optional<Color> c = stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
        // Joins neighbours of equal colour, so a literal tag does not split the run around it.
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += s;
        else
            runs.push_back({std::string(s), c});
    };
    // A matched close has its matched open earlier in the list, so pop_back never meets an empty
    // stack.
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.matched)
            emit(t.raw);
        else if (t.kind == Token::Open)
            stack.push_back(t.color);
        else
            stack.pop_back();
    }
    return runs;
}

std::string stripColorTags(std::string_view text) {
    std::string out;
    for (const ColorRun& r : parseColorTags(text)) out += r.text;
    return out;
}

}  // namespace engine
