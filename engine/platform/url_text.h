// URL text helpers shared by downloads, bundles and the bundle packer.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); UTF-8 bytes one by one.
std::string urlEscape(std::string_view text);
// Decodes %XX sequences; a malformed sequence is kept as written. "+" stays "+".
std::string urlUnescape(std::string_view text);
// The scheme before ":" in lower case ("https"), or "" when the text has no valid scheme.
std::string urlScheme(std::string_view url);

}  // namespace engine
