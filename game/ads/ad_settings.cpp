/*
 * Binds the component's fields to their data names and passes the configured hosts on to the
 * advert rules.
 */
#include "game/ads/ad_settings.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"

namespace game {
namespace {
const engine::Registrar<AdSettings> reg("AdSettings", [](auto& t) {
    t.field("_GoogleHost", &AdSettings::GoogleHost)
        .field("_AmazonHost", &AdSettings::AmazonHost)
        .field("_HuaWeiHost", &AdSettings::HuaWeiHost)
        .field("_AppleChinaHost", &AdSettings::AppleChinaHost)
        .field("_AppleHost", &AdSettings::AppleHost)
        .field("_DefaultHost", &AdSettings::DefaultHost)
        .field("_ConnectTimeout", &AdSettings::ConnectTimeout)
        .field("_Timeout", &AdSettings::Timeout)
        .field("_AllowLocalHttp", &AdSettings::AllowLocalHttp)
        .field("_AllowHttpStoreLinks", &AdSettings::AllowHttpStoreLinks);
});
}  // namespace

// The initialiser goes by position, so it must follow the field order of AdRules::Hosts. All six
// are strings: a swapped pair would compile and send a build to another build's host.
AdRules::Hosts AdSettings::Hosts() const {
    return {GoogleHost, AmazonHost, HuaWeiHost, AppleChinaHost, AppleHost, DefaultHost};
}

// Looks the child up on each call and keeps no pointer.
AdSettings* AdSettings::Find() {
    if (!App::Exists()) return nullptr;
    engine::GameObject* child = App::Instance().transform().find(kObjectName);
    return child ? child->getComponent<AdSettings>() : nullptr;
}

}  // namespace game
