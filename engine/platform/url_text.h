// URL text helpers shared by downloads, bundles and the bundle packer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); UTF-8 bytes one by one.
std::string urlEscape(std::string_view text);
// Decodes %XX sequences; a malformed sequence is kept as written. "+" stays "+".
std::string urlUnescape(std::string_view text);
// The scheme before ":" in lower case ("https"), or "" when the text has no valid scheme.
std::string urlScheme(std::string_view url);

// The authority of "scheme://[user@]host[:port]/...", as written; nullopt when the URL has no
// valid scheme followed by "//". An IPv6 literal keeps its brackets ("[::1]").
struct UrlAuthority {
    std::string scheme;        // lower case
    bool hasUserInfo = false;  // an "@" in the authority (the host follows it)
    std::string host;          // as written
    bool hasPort = false;      // a ":" follows the host
    std::string port;          // after the ":", as written (may be empty or not a number)
};
std::optional<UrlAuthority> urlAuthority(std::string_view url);
// A DNS name (labels of letters, digits and inner hyphens, 1 to 63 long, 253 in all) or a dotted
// IPv4 address (four numbers 0 to 255).
bool wellFormedHost(std::string_view host);
// A decimal port number 1 to 65535, digits only.
bool validPort(std::string_view port);
// 127.0.0.0/8, "localhost" (any case) or "[::1]": a host on this machine.
bool loopbackHost(std::string_view host);
// Host names compared as DNS does: ASCII case ignored.
bool sameHost(std::string_view a, std::string_view b);

}  // namespace engine
