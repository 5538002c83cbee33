// The advert servers of the builds: a component on the child "AdSettings" of the application
// root's template. Each host carries its scheme ("https://ads.example.com", no trailing slash);
// an empty host means the build has no advert server, and then the adverts act as without
// internet. Feeds and pictures are fetched over HTTPS only.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "game/ads/ad_rules.h"

namespace game {

class AdSettings : public engine::Component {
  public:
    static constexpr const char* kObjectName = "AdSettings";

    std::string GoogleHost, AmazonHost, HuaWeiHost, AppleChinaHost, AppleHost;
    std::string DefaultHost;    // the button feed's root ("/AD/") before the first choice
    float ConnectTimeout = 10;  // seconds to connect
    float Timeout = 20;         // seconds for a whole feed or picture
    // For the local test server only: also lets plain http to 127.0.0.1 through.
    bool AllowLocalHttp = false;
    // For a build whose store hands out plain http links: also opens those (https only otherwise).
    bool AllowHttpStoreLinks = false;

    AdRules::Hosts Hosts() const;

    // The settings on the application root, or null when it has none (then no host is set).
    static AdSettings* Find();
};

}  // namespace game
