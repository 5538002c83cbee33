// Pages outside the game (privacy page, store rating pages): opened through the platform's URL
// opener (http and https only), and on the ApplePay build only once the parental number lock is
// passed.
#pragma once
#include <string>

#include "game/framework/managers/build_types.h"

namespace game {

bool IsApplePayBuild();
// Opens `url` now; logs and does nothing for an empty link.
void OpenOutsideLink(const std::string& url);
// ApplePay: shows the number lock and opens `url` when it is passed; any other build: at once.
void OpenOutsideLinkGated(const std::string& url);
// The application root's rating link for a build; "" for ApplePay when `withApple` is false.
std::string RateUrlFor(ExportType build, bool withApple);

}  // namespace game
