#include "game/ads/ad_settings.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"

namespace game {
namespace {
const engine::Registrar<AdSettings> reg("AdSettings", [](auto& t) {
    t.field("_GoogleHost", &AdSettings::_GoogleHost)
        .field("_AmazonHost", &AdSettings::_AmazonHost)
        .field("_HuaWeiHost", &AdSettings::_HuaWeiHost)
        .field("_AppleChinaHost", &AdSettings::_AppleChinaHost)
        .field("_AppleHost", &AdSettings::_AppleHost)
        .field("_DefaultHost", &AdSettings::_DefaultHost)
        .field("_ConnectTimeout", &AdSettings::_ConnectTimeout)
        .field("_Timeout", &AdSettings::_Timeout)
        .field("_AllowLocalHttp", &AdSettings::_AllowLocalHttp);
});
}  // namespace

AdRules::Hosts AdSettings::Hosts() const {
    return {_GoogleHost, _AmazonHost, _HuaWeiHost, _AppleChinaHost, _AppleHost, _DefaultHost};
}

AdSettings* AdSettings::Find() {
    if (!App::Exists()) return nullptr;
    engine::GameObject* child = App::Instance().transform().find(kObjectName);
    return child ? child->getComponent<AdSettings>() : nullptr;
}

}  // namespace game
