/*
 * Splits URLs into scheme, authority, host and port, checks those pieces, and converts text to and
 * from percent-encoding. urlAuthority builds on urlScheme and cuts the host and port out as
 * written, without judging them; wellFormedHost and validPort are the separate checks for those
 * two strings. The host tests share one label splitter, everyLabel, and one strict IPv4 parser,
 * dottedIPv4. Character tests for schemes, digits and case folding compare ASCII ranges directly,
 * so they do not depend on the C locale.
 */
#include "engine/platform/url_text.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}
// Returns -1 for a character that is not a hex digit, which urlUnescape uses to tell a real escape
// from a stray "%".
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool digit(char c) { return c >= '0' && c <= '9'; }
// Empty text is refused here, so callers can pass the result to std::stoi once they have also
// limited its length.
bool allDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), digit); }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits at '.', keeping empty pieces ("a..b" has three).
template <class Fn>
bool everyLabel(std::string_view host, Fn&& ok) {
    size_t start = 0;
    for (;;) {
        const size_t dot = host.find('.', start);
        if (!ok(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// Four decimal numbers 0..255 without leading zeros; `first` gets the first of them.
bool dottedIPv4(std::string_view host, int* first = nullptr) {
    int count = 0;
    const bool ok = everyLabel(host, [&](std::string_view n) {
        // The length is tested before std::stoi, which would throw on a number too large for int.
        // A leading zero is refused because some parsers read "010" as octal 8.
        if (!allDigits(n) || n.size() > 3 || (n.size() > 1 && n[0] == '0')) return false;
        const int value = std::stoi(std::string(n));
        if (count == 0 && first) *first = value;
        ++count;
        return value <= 255;
    });
    // The count matters as much as the ranges: "10.1" has two valid numbers and is still refused.
    return ok && count == 4;
}

}  // namespace

std::string urlEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Worst case, each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that a UTF-8 byte such as 0xC3 gives the hex indexes 12 and 3 instead of a
        // negative shift result.
        auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string urlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" decodes to "A", while "%4" at the end falls
        // through and is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string urlScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The first character must be a letter; digits, "+", "-" and "." count from the second on.
        // A colon further along, as in "/a:b", fails here on the slash.
        bool ok = alpha || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return scheme;
}

std::optional<UrlAuthority> urlAuthority(std::string_view url) {
    UrlAuthority out;
    out.scheme = urlScheme(url);
    if (out.scheme.empty()) return std::nullopt;
    // The lower-cased scheme is as long as the original, so its size plus one skips the colon too.
    std::string_view rest = url.substr(out.scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        out.hasUserInfo = true;
        authority.remove_prefix(at + 1);
    }
    // The colons inside an IPv6 literal are not port separators, so for "[::1]:80" the search
    // starts at the bracket and gives host "[::1]" and port "80".
    size_t hostEnd = authority.find(':');
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        hostEnd = close == std::string_view::npos ? authority.size() : authority.find(':', close);
    }
    out.host = authority.substr(0, hostEnd);
    if (hostEnd != std::string_view::npos) {
        out.hasPort = true;
        out.port = authority.substr(hostEnd + 1);
    }
    return out;
}

bool wellFormedHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    // Decides between address and name: "1.2.3" ends in a number and fails as an address, while
    // "3.example" is checked label by label.
    const size_t lastDot = host.rfind('.');
    // A name whose last label is a number can only be an address.
    if (allDigits(host.substr(lastDot == std::string_view::npos ? 0 : lastDot + 1))) return dottedIPv4(host);
    return everyLabel(host, [](std::string_view label) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        return std::all_of(label.begin(), label.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
    });
}

bool validPort(std::string_view port) {
    // Five digits at most keep std::stoi in range; the comparison below then refuses 0 and 65536.
    if (!allDigits(port) || port.size() > 5) return false;
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

bool loopbackHost(std::string_view host) {
    int first = -1;
    if (dottedIPv4(host, &first)) return first == 127;
    return sameHost(host, "localhost") || host == "[::1]";
}

bool sameHost(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace engine
