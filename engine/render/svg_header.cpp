/*
 * Answers questions about an SVG by scanning its text for tags and attributes, without an XML
 * parser and without drawing. `rootTag` finds the root start tag, and the public functions read
 * its attributes through `findAttribute`. Both hand out views into the text, which must outlive
 * them. `stretched` and `rowsAreUniform` turn such a view back into an offset by subtracting
 * pointers. What cannot be read plainly gives nothing, false or the text unchanged.
 */
#include "engine/render/svg_header.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace engine::SvgHeader {

namespace {

// The cast is needed because isspace is undefined for negative values, which bytes from 0x80 up
// become where char is signed.
bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The root <svg ...> start tag, or empty.
std::string_view rootTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        const char next = at + 4 < text.size() ? text[at + 4] : '\0';
        if (space(next) || next == '>' || next == '/') {
            const size_t end = text.find('>', at);
            if (end == std::string_view::npos) return {};
            // The view stops before '>', so a self-closing root still ends in '/', which
            // `stretched` looks for.
            return text.substr(at, end - at);
        }
        at += 4;
    }
    return {};
}

// Where attribute `name` stands inside a start tag, from the space before its name to its closing
// quote, and its value without the quotes.
struct AttributeAt {
    size_t from, to;  // [from, to) in the tag
    std::string_view value;
};
std::optional<AttributeAt> findAttribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace before the name keeps "width" from matching inside "stroke-width"; the '='
        // test below keeps "x" from matching "x1".
        const bool boundary = at > 0 && space(tag[at - 1]);
        size_t p = at + name.size();
        while (p < tag.size() && space(tag[p])) ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && space(tag[p])) ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
            const size_t end = tag.find(tag[p], p + 1);
            if (end == std::string_view::npos) return std::nullopt;
            // `from` takes in the space before the name, so erasing the range leaves no double
            // gap. When width="20" starts at index 5, from is 4, to is 15 and the value is 20.
            return AttributeAt{at - 1, end + 1, tag.substr(p + 1, end - p - 1)};
        }
        at = p;
    }
    return std::nullopt;
}

// Value of attribute `name` inside a start tag (quotes removed), or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    const auto found = findAttribute(tag, name);
    if (!found) return std::nullopt;
    return found->value;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A number in px ("200", "200px", "-1.5"); nothing for other units or junk.
std::optional<float> pxNumber(std::string_view s) {
    s = trimmed(s);
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number has to use up the whole text: "20mm" stops at 'm' and gives nothing.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A length in px; nothing for other units, junk or values <= 0.
std::optional<float> pxLength(std::string_view s) {
    const auto v = pxNumber(s);
    // A negated test, so that a NaN, which from_chars can parse, is refused as well.
    if (!v || !(*v > 0)) return std::nullopt;
    return v;
}

// The root's viewBox as x, y, width, height; nothing when absent or malformed.
std::optional<std::array<float, 4>> viewBox(std::string_view tag) {
    const auto vb = attribute(tag, "viewBox");
    if (!vb) return std::nullopt;
    std::string s(*vb);
    for (char& c : s)
        if (c == ',') c = ' ';
    std::array<float, 4> v{};
    const char* p = s.c_str();
    const char* end = p + s.size();
    for (float& x : v) {
        while (p < end && space(*p)) ++p;
        auto [next, ec] = std::from_chars(p, end, x);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    return v;
}

// The element name of a start tag ("<rect x=..." gives "rect").
std::string_view elementName(std::string_view tag) {
    size_t end = 1;
    while (end < tag.size() && !space(tag[end]) && tag[end] != '/') ++end;
    return tag.substr(1, end - 1);
}

}  // namespace

// `rootTag` needs the closing '>' too, so the whole start tag has to end within these 4096 bytes.
bool isSvg(std::string_view text) { return !rootTag(text.substr(0, 4096)).empty(); }

std::optional<Vec2> size(std::string_view text) {
    const std::string_view tag = rootTag(text);
    if (tag.empty()) return std::nullopt;
    const auto w = attribute(tag, "width"), h = attribute(tag, "height");
    // Either attribute settles the answer, and the viewBox counts only when both are absent:
    // width="100%" gives nothing even beside a good viewBox.
    if (w || h) {
        const auto pw = w ? pxLength(*w) : std::nullopt, ph = h ? pxLength(*h) : std::nullopt;
        if (pw && ph) return Vec2{*pw, *ph};
        return std::nullopt;  // other units or one side missing: the decoder knows best
    }
    const auto v = viewBox(tag);
    if (v && (*v)[2] > 0 && (*v)[3] > 0) return Vec2{(*v)[2], (*v)[3]};
    return std::nullopt;
}

std::string stretched(std::string_view text, int w, int h) {
    const std::string_view tag = rootTag(text);
    const std::optional<Vec2> natural = size(text);
    if (tag.empty() || !natural || w < 1 || h < 1) return std::string(text);
    std::string root(tag);
    const bool hasViewBox = attribute(root, "viewBox").has_value();
    // Old values go first, repeats included, because XML allows an attribute only once per tag and
    // the new ones are appended below. The search runs again after each erase, which shifts the
    // offsets.
    for (std::string_view name : {"width", "height", "preserveAspectRatio"})
        while (const auto found = findAttribute(root, name)) root.erase(found->from, found->to - found->from);
    const bool selfClosing = !root.empty() && root.back() == '/';
    // The slash comes off while attributes are appended and goes back last, as it has to stand
    // right before '>'.
    if (selfClosing) root.pop_back();
    // A 200 x 100 drawing without a viewBox, asked for at 300 x 300, gets width and height 300 and
    // the viewBox 0 0 200 100, so x is scaled by 1.5 and y by 3.
    root += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    if (!hasViewBox)  // the drawing's own coordinates, which the new size scales
        root += " viewBox=\"0 0 " + std::to_string(natural->x) + " " + std::to_string(natural->y) + "\"";
    root += " preserveAspectRatio=\"none\"";
    if (selfClosing) root += '/';
    const size_t at = static_cast<size_t>(tag.data() - text.data());
    std::string out(text.substr(0, at));
    out += root;
    out += text.substr(at + tag.size());
    return out;
}

// Works by exclusion: one pass over the tags admits a few element names, then the single rectangle
// and its gradient are checked. A wrong yes would have the picture drawn from one column, so doubt
// ends in false.
bool rowsAreUniform(std::string_view text) {
    const std::string_view root = rootTag(text);
    const std::optional<Vec2> natural = size(text);
    if (root.empty() || !natural) return false;
    // Whatever could move, clip, restyle or borrow paint from elsewhere (comments too) says no.
    for (std::string_view unsure :
         {"style", "transform", "Transform", "href", "clip", "mask", "filter", "<!"})
        if (text.find(unsure) != std::string_view::npos) return false;
    // A viewBox has to start at 0 0 and match the natural size, so that the rectangle's numbers
    // can be compared with the picture's directly.
    if (const auto vb = viewBox(root);
        vb && ((*vb)[0] != 0 || (*vb)[1] != 0 || (*vb)[2] != natural->x || (*vb)[3] != natural->y))
        return false;
    auto unstroked = [](std::string_view tag) {
        const auto stroke = attribute(tag, "stroke");
        return !stroke || trimmed(*stroke) == "none";
    };
    if (!unstroked(root)) return false;
    std::string_view rect;
    std::vector<std::string_view> gradients;
    size_t at = static_cast<size_t>(root.data() - text.data()) + root.size();
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (at + 1 < text.size() && text[at + 1] == '/') {  // an end tag
            ++at;
            continue;
        }
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) return false;
        const std::string_view tag = text.substr(at, end - at);
        const std::string_view name = elementName(tag);
        if (name == "rect") {
            if (!rect.empty()) return false;
            rect = tag;
        } else if (name == "linearGradient") {
            gradients.push_back(tag);
        } else if (name != "defs" && name != "stop" && name != "g") {
            return false;
        }
        if (!unstroked(tag)) return false;
        at = end;
    }
    if (rect.empty() || attribute(rect, "rx") || attribute(rect, "ry")) return false;
    for (std::string_view corner : {"x", "y"})
        if (const auto v = attribute(rect, corner); v && pxNumber(*v) != 0.0f) return false;
    // A missing width or height becomes an empty string, which parses to nothing and so differs
    // from the natural size.
    if (pxNumber(attribute(rect, "width").value_or("")) != natural->x ||
        pxNumber(attribute(rect, "height").value_or("")) != natural->y)
        return false;
    const std::string_view fill = trimmed(attribute(rect, "fill").value_or(""));
    if (!fill.starts_with("url(#") || !fill.ends_with(")")) return false;
    // For "url(#sky)", 9 characters long, this takes 3 characters from index 5: "sky".
    const std::string_view id = fill.substr(5, fill.size() - 6);
    for (std::string_view g : gradients)
        if (attribute(g, "id") == id) {
            const auto x1 = attribute(g, "x1"), x2 = attribute(g, "x2");
            // Both ends must be written out, since an absent x2 means 100% in SVG, a gradient
            // running sideways. They are compared as text, so "0" and "0%" count as different.
            return x1 && x2 && trimmed(*x1) == trimmed(*x2);
        }
    return false;
}

}  // namespace engine::SvgHeader
